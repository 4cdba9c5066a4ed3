#pragma once
// The 3D physics of one scene, on Bullet: scene.System<PhysicsWorld>() (colliders and rigid
// bodies create it). In every fixed step, after the fixed hooks: moved transforms and kinematic
// bodies are pushed into the simulation, wheels push their vehicles, the world steps, dynamic
// bodies' poses are written back to their transforms, and the trigger and collision hooks are
// delivered. In the pointer phase: the mouse hooks of colliders. It also lets the scene's event
// system find colliders under the pointer through the main camera.
//
// Objects have no layers here: every collider is on layer 0, so a query hits something only
// when bit 0 of its layer mask is set (the default mask has every bit).
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

namespace aula {

class Collider;
class Component;
class Rigidbody;

namespace physics_detail {
struct World;
}

struct RaycastHit {
    Collider* collider = nullptr;
    Object* gameObject = nullptr;     // the collider's object
    Rigidbody* rigidbody = nullptr;   // the collider's rigid body, null for a static collider
    Vector3 point;
    Vector3 normal;                   // of the surface hit, unit
    float distance = 0;               // from the ray's origin
    Transform* transform() const;     // the rigid body's transform, else the collider's
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kAllLayers = -1;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of a component's scene.
    static PhysicsWorld& Of(const Component& c);

    // The friction of every contact (each side gets its square root; Bullet multiplies them).
    static constexpr float kContactFriction = 0.6f;

    // Starts as the scene's settings say ((0, -9.81, 0) by default).
    void SetGravity(Vector3 g);
    Vector3 gravity() const;

    // Rays hit solid colliders and triggers whose surface they reach from outside: a ray that
    // starts inside a collider does not hit that collider, and mesh triangles are hit from their
    // front only. The hit is the closest within maxDistance; false when none (hit untouched).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers);
    bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
    // Every collider the ray hits (once each, at its nearest hit), nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
    // Colliders (triggers included) that touch or overlap the sphere, in the order they joined.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = kAllLayers);
    // Pushes moved transforms into the simulation now (queries and steps do it themselves).
    void SyncTransforms();

    void FixedStep(float dt) override;
    void PointerPhase() override;

    // Called by colliders and rigid bodies as they are enabled and disabled.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);

private:
    std::unique_ptr<physics_detail::World> world_;
};

}  // namespace aula
