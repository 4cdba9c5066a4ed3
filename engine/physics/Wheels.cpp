// The wheel model: see WheelCollider.h.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace aula::physics_detail {

namespace {

constexpr float kRollingResistance = 0.015f;
constexpr float kRadToRpm = 60.0f / (2.0f * std::numbers::pi_v<float>);
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// The nearest surface below a wheel, leaving out its own vehicle and every trigger.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self_(self) {
        m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;  // triggers only answer kQueryGroup
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
        // Bullet's default ray test against convex shapes is approximate: on a large floor its
        // error would shake the springs.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self_ && ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self_;
};

// Moves v towards zero by at most by.
float Towards0(float v, float by) { return v > 0 ? std::max(0.0f, v - by) : std::min(0.0f, v + by); }

}  // namespace

void World::SimulateWheels(float dt) {
    for (auto& rec : colliders)
        if (rec->wheel) SimulateWheel(*rec, dt);
}

void World::SimulateWheel(ColliderRec& rec, float dt) {
    WheelCollider& w = *rec.wheel;
    const float radius = std::max(std::fabs(w.radius), 1e-3f);
    const float travel = std::max(0.0f, w.suspensionDistance);
    Body* b = rec.body;
    w.grounded_ = false;
    if (!b || !b->body || dt <= 0) {
        w.extension_ = travel;
        return;
    }
    btRigidBody& body = *b->body;
    const Transform& t = w.transform();
    Quaternion rot = t.rotation();
    Vector3 up = rot * Vector3::Up();
    Vector3 top = t.TransformPoint(w.center);
    const float reach = travel + radius;

    GroundRay ray(ToBt(top), ToBt(top - up * reach), &body);
    world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);

    const float wheelInertia = 0.5f * std::max(w.mass, 1e-3f) * radius * radius;
    if (!ray.hasHit()) {
        // In the air: the motor spins the wheel up, the brake and bearings slow it.
        w.extension_ = travel;
        float omega = w.rpm_ / kRadToRpm;
        omega += w.motorTorque / wheelInertia * dt;
        omega = Towards0(omega, std::max(0.0f, w.brakeTorque) / wheelInertia * dt);
        omega /= 1 + 0.25f * dt;
        w.rpm_ = omega * kRadToRpm;
        w.spinDegrees_ = std::fmod(w.spinDegrees_ + omega * dt * kRadToDeg, 360.0f);
        return;
    }

    w.grounded_ = true;
    const float distance = ray.m_closestHitFraction * reach;
    w.extension_ = std::clamp(distance - radius, 0.0f, travel);
    const float compression = travel - w.extension_;
    Vector3 normal = FromBt(ray.m_hitNormalWorld).Normalized();
    Vector3 hub = top - up * w.extension_;
    btVector3 rel = ToBt(hub) - body.getWorldTransform().getOrigin();
    Vector3 v = FromBt(body.getVelocityInLocalPoint(rel));

    // The wheel's share of the vehicle: what one step may stop without overshooting.
    const float share = b->mass / std::max(1, b->wheels);
    const bool dynamic = b->Dynamic();

    // Suspension.
    float k = std::min(std::max(0.0f, w.spring), 0.5f * share / (dt * dt));
    float c = std::min(std::max(0.0f, w.damper), 0.5f * share / dt);
    float rest = std::clamp(w.targetPosition, 0.0f, 1.0f) * travel;
    float load = std::max(0.0f, k * (compression - rest) + c * -Vector3::Dot(v, up));

    // Directions on the ground: the steered forward axis and the side axis (to the right).
    Vector3 forward = rot * (Quaternion::AngleAxis(w.steerAngle, Vector3::Up()) * Vector3::Forward());
    forward = (forward - normal * Vector3::Dot(forward, normal)).Normalized();
    Vector3 side = Vector3::Cross(normal, forward).Normalized();
    float forwardSpeed = Vector3::Dot(v, forward);
    float sideSpeed = Vector3::Dot(v, side);

    // Along the wheel: drive, then brake and rolling resistance, which at most stop it.
    float drive = w.motorTorque / radius;
    float hold = std::max(0.0f, w.brakeTorque) / radius + kRollingResistance * load;
    float stop = -forwardSpeed * share / dt - drive;
    float along = drive + std::clamp(stop, -hold, hold);
    float grip = std::max(0.0f, w.forwardFriction) * load;
    along = std::clamp(along, -grip, grip);

    // Across the wheel: against the side slip.
    float across = -std::max(0.0f, w.sidewaysFriction) * sideSpeed * share / (2 * dt);
    float sideGrip = std::max(0.0f, w.sidewaysFriction) * load;
    across = std::clamp(across, -sideGrip, sideGrip);

    if (dynamic) body.applyForce(ToBt(up * load + forward * along + side * across), rel);

    // Rolling on the ground.
    float omega = forwardSpeed / radius;
    w.rpm_ = omega * kRadToRpm;
    w.spinDegrees_ = std::fmod(w.spinDegrees_ + omega * dt * kRadToDeg, 360.0f);
}

}  // namespace aula::physics_detail
