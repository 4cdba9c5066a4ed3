#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsDetail.h"
#include "engine/reflect/Codec.h"

namespace aula {

AULA_TYPE(Rigidbody) {
    type.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezePositionX", &Rigidbody::freezePositionX)
        .Field("freezePositionY", &Rigidbody::freezePositionY)
        .Field("freezePositionZ", &Rigidbody::freezePositionZ)
        .Field("freezeRotationX", &Rigidbody::freezeRotationX)
        .Field("freezeRotationY", &Rigidbody::freezeRotationY)
        .Field("freezeRotationZ", &Rigidbody::freezeRotationZ)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
}

using physics_detail::FromBt;
using physics_detail::ToBt;

void Rigidbody::OnEnable() { PhysicsWorld::Of(*this).Add(*this); }

void Rigidbody::OnDisable() {
    if (auto* w = scene().FindSystem<PhysicsWorld>()) w->Remove(*this);
    // A body taken out of the world comes back at rest.
    velocity_ = angularVelocity_ = {};
    pending_.clear();
    movePosition_.reset();
    moveRotation_.reset();
}

Vector3 Rigidbody::velocity() const {
    if (body_ && body_->body) return FromBt(body_->body->getLinearVelocity());
    return velocity_;
}

namespace {
bool Same(const btVector3& a, Vector3 b) { return a.x() == b.x && a.y() == b.y && a.z() == b.z; }
}  // namespace

// A velocity a body at rest could have (below the sleeping threshold: holding a resting body's
// velocity, as a walking controller standing still does) leaves it to fall asleep or sleep on.
void Rigidbody::SetVelocity(Vector3 v) {
    velocity_ = v;
    if (!body_ || !body_->Dynamic() || Same(body_->body->getLinearVelocity(), v)) return;
    body_->body->setLinearVelocity(ToBt(v));
    if (v.Magnitude() >= physics_detail::kSleepLinear) body_->Wake();
}

Vector3 Rigidbody::angularVelocity() const {
    if (body_ && body_->body) return FromBt(body_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    angularVelocity_ = w;
    if (!body_ || !body_->Dynamic() || Same(body_->body->getAngularVelocity(), w)) return;
    body_->body->setAngularVelocity(ToBt(w));
    if (w.Magnitude() >= physics_detail::kSleepAngular) body_->Wake();
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    return velocity() + Vector3::Cross(angularVelocity(), worldPoint - transform().position());
}

// A move waiting for the next step is where the body is going: frames without a step between
// them build each move on the one before (turn by a little every frame), so none is lost.
Vector3 Rigidbody::position() const { return movePosition_ ? *movePosition_ : transform().position(); }
void Rigidbody::SetPosition(Vector3 p) {
    movePosition_.reset();  // the later call wins
    transform().SetPosition(p);
}
Quaternion Rigidbody::rotation() const { return moveRotation_ ? *moveRotation_ : transform().rotation(); }
void Rigidbody::SetRotation(Quaternion q) {
    moveRotation_.reset();
    transform().SetRotation(q);
}
void Rigidbody::MovePosition(Vector3 p) { movePosition_ = p; }
void Rigidbody::MoveRotation(Quaternion q) { moveRotation_ = q.Normalized(); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { pending_.push_back({force, {}, mode, false, false}); }
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(rotation() * force, mode); }
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    pending_.push_back({force, worldPoint, mode, false, true});
}
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) { pending_.push_back({torque, {}, mode, true, false}); }
void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

}  // namespace aula
