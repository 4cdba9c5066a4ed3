#pragma once
// Stand-in for a touch-controller package's character movement controller. Each fixed step it
// reads two named input axes (on-screen pads, keys, timelines) and moves its object across the
// ground plane at `speed` units per second: the horizontal axis along world x, the vertical one
// along world z. A dynamic rigid body on the object gets that velocity (its fall is kept); a
// kinematic one is left alone (something else is moving it); without a body the transform moves.
// Its look pad, a touch pad handed to it by the scene or a behaviour, turns the object about the
// vertical: `lookSpeed` degrees a second at full horizontal deflection.
#include <string>

#include "engine/core/Component.h"
#include "engine/packages/PadDeflection.h"

namespace aula {

class MovementController : public Behaviour {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float speed = 4;
    Ref<TouchPad> lookPad;
    float lookSpeed = 90;

    void SetLookPad(TouchPad* pad) { lookPad = pad; }

    void FixedUpdate() override;
};

}  // namespace aula
