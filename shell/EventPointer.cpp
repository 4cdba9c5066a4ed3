/*
 * Start finds the controls, and each click then flips them between shown and hidden.
 */
#include "shell/EventPointer.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void EventPointer::Start() {
    if (Transform* first = transform().GetChild(0)) controllerVideo = &first->gameObject();
    else engine().log().Warning("EventPointer on '" + gameObject().Path() + "': no child to show as the video controls");
}

// The choice follows the remembered state, not the child's actual activity; it starts false, so
// the first tap shows the controls.
void EventPointer::OnPointerClick(PointerEventData&) {
    if (state) {
        controllerVideo->SetActive(false);
        state = false;
    } else {
        controllerVideo->SetActive(true);
        state = true;
    }
}

AULA_TYPE(EventPointer) {}
