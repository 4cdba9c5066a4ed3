/*
 * Settles a scroll bar's value for the setters in ValueControl: clamped first, then snapped.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"

namespace aula {

float Scrollbar::Settle(float v) const {
    float out = Clamp01(v);
    if (numberOfSteps > 1) {
        // n positions have n - 1 gaps between them: with 5 steps, 0.6 * 4 = 2.4 rounds to 2 and
        // gives 0.5.
        float steps = static_cast<float>(numberOfSteps - 1);
        out = static_cast<float>(RoundToInt(out * steps)) / steps;
    }
    return out;
}

AULA_TYPE(Scrollbar) {
    type.Base<Selectable>()
        .Field("size", &Scrollbar::size)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps)
        .Property("value", &Scrollbar::value, &Scrollbar::SetValue)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Op("SetValue", &Scrollbar::SetValue);
}

}  // namespace aula
