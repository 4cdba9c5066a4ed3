#pragma once
// What receives 2D trigger and collision hooks: a behaviour that also inherits Physics2DHandler.
//
//   class Ficha : public aula::Behaviour, public aula::Physics2DHandler {
//       void OnTriggerStay2D(aula::Collider2D& other) override { ... }
//   };
//
// After each physics step the world sends, in this order, trigger enters, stays (also in the
// step of the enter) and exits, then collision enters, stays and exits; within each, pair by
// pair in the order the colliders joined the world, the first-joined side first. Each hook goes
// to every started, active and enabled handler on the collider's object and on its rigid body's
// object, inside the hook boundary (an exception is one log line). A collider that leaves the
// simulation (disabled, deactivated, destroyed) ends its pairs at once: the exit hooks run inside
// that call.
#include <vector>

#include "engine/math/Vector.h"

namespace aula {

class Collider2D;
class Rigidbody2D;
class Object;

struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;  // from the other collider towards this one
    float separation = 0;  // negative while overlapping
};

// A collision as one side sees it. `collider` is the other side, `otherCollider` this side
// (the receiver's own collider).
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;       // the other side's body, if any
    Rigidbody2D* otherRigidbody = nullptr;  // this side's body, if any
    Vector2 relativeVelocity;               // the other side's velocity minus this side's
    std::vector<ContactPoint2D> contacts;   // empty at the exit
    Object& gameObject() const;             // the other side's object
};

class Physics2DHandler {
public:
    virtual ~Physics2DHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}  // every physics step while overlapping
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(Collision2D& collision) {}
    virtual void OnCollisionStay2D(Collision2D& collision) {}
    virtual void OnCollisionExit2D(Collision2D& collision) {}
};

}  // namespace aula
