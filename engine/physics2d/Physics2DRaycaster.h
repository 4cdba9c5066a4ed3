#pragma once
// Lets the scene's event system find 2D colliders under the pointer: the main camera's ray
// through the screen point, met with each collider in the plane z of its transform. Owned and
// registered by the scene's Physics2DWorld.
#include "engine/ui/PointerHandler.h"

namespace aula {

class Scene;
class Physics2DWorld;

class Physics2DRaycaster : public PointerRaycaster {
public:
    Physics2DRaycaster(Scene& scene, Physics2DWorld& world) : scene_(scene), world_(world) {}
    // Reports the largest distance there is, so that any 3D collider hit comes first.
    Object* Raycast(Vector2 screen, float& distance) override;
    // The centre of the object's collider bounds through the main camera.
    bool ScreenPointOf(const Object& object, Vector2& screen) override;

private:
    Scene& scene_;
    Physics2DWorld& world_;
};

}  // namespace aula
