#pragma once
// A slider: a value between minValue and maxValue, set by code or by dragging across its
// rectangle from left (minimum) to right (maximum).
//
// The value is clamped to the bounds in effect when it is set; changing the bounds later does not
// move it. A scene file therefore lists minValue, maxValue and wholeNumbers before value.
#include "engine/ui/ValueControl.h"

namespace aula {

class Slider : public ValueControl {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    // SetValue clamps to the bounds (rounding halves to even when wholeNumbers is on) and fires
    // onValueChanged only when the stored value changes. Not a number: ignored, one log line.

    // Where the value sits between the bounds, 0..1 (0 when the bounds are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    // Brings a value from before the bounds were set inside them, without announcing it.
    void OnEnable() override { SetValueWithoutNotify(value_); }
    uint32_t PointerEvents() const override {
        return Selectable::PointerEvents() | PointerBeginDrag | PointerDrag;
    }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    float Settle(float v) const override;
    void SetFromPointer(Vector2 screen);
};

}  // namespace aula
