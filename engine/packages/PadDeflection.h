#pragma once
// Stand-ins for on-screen sticks of outside packages: a joystick and the touch pads of a
// touch-controller package. Each gives a horizontal and a vertical deflection, both in [-1, 1]
// (0 at rest), set by a scene file (`horizontal`, `vertical`), a timeline (`stick`) or the window,
// and held until set again.
#include "engine/core/Component.h"

namespace aula {

class PadDeflection : public Behaviour {
public:
    float Horizontal() const { return horizontal_; }
    float Vertical() const { return vertical_; }
    // Each value is kept within [-1, 1]; a value that is not a number reads as 0 (at rest).
    void SetHorizontal(float value);
    void SetVertical(float value);
    void SetDeflection(float horizontal, float vertical);

protected:
    PadDeflection() = default;  // only its kinds appear in scene files

private:
    float horizontal_ = 0, vertical_ = 0;
};

// An on-screen joystick.
class Joystick : public PadDeflection {};

// A touch pad of a touch-controller package; a movement controller can take one as its look pad.
class TouchPad : public PadDeflection {};

// Clamps to [-1, 1]; not-a-number gives 0.
float ClampDeflection(float value);

}  // namespace aula
