#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/RectTransform.h"

namespace aula {

float Slider::Settle(float v) const {
    // Bounds given the wrong way round still bound the value.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float out = std::clamp(v, lo, hi);
    if (wholeNumbers) {
        // Rounding must not leave the bounds: with bounds that are not whole numbers the value is
        // the nearest whole number inside them, when there is one.
        float r = static_cast<float>(RoundToInt(out));
        if (r < lo && std::ceil(lo) <= hi) r = std::ceil(lo);
        if (r > hi && std::floor(hi) >= lo) r = std::floor(hi);
        out = r;
    }
    return out;
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }

void Slider::SetFromPointer(Vector2 screen) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect || !IsInteractable()) return;
    Rect r = rect->WorldRect();
    if (r.width() <= 0) return;
    SetNormalizedValue((screen.x - r.xMin) / r.width());
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e.position); }

AULA_TYPE(Slider) {
    type.Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValue)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Op("SetValue", &Slider::SetValue);
}

}  // namespace aula
