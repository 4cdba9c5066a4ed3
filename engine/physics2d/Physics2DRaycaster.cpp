/*
 * Translates between the screen and 2D colliders through the main camera: from a screen point to
 * the object hit first, and from an object back to a screen point. Without a main camera both
 * directions report nothing. The world queries used here synchronise first, so recent transform
 * changes are seen.
 */
#include "engine/physics2d/Physics2DRaycaster.h"

#include <limits>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace aula {

Object* Physics2DRaycaster::Raycast(Vector2 screen, float& distance) {
    Camera* camera = Camera::main(scene_);
    if (!camera) return nullptr;
    float along = 0;
    Collider2D* hit = world_.GetRayIntersection(camera->ScreenPointToRay(screen), along);
    if (!hit) return nullptr;
    distance = std::numeric_limits<float>::max();
    return &hit->gameObject();
}

bool Physics2DRaycaster::ScreenPointOf(const Object& object, Vector2& screen) {
    Camera* camera = Camera::main(scene_);
    if (!camera) return false;
    for (Collider2D* c : object.GetComponents<Collider2D>()) {
        // Takes the first collider that has a shape in the simulation; others are skipped.
        if (!world_.Simulates(*c)) continue;
        Vector2 center = c->bounds().center();
        Vector3 s = camera->WorldToScreenPoint({center.x, center.y, c->transform().position().z});
        screen = {s.x, s.y};
        return true;
    }
    return false;
}

}  // namespace aula
