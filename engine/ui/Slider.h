#pragma once
// A slider: a value between minValue and maxValue, set by code or by dragging across its
// rectangle from left (minimum) to right (maximum).
//
// The value is clamped to the bounds in effect when it is set; changing the bounds later does not
// move it. A scene file therefore lists minValue, maxValue and wholeNumbers before value.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace aula {

class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    EventList<float> onValueChanged{this, "onValueChanged"};

    float value() const { return value_; }
    // Clamps to the bounds (rounding halves to even when wholeNumbers is on) and fires
    // onValueChanged only when the stored value changes. Not a number: ignored, one log line.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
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
    // The value v becomes when set; false for a value that is not a number.
    bool Settle(float v, float& out);
    void SetFromPointer(Vector2 screen);
    float value_ = 0;
};

}  // namespace aula
