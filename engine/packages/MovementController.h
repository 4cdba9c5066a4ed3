#pragma once
// Stand-in for a touch-controller package's character movement controller. Each fixed step it
// reads two named input axes (on-screen pads, keys, timelines) and moves its object across the
// ground plane at `speed` units per second: the horizontal axis along world x, the vertical one
// along world z. A dynamic rigid body on the object gets that velocity (its fall is kept); a
// kinematic one is left alone (something else is moving it); without a body the transform moves.
#include <string>

#include "engine/core/Component.h"

namespace aula {

class MovementController : public Behaviour {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float speed = 4;

    void FixedUpdate() override;
};

}  // namespace aula
