#pragma once
// Inside the physics world: how the scene's event system finds colliders under the pointer.
#include "engine/ui/PointerHandler.h"

namespace aula::physics_detail {

struct World;

class PointerCaster : public PointerRaycaster {
public:
    explicit PointerCaster(World& world) : world_(world) {}
    // The object of the nearest collider under the screen point, through the main camera.
    Object* Raycast(Vector2 screen, float& distance) override;
    // The centre of the object's collider (or of the first one below it) on the screen.
    bool ScreenPointOf(const Object& object, Vector2& screen) override;

private:
    World& world_;
};

}  // namespace aula::physics_detail
