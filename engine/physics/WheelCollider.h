#pragma once
// A wheel of a vehicle: a ray-cast suspension below `center`, driven by motor torque, slowed by
// brake torque, held sideways by tyre friction and turned by the steering angle. It needs a
// rigid body on its object or an ancestor (the vehicle) and pushes that body in every physics
// step. It is not a shape: rays and triggers do not see it.
//
// Model, per physics step and grounded wheel (load N from the spring, the body's mass shared m):
//   suspension  max(0, spring * (compression - targetPosition * suspensionDistance)
//                      + damper * compression speed), along the wheel's up axis;
//   drive       motorTorque / radius along the wheel's forward axis (steered, in the ground plane);
//   braking     up to brakeTorque / radius against the wheel's forward speed, never reversing it;
//   rolling     a resistance of 0.015 N against the forward speed, never reversing it;
//   sideways    -sidewaysFriction * side speed * m / (2 * step), proportional to the side slip;
//   grip        the forward force is capped at forwardFriction * N, the side force at
//               sidewaysFriction * N.
// The spring and damper are capped where an explicit step would turn unstable for the mass.
#include "engine/physics/Collider.h"

namespace aula {

namespace physics_detail {
struct World;
}

class WheelCollider : public Collider {
public:
    float mass = 20;  // of the wheel: only its spin in the air uses it
    float radius = 0.5f;
    float suspensionDistance = 0.3f;  // how far the wheel travels down from `center`
    float spring = 35000;
    float damper = 4500;
    float targetPosition = 0.5f;  // rest point along the travel: 0 hanging, 1 fully compressed
    float forwardFriction = 1;
    float sidewaysFriction = 1;
    float motorTorque = 0;   // newton metres; negative drives backwards
    float brakeTorque = 0;   // newton metres, at least 0
    float steerAngle = 0;    // degrees about the wheel's up axis; positive turns right

    // Turns per minute: the rolling speed on the ground, the driven spin in the air.
    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    // Where the wheel is drawn: down the suspension travel, steered and spun.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    Bounds bounds() const override;
    ColliderGeometry Geometry() const override;

private:
    friend struct physics_detail::World;
    float rpm_ = 0;
    float spinDegrees_ = 0;
    bool grounded_ = false;
    float extension_ = -1;  // current travel below `center`; below 0: not simulated yet (hanging)
};

}  // namespace aula
