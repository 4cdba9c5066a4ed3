/*
 * Registers the wheel's fields for reflection and works out where the wheel is from its
 * suspension, steering and spin. The bounds are built on that pose, so they follow the suspension
 * travel.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/reflect/Codec.h"

namespace aula {

AULA_TYPE(WheelCollider) {
    type.Base<Collider>()
        .Field("mass", &WheelCollider::mass)
        .Field("radius", &WheelCollider::radius)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("spring", &WheelCollider::spring)
        .Field("damper", &WheelCollider::damper)
        .Field("targetPosition", &WheelCollider::targetPosition)
        .Field("forwardFriction", &WheelCollider::forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle);
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    // A negative extension_ stands for a fully extended suspension: with suspensionDistance 0.3
    // the wheel hangs 0.3 below its centre point. A negative distance counts as 0.
    float travel = extension_ < 0 ? std::max(0.0f, suspensionDistance) : extension_;
    Quaternion q = transform().rotation();
    position = transform().TransformPoint(center) - (q * Vector3::Up()) * travel;
    Quaternion steer = Quaternion::AngleAxis(steerAngle, Vector3::Up());
    // Applied right to left: spin about the axle first, then steering, then the object's rotation,
    // so the axle turns with the steering.
    rotation = q * steer * Quaternion::AngleAxis(spinDegrees_, Vector3::Right());
}

Bounds WheelCollider::bounds() const {
    Vector3 p;
    Quaternion q;
    GetWorldPose(p, q);
    // Radius 0.3 gives 0.6 per side; fabs keeps a negative radius from giving a negative size.
    return Bounds(p, Vector3::One() * (2 * std::fabs(radius)));
}

ColliderGeometry WheelCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Wheel;
    g.radius = radius;
    return g;
}

}  // namespace aula
