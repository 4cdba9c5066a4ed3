/*
 * Shifts the object against the pointer's travel since the last frame while button 0 is held.
 */
#include "engine/packages/CameraPan.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/reflect/Codec.h"

namespace aula {

void CameraPan::Update() {
    Input& input = engine().input();
    if (!input.GetMouseButton(0)) {
        dragging_ = false;
        return;
    }
    Vector2 pointer = input.mousePosition();
    // The first held frame only records the pointer: last_ may date from an earlier drag, and the
    // object would jump.
    if (dragging_) {
        Vector2 moved = (pointer - last_) * speed;
        Vector3 p = transform().localPosition();
        transform().SetLocalPosition({p.x - moved.x, p.y - moved.y, p.z});
    }
    last_ = pointer;
    dragging_ = true;
}

AULA_TYPE(CameraPan) { type.Field("speed", &CameraPan::speed); }

}  // namespace aula
