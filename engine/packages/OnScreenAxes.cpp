#include "engine/packages/OnScreenAxes.h"

#include "engine/packages/PadDeflection.h"
#include "engine/reflect/Codec.h"

namespace aula {

float OnScreenAxes::GetAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void OnScreenAxes::SetAxis(const std::string& name, float value) { axes_[name] = ClampDeflection(value); }

float OnScreenStick::Horizontal() const { return OnScreenAxes::In(scene()).GetAxis(horizontalAxis); }
float OnScreenStick::Vertical() const { return OnScreenAxes::In(scene()).GetAxis(verticalAxis); }
void OnScreenStick::SetHorizontal(float value) { OnScreenAxes::In(scene()).SetAxis(horizontalAxis, value); }
void OnScreenStick::SetVertical(float value) { OnScreenAxes::In(scene()).SetAxis(verticalAxis, value); }

AULA_TYPE(OnScreenStick) {
    type.Field("horizontalAxis", &OnScreenStick::horizontalAxis)
        .Field("verticalAxis", &OnScreenStick::verticalAxis)
        .Property("horizontal", &OnScreenStick::Horizontal, &OnScreenStick::SetHorizontal)
        .Property("vertical", &OnScreenStick::Vertical, &OnScreenStick::SetVertical);
}

}  // namespace aula
