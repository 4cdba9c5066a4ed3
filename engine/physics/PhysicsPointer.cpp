// The primary pointer on colliders: mouse hooks, and the event system's view of colliders.
#include "engine/physics/PhysicsPointer.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsDetail.h"

namespace aula::physics_detail {

namespace {

bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The nearest collider under a screen point, through the main camera, up to its far plane. The
// same ray through a world where nothing changed finds the same (a pointer resting over a still
// scene is looked up once).
bool HitUnder(World& w, Vector2 screen, RaycastHit& hit) {
    Camera* cam = Camera::main(w.scene);
    if (!cam) return false;
    const float reach = cam->farClipPlane - cam->nearClipPlane;
    const Ray ray = cam->ScreenPointToRay(screen);
    w.SyncForQueries();
    World::PointerHit& last = w.pointerHit;
    if (!last.valid || last.changes != w.changes || last.reach != reach || !Same(last.ray.origin, ray.origin) ||
        !Same(last.ray.direction, ray.direction)) {
        // The nearest hit, ties to the collider that joined first: what leads a full cast.
        auto nearest = w.CastClosest(ray, reach, kAllLayers);
        last.found = nearest.has_value();
        if (last.found) last.hit = *nearest;
        last.valid = true;
        last.ray = ray;
        last.reach = reach;
        last.changes = w.changes;
    }
    if (last.found) hit = last.hit;
    return last.found;
}

enum class MouseHook { Down, Drag, Up, UpAsButton };

void SendMouse(World& w, Collider& c, MouseHook hook) {
    static const char* names[] = {"OnMouseDown", "OnMouseDrag", "OnMouseUp", "OnMouseUpAsButton"};
    for (Object* o : Listeners(c)) {
        HandlersOn(*o, w.mouseHandlers);
        for (auto [b, h] : w.mouseHandlers) {
            if (!TakesHooks(*b) || c.Destroyed()) continue;
            w.scene.Guard(*b, names[static_cast<int>(hook)], [&] {
                switch (hook) {
                    case MouseHook::Down: h->OnMouseDown(); break;
                    case MouseHook::Drag: h->OnMouseDrag(); break;
                    case MouseHook::Up: h->OnMouseUp(); break;
                    case MouseHook::UpAsButton: h->OnMouseUpAsButton(); break;
                }
            });
        }
    }
}

}  // namespace

Object* PointerCaster::Raycast(Vector2 screen, float& distance) {
    RaycastHit hit;
    if (!HitUnder(world_, screen, hit)) return nullptr;
    distance = hit.distance;
    return hit.gameObject;
}

bool PointerCaster::ScreenPointOf(const Object& object, Vector2& screen) {
    Camera* cam = Camera::main(world_.scene);
    if (!cam) return false;
    const Collider* found = nullptr;
    for (const auto& rec : world_.colliders) {
        const Object* o = &rec->collider->gameObject();
        if (o == &object) {
            found = rec->collider;
            break;
        }
        // Else the first collider below the object.
        for (const Object* p = o; p && !found; p = ParentOf(*p))
            if (p == &object) found = rec->collider;
    }
    if (!found) return false;
    Vector3 s = cam->WorldToScreenPoint(found->bounds().center);
    if (s.z <= 0) return false;  // behind the camera
    screen = {s.x, s.y};
    return true;
}

void World::MousePhase() {
    Input& in = scene.engine().input();
    if (in.GetMouseButtonDown(0)) {
        pressed.Reset();
        RaycastHit hit;
        if (HitUnder(*this, in.mousePosition(), hit)) {
            pressed.Reset(hit.collider);
            SendMouse(*this, *hit.collider, MouseHook::Down);
        }
    } else if (in.GetMouseButton(0)) {
        if (Collider* c = pressed.Get()) SendMouse(*this, *c, MouseHook::Drag);
    }
    if (in.GetMouseButtonUp(0)) {
        Collider* c = pressed.Get();
        pressed.Reset();
        if (!c) return;
        SendMouse(*this, *c, MouseHook::Up);
        RaycastHit hit;
        if (!c->Destroyed() && HitUnder(*this, in.mousePosition(), hit) && hit.collider == c)
            SendMouse(*this, *c, MouseHook::UpAsButton);
    }
}

}  // namespace aula::physics_detail
