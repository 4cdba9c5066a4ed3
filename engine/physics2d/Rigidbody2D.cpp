/*
 * The settings and velocities are held in the component's fields and, while the body is in the
 * simulation, also in a Box2D body found through the scene's Physics2DWorld. Their setters store
 * the field first and then update the live body if there is one; the velocity getters prefer the
 * live body. SetPosition and SetRotation act at once, while MovePosition and MoveRotation only
 * record a target for the next step. Enabling the component adds it to the world, and disabling
 * removes it.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Physics2DDetail.h"
#include "engine/reflect/Codec.h"

using aula::RigidbodyType2D;  // the enum's name in scene files and the schema is unqualified
AULA_ENUM(RigidbodyType2D, {{"Dynamic", RigidbodyType2D::Dynamic},
                            {"Kinematic", RigidbodyType2D::Kinematic},
                            {"Static", RigidbodyType2D::Static}})

namespace aula {

using physics2d_detail::kDegrees;

namespace {

// Null means out of the simulation: either the scene has no Physics2DWorld or that world has no
// body for rb. A caller that gets a body back can therefore use FindSystem's result without a null
// check.
b2Body* LiveBody(const Rigidbody2D& rb) {
    auto* world = rb.scene().FindSystem<Physics2DWorld>();
    return world ? world->BodyOf(rb) : nullptr;
}
}  // namespace

// The field is written before Configure, which is handed only the component and so has to find the
// new type there.
void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (LiveBody(*this)) scene().FindSystem<Physics2DWorld>()->Configure(*this);
}

void Rigidbody2D::SetMass(float mass) {
    // Zero and negative masses are raised, so 0 and -5 are both stored as 0.0001.
    mass_ = std::max(mass, 0.0001f);
    if (LiveBody(*this)) scene().FindSystem<Physics2DWorld>()->Configure(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (b2Body* b = LiveBody(*this)) b->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (LiveBody(*this)) scene().FindSystem<Physics2DWorld>()->Configure(*this);
}

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* b = LiveBody(*this)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    velocity_ = v;
    if (b2Body* b = LiveBody(*this)) b->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = LiveBody(*this)) return b->GetAngularVelocity() * kDegrees;
    return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    // Box2D works in radians: 180 is passed on as about 3.14, and angularVelocity() multiplies it
    // back to degrees.
    if (b2Body* b = LiveBody(*this)) b->SetAngularVelocity(degreesPerSecond / kDegrees);
}

// A move waiting for the next step is where the body is going, so that moves made by frames with
// no step between them build on each other.
Vector2 Rigidbody2D::position() const {
    if (hasMovePosition_) return movePosition_;
    if (b2Body* b = LiveBody(*this)) return {b->GetPosition().x, b->GetPosition().y};
    return static_cast<Vector2>(transform().position());
}

float Rigidbody2D::rotation() const {
    if (hasMoveRotation_) return moveRotation_;
    if (b2Body* b = LiveBody(*this)) return b->GetAngle() * kDegrees;
    return transform().eulerAngles().z;
}

// Unless the pending move is dropped first, position() would go on returning its target instead of
// p.
void Rigidbody2D::SetPosition(Vector2 p) {
    hasMovePosition_ = false;  // the later call wins
    if (b2Body* b = LiveBody(*this)) {
        // The angle it has now, not that of a rotation still waiting for the step.
        scene().FindSystem<Physics2DWorld>()->Teleport(*this, p, b->GetAngle() * kDegrees);
        return;
    }
    // With no body only the transform moves, and its z is kept because p has none.
    Vector3 now = transform().position();
    transform().SetPosition({p.x, p.y, now.z});
}

void Rigidbody2D::SetRotation(float degrees) {
    hasMoveRotation_ = false;
    if (b2Body* b = LiveBody(*this)) {
        // Passes the body's present position, not position(), which could return the target of a
        // move still waiting.
        scene().FindSystem<Physics2DWorld>()->Teleport(*this, {b->GetPosition().x, b->GetPosition().y}, degrees);
        return;
    }
    Vector3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, e.y, degrees});
}

void Rigidbody2D::RefuseMove(const char* why) {
    // The flag is not reset here, so a script that calls every frame logs one line, and a later
    // refusal for another reason is silent.
    if (moveRefusalLogged_) return;
    moveRefusalLogged_ = true;
    engine().log().Warning("Rigidbody2D on '" + gameObject().Path() + "' does not move: " + why);
}

void Rigidbody2D::MovePosition(Vector2 p) {
    if (!LiveBody(*this)) return RefuseMove("it is not in the simulation (disabled or inactive)");
    if (bodyType_ == RigidbodyType2D::Static) return RefuseMove("it is static");
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!LiveBody(*this)) return RefuseMove("it is not in the simulation (disabled or inactive)");
    if (bodyType_ == RigidbodyType2D::Static) return RefuseMove("it is static");
    hasMoveRotation_ = true;
    moveRotation_ = degrees;
}

// System gives a reference, so a world is expected here, while OnDisable looks one up and does
// nothing if there is none.
void Rigidbody2D::OnEnable() { scene().System<Physics2DWorld>().Add(*this); }

void Rigidbody2D::OnDisable() {
    if (auto* world = scene().FindSystem<Physics2DWorld>()) world->Remove(*this);
}

// Properties go through the setters, so a mass set by name is clamped too. MoveRotation takes a
// float, so a scene call may write its argument as 90 or 90.5.
AULA_TYPE(Rigidbody2D) {
    type.Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Property("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
        .Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
        .Property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation)
        .Property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity)
        .Property("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::SetAngularVelocity)
        .Op("MoveRotation", &Rigidbody2D::MoveRotation);
}
AULA_REGISTER_ENUM(RigidbodyType2D)

}  // namespace aula
