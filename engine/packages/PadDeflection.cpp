/*
 * Limits deflections as they are written, so the getters can return stored values unchecked. Both
 * concrete pads get their properties and operations from the base type's registration.
 */
#include "engine/packages/PadDeflection.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Codec.h"

namespace aula {

// Not-a-number is tested first because its comparisons are all false and std::clamp would let it
// through; infinities end at 1 or -1.
float ClampDeflection(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f); }

void PadDeflection::SetHorizontal(float value) { horizontal_ = ClampDeflection(value); }
void PadDeflection::SetVertical(float value) { vertical_ = ClampDeflection(value); }

void PadDeflection::SetDeflection(float horizontal, float vertical) {
    SetHorizontal(horizontal);
    SetVertical(vertical);
}

AULA_TYPE(PadDeflection) {
    type.Property("horizontal", &PadDeflection::Horizontal, &PadDeflection::SetHorizontal)
        .Property("vertical", &PadDeflection::Vertical, &PadDeflection::SetVertical)
        .Op("SetHorizontal", &PadDeflection::SetHorizontal)
        .Op("SetVertical", &PadDeflection::SetVertical);
}

AULA_TYPE(Joystick) { type.Base<PadDeflection>(); }

AULA_TYPE(TouchPad) { type.Base<PadDeflection>(); }

}  // namespace aula
