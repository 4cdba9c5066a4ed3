#pragma once
// Stand-in for a touch-gesture package's camera pan: while it is enabled, dragging the primary
// pointer moves its object in the local x-y plane against the drag, `speed` units a pixel, so the
// scene follows the finger.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace aula {

class CameraPan : public Behaviour {
public:
    float speed = 1;

    void OnDisable() override { dragging_ = false; }
    void Update() override;

private:
    Vector2 last_;
    bool dragging_ = false;  // the pointer was held last frame
};

}  // namespace aula
