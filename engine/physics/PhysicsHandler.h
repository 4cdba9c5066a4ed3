#pragma once
// What behaviours receive from the 3D physics: trigger and collision hooks (PhysicsHandler) and
// the pointer hooks of colliders (MouseHandler). A behaviour takes them by also inheriting the
// mixin and overriding the hooks it wants:
//
//   class Meta : public aula::Behaviour, public aula::PhysicsHandler {
//       void OnTriggerEnter(aula::Collider& other) override { ... }
//   };
//
// Hooks go to every started, active and enabled behaviour with the mixin on the collider's object
// and, when the collider sits below its rigid body's object, on that object too. Each call runs
// inside the scene's hook guard.
#include <vector>

#include "engine/math/Vector.h"

namespace aula {

class Collider;
class Object;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;                     // world space, between the two surfaces
    Vector3 normal;                    // unit, from the other collider towards this one
    float separation = 0;              // negative while the surfaces overlap
    Collider* thisCollider = nullptr;  // the receiver's collider
    Collider* otherCollider = nullptr;
};

// A contact as one side sees it: everything names the other side.
struct Collision {
    Collider* collider = nullptr;
    Object* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other side's rigid body, null for a static collider
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;  // the other side's velocity minus this side's, before the step

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
    Transform* transform() const;
};

// After each physics step: every enter, then every stay (also in the step of the enter), then
// every exit. A collider that is disabled, deactivated or destroyed leaves its contacts without
// an exit.
class PhysicsHandler {
public:
    virtual ~PhysicsHandler() = default;
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collision& collision) {}
    virtual void OnCollisionStay(Collision& collision) {}
    virtual void OnCollisionExit(Collision& collision) {}
};

// The primary pointer and the collider it pressed (the nearest under the pointer through the main
// camera): down in the frame of the press, drag in every later frame while held (wherever the
// pointer is), up in the frame of the release (also when it is no longer over the collider).
class MouseHandler {
public:
    virtual ~MouseHandler() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    // Released over the collider that was pressed; follows OnMouseUp.
    virtual void OnMouseUpAsButton() {}
};

}  // namespace aula
