#pragma once
// Stand-in for a touch-gesture package's camera zoom. `zoom` is the view size of the camera on the
// same object (its orthographic size, else its field of view), kept between minZoom and maxZoom: a
// larger value shows more, so maxZoom is fully zoomed out. A pinch (two touches moving together
// or apart) and the ZoomIn / ZoomOut operations change it.
#include "engine/core/Component.h"

namespace aula {

class CameraZoom : public Behaviour {
public:
    float minZoom = 10;
    float maxZoom = 60;
    float step = 5;           // what ZoomIn and ZoomOut change
    float pinchSpeed = 0.1f;  // zoom per pixel the two touches come closer

    float zoom() const { return zoom_; }
    // Clamped to [minZoom, maxZoom], then applied to the camera.
    void SetZoom(float value);
    void ZoomIn() { SetZoom(zoom_ - step); }
    void ZoomOut() { SetZoom(zoom_ + step); }

    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    float zoom_ = 60;
    float pinch_ = -1;  // distance between the two touches last frame; negative when not pinching
};

}  // namespace aula
