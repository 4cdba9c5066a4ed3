#pragma once
// A camera: where the scene is seen from, and the conversions between screen pixels (origin
// bottom left), viewport units (0 to 1 across the screen) and world space. It looks along its
// transform's forward axis (+Z) with +Y up; scale is ignored.
#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace aula {

class Scene;

class Camera : public Behaviour {
public:
    bool orthographic = false;
    float fieldOfView = 60;       // vertical, degrees (perspective)
    float orthographicSize = 5;   // half the view's height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Vector2 pixelSize{1280, 720};  // the screen the camera draws to

    // Width over height (1 for a screen without height).
    float aspect() const;

    // screen.z is the distance from the camera along its forward axis; the result's z likewise.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    // From the near clip plane through the screen point: away from the camera's position
    // (perspective) or along its forward axis (orthographic).
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    // The first enabled camera on an active object tagged "MainCamera", in hierarchy order; null
    // when there is none.
    static Camera* main(const Scene& scene);

private:
    // Camera space: x right, y up, z forward, in world units.
    Vector3 ToCamera(Vector3 world) const;
    Vector3 FromCamera(Vector3 local) const;
    // Half the view's width and height at distance 1 (perspective) or in world units (orthographic).
    Vector2 HalfExtent() const;
};

}  // namespace aula
