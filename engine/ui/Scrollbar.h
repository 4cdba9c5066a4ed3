#pragma once
// A scroll bar: a value 0..1 (a handle of relative size `size`), optionally in steps.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace aula {

class Scrollbar : public Selectable {
public:
    float size = 0.2f;       // the handle's share of the bar, 0..1
    int numberOfSteps = 0;   // more than 1: the value snaps to that many evenly spaced positions
    EventList<float> onValueChanged{this, "onValueChanged"};

    float value() const { return value_; }
    // Clamps to 0..1 (snapping to the steps) and fires onValueChanged only when the value
    // changes. Not a number: ignored, one log line.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

private:
    bool Settle(float v, float& out);
    float value_ = 0;
};

}  // namespace aula
