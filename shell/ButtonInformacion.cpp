#include "shell/ButtonInformacion.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void ButtonInformacion::Start() {
    if (!_buttonInfo) {
        engine().log().Warning(TypeName() + " on '" + gameObject().Path() + "': no _buttonInfo to open the pop-up");
        return;
    }
    // The button may outlive this behaviour: the click only reaches it while it exists.
    Ref<ButtonInformacion> self(this);
    _buttonInfo->onClick.AddListener([self] {
        if (ButtonInformacion* b = self.Get()) b->SetPopUp();
    });
}

// Each click begins its own hiding sequence; an earlier one still hides the pop-up when it is due.
void ButtonInformacion::SetPopUp() {
    _popUpInformacion->SetActive(true);
    StartSequence(DelayPopUp());
}

Sequence ButtonInformacion::DelayPopUp() {
    co_await Seconds(delay);
    _popUpInformacion->SetActive(false);
}

AULA_TYPE(ButtonInformacion) {
    type.Field("_buttonInfo", &ButtonInformacion::_buttonInfo)
        .Field("_popUpInformacion", &ButtonInformacion::_popUpInformacion)
        .Field("delay", &ButtonInformacion::delay)
        .Op("SetPopUp", &ButtonInformacion::SetPopUp)
        .Op("DelayPopUp", &ButtonInformacion::DelayPopUp);
}
