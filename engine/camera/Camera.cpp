/*
 * Converts points between pixels, viewport units and world space, and finds a scene's main camera.
 * Screen conversions go through viewport units, and world conversions go through camera space, so
 * the projection itself sits in one pair of viewport and world methods. Both take their view size
 * from HalfExtent, which keeps them inverse to each other. Nothing is cached: a change to the
 * transform or a field shows in the next call.
 */
#include "engine/camera/Camera.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

namespace aula {

AULA_TYPE(Camera) {
    type.Field("orthographic", &Camera::orthographic)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("pixelSize", &Camera::pixelSize);
}

float Camera::aspect() const { return pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1.0f; }

// The division by 360 halves the angle and turns it into radians: 90 degrees give tan(45°) = 1, so
// at aspect 2 the result is {2, 1}.
Vector2 Camera::HalfExtent() const {
    float halfHeight = orthographic ? orthographicSize
                                    : std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    return {halfHeight * aspect(), halfHeight};
}

// Undoes FromCamera in reverse order: the position comes off first, then the rotation.
Vector3 Camera::ToCamera(Vector3 world) const {
    return transform().rotation().Inverse() * (world - transform().position());
}

Vector3 Camera::FromCamera(Vector3 local) const {
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    // A screen without width or height gives 0 instead of an infinity.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(s.x, pixelSize.x), div(s.y, pixelSize.y), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const { return {v.x * pixelSize.x, v.y * pixelSize.y, v.z}; }

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector2 half = HalfExtent();
    // Normalised device coordinates: -1 to 1 across the view.
    float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    // Perspective extents hold at distance 1 and grow with depth; orthographic ones are the same
    // at any depth.
    float scale = orthographic ? 1.0f : v.z;
    return FromCamera({nx * half.x * scale, ny * half.y * scale, v.z});
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = ToCamera(world);
    Vector2 half = HalfExtent();
    float depth = orthographic ? 1.0f : local.z;
    // A point in the camera's plane has no projection; keep it finite.
    if (std::fabs(depth) < 1e-7f) depth = depth < 0 ? -1e-7f : 1e-7f;
    // Only the divisor is kept away from zero; the returned z is the true depth, negative behind
    // the camera. A view without extent puts the point at the centre, 0.5.
    float nx = half.x != 0 ? local.x / (depth * half.x) : 0;
    float ny = half.y != 0 ? local.y / (depth * half.y) : 0;
    return {(nx + 1) * 0.5f, (ny + 1) * 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
    Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(origin, transform().forward());
    Vector2 half = HalfExtent();
    // HalfExtent holds at distance 1, so a z of 1 completes the direction from the camera through
    // the point.
    Vector3 local{(viewport.x * 2 - 1) * half.x, (viewport.y * 2 - 1) * half.y, 1};
    return Ray(origin, transform().rotation() * local);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

namespace {

// Depth first in hierarchy order, as Scene::AllObjects lists them, without making the list: the
// main camera is asked for several times a frame.
Camera* MainIn(const Object& o) {
    using namespace std::string_view_literals;
    // An object that fails this test loses only its own components; its children are still
    // searched.
    if (o.activeInHierarchy() && o.tag == "MainCamera"sv)
        for (const auto& component : o.components())
            if (!component->Destroyed())
                if (auto* c = dynamic_cast<Camera*>(component.get()); c && c->enabled()) return c;
    for (const Object* child : o.transform.children())
        if (Camera* c = MainIn(*child)) return c;
    return nullptr;
}

}  // namespace

Camera* Camera::main(const Scene& scene) {
    for (const Object* root : scene.RootList())
        if (Camera* c = MainIn(*root)) return c;
    return nullptr;
}

}  // namespace aula
