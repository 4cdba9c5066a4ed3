/*
 * Holds axis values by name for one scene and lets sticks read and write them. A stick keeps no
 * deflection itself, so two sticks with the same axis name in a scene share one value.
 */
#include "engine/packages/OnScreenAxes.h"

#include "engine/packages/PadDeflection.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/RectTransform.h"

namespace aula {

float OnScreenAxes::GetAxis(const std::string& name) const {
    // Looking up with find adds no entry for an unknown name.
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void OnScreenAxes::SetAxis(const std::string& name, float value) { axes_[name] = ClampDeflection(value); }

float OnScreenStick::Horizontal() const { return OnScreenAxes::In(scene()).GetAxis(horizontalAxis); }
float OnScreenStick::Vertical() const { return OnScreenAxes::In(scene()).GetAxis(verticalAxis); }
void OnScreenStick::SetHorizontal(float value) { OnScreenAxes::In(scene()).SetAxis(horizontalAxis, value); }
void OnScreenStick::SetVertical(float value) { OnScreenAxes::In(scene()).SetAxis(verticalAxis, value); }

void OnScreenStick::Follow(Vector2 pointer) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    Rect area = rect->WorldRect();
    Vector2 half = area.size() * 0.5f;
    // A flat rectangle would mean dividing by zero; the axes keep their last values instead.
    if (half.x <= 0 || half.y <= 0) return;
    Vector2 offset = pointer - area.center();
    // A pointer 150 right of the centre of a 200 wide rectangle gives 1.5, which SetAxis cuts to
    // 1.
    SetHorizontal(offset.x / half.x);
    SetVertical(offset.y / half.y);
}

void OnScreenStick::OnPointerUp(PointerEventData&) {
    SetHorizontal(0);
    SetVertical(0);
}

AULA_TYPE(OnScreenStick) {
    type.Field("horizontalAxis", &OnScreenStick::horizontalAxis)
        .Field("verticalAxis", &OnScreenStick::verticalAxis)
        .Property("horizontal", &OnScreenStick::Horizontal, &OnScreenStick::SetHorizontal)
        .Property("vertical", &OnScreenStick::Vertical, &OnScreenStick::SetVertical);
}

}  // namespace aula
