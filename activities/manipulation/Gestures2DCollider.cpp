/*
 * Moves the dragged object to the pointer's world point; without a main camera it stays put but
 * still gets its status word.
 */
#include "activities/manipulation/Gestures2DCollider.h"

#include "engine/camera/Camera.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Gestures2DCollider::OnDrag(PointerEventData& e) {
    if (Camera* camera = MainCamera()) transform().SetPosition(camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}));
    Status(Estado::Arrastrado);
}

AULA_TYPE(Gestures2DCollider) { type.Field("textBox", &Gestures2DCollider::textBox); }
