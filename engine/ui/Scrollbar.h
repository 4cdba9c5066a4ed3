#pragma once
// A scroll bar: a value 0..1 (a handle of relative size `size`), optionally in steps.
#include "engine/ui/ValueControl.h"

namespace aula {

class Scrollbar : public ValueControl {
public:
    float size = 0.2f;       // the handle's share of the bar, 0..1
    int numberOfSteps = 0;   // more than 1: the value snaps to that many evenly spaced positions
    // SetValue clamps to 0..1 (snapping to the steps) and fires onValueChanged only when the
    // value changes. Not a number: ignored, one log line.

private:
    float Settle(float v) const override;
};

}  // namespace aula
