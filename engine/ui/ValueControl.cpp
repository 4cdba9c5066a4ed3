/*
 * Both setters pass a value through Next, which drops a NaN and settles the rest.
 */
#include "engine/ui/ValueControl.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"

namespace aula {

std::optional<float> ValueControl::Next(float v) {
    if (std::isnan(v)) {
        if (object_)
            engine().log().Warning(TypeName() + " '" + gameObject().Path() + "': a value that is not a number is ignored");
        return std::nullopt;
    }
    return Settle(v);
}

void ValueControl::SetValue(float v) {
    auto next = Next(v);
    // Compares the settled value, not v: on a 0..1 slider at 1, setting 5 settles to 1 and fires
    // nothing.
    if (!next || *next == value_) return;
    value_ = *next;
    if (Announces()) onValueChanged.Invoke(value_);
}

void ValueControl::SetValueWithoutNotify(float v) {
    if (auto next = Next(v)) value_ = *next;
}

}  // namespace aula
