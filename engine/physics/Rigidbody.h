#pragma once
// A rigid body: makes its object (and the colliders on it and below it) move under the 3D
// physics. Dynamic bodies are moved by gravity, forces and contacts, and their poses are written
// to the transform after every physics step; kinematic bodies follow their transform (or
// MovePosition / MoveRotation) and push dynamic ones. The centre of mass is the object's origin.
// Field changes take effect at the next physics step (or query).
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace aula {

namespace physics_detail {
struct Body;
struct World;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // newtons, over one physics step, divided by the mass
    Acceleration,    // over one physics step, mass ignored
    Impulse,         // an instant change of momentum, divided by the mass
    VelocityChange,  // an instant change of velocity, mass ignored
};

class Rigidbody final : public Behaviour {
public:
    float mass = 1;  // kilograms; at least 0.0001
    float drag = 0;  // linear damping: velocity shrinks by 1 / (1 + drag * step) every step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // Constraints: frozen axes (world axes) keep their position / rotation.
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    // World units per second. Setting takes effect at once on a dynamic body.
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    // Radians per second about the world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 w);
    // Velocity of the body at a world point (linear plus the turn about the centre of mass).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // The body's pose is its object's world pose, or the target of a move still waiting for the
    // next step. Setting it teleports the body (and drops such a move).
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    // Moves the body there during the next physics step: a kinematic body sweeps, pushing dynamic
    // bodies on its way; a dynamic one is placed there. The last call before the step counts; in
    // the meantime position() / rotation() read the target, so moves made by several frames with
    // no step between them compose (rb.MoveRotation(rb.rotation() * turn) loses no turn).
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    // Applied in the next physics step; ignored on kinematic bodies.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);  // in the body's axes
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::World;
    struct PendingForce {
        Vector3 value;
        Vector3 point;  // world point (atPoint)
        ForceMode mode;
        bool torque = false;
        bool atPoint = false;
    };
    physics_detail::Body* body_ = nullptr;  // set by the physics world while the body is in it
    Vector3 velocity_, angularVelocity_;    // kept while there is no simulated body
    std::vector<PendingForce> pending_;
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
};

}  // namespace aula
