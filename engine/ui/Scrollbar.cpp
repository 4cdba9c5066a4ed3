#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"

namespace aula {

bool Scrollbar::Settle(float v, float& out) {
    if (std::isnan(v)) {
        if (object_)
            engine().log().Warning("Scrollbar '" + gameObject().Path() + "': a value that is not a number is ignored");
        return false;
    }
    out = Clamp01(v);
    if (numberOfSteps > 1) {
        float steps = static_cast<float>(numberOfSteps - 1);
        out = static_cast<float>(RoundToInt(out * steps)) / steps;
    }
    return true;
}

void Scrollbar::SetValue(float v) {
    float next;
    if (!Settle(v, next) || next == value_) return;
    value_ = next;
    if (Announces()) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    float next;
    if (Settle(v, next)) value_ = next;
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
