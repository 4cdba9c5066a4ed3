#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

namespace aula {

void Button::Press() {
    if (!IsInteractable()) {
        if (object_)
            engine().log().Info("Button '" + gameObject().Path() + "' is not interactable; the press does nothing");
        return;
    }
    onClick.Invoke();
}

// A learner's tap on a locked button is ordinary; it is not logged.
void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

AULA_TYPE(Button) {
    type.Base<Selectable>().Field("onClick", &Button::onClick).Op("Press", &Button::Press);
}

}  // namespace aula
