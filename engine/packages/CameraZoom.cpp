/*
 * Turns pinches and zoom requests into one clamped zoom value and writes it to the camera on the
 * same object. Changes go through SetZoom, which clamps before Apply picks the camera field.
 */
#include "engine/packages/CameraZoom.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/reflect/Codec.h"

namespace aula {

void CameraZoom::SetZoom(float value) {
    // Ordering the limits first matters, as std::clamp is undefined when the lower bound exceeds
    // the upper.
    zoom_ = std::clamp(value, std::min(minZoom, maxZoom), std::max(minZoom, maxZoom));
    Apply();
}

void CameraZoom::OnEnable() {
    pinch_ = -1;
    // Clamps again, since the limits may have changed, and brings the camera in line.
    SetZoom(zoom_);
}

void CameraZoom::Update() {
    Input& input = engine().input();
    if (input.touchCount() < 2) {
        pinch_ = -1;
        return;
    }
    float distance = Vector2::Distance(input.GetTouch(0).position, input.GetTouch(1).position);
    // Touches moving apart zoom in (a smaller view).
    if (pinch_ >= 0) SetZoom(zoom_ - (distance - pinch_) * pinchSpeed);
    // From 100 to 150 pixels at 0.1 a pixel, the next frame takes 5 off the zoom.
    pinch_ = distance;
}

void CameraZoom::Apply() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    if (camera->orthographic) camera->orthographicSize = zoom_;
    else camera->fieldOfView = zoom_;
}

AULA_TYPE(CameraZoom) {
    type.Field("minZoom", &CameraZoom::minZoom)
        .Field("maxZoom", &CameraZoom::maxZoom)
        .Field("step", &CameraZoom::step)
        .Field("pinchSpeed", &CameraZoom::pinchSpeed)
        .Property("zoom", &CameraZoom::zoom, &CameraZoom::SetZoom)
        .Op("ZoomIn", &CameraZoom::ZoomIn)
        .Op("ZoomOut", &CameraZoom::ZoomOut);
}

}  // namespace aula
