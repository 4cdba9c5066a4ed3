#pragma once
// A 2D rigid body: the colliders on its object and below it move with it. Dynamic bodies fall
// and collide; kinematic ones move only by their velocity and MovePosition/MoveRotation; static
// ones stay put. While disabled (or its object inactive) the body is out of the simulation and
// its colliders act as static ones.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace aula {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Behaviour {
public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    float mass() const { return mass_; }
    void SetMass(float mass);  // dynamic bodies; at least a tiny positive amount
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose: world x and y of its object and the z angle in degrees. Setting it moves
    // the body and the transform at once (a teleport).
    Vector2 position() const;
    void SetPosition(Vector2 p);
    float rotation() const;
    void SetRotation(float degrees);

    // Moves a kinematic or dynamic body to p through the next physics step: it travels there
    // during the step (pushing what it meets) and ends exactly at p; its velocity is unchanged.
    // The last call before a step wins. Static or out-of-simulation bodies do not move (one log
    // line says why).
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    void RefuseMove(const char* what);

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    bool freezeRotation_ = false;
    // Kept while out of the simulation; the live body holds them otherwise.
    Vector2 velocity_;
    float angularVelocity_ = 0;
    // Pending moves for the next step.
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector2 movePosition_;
    float moveRotation_ = 0;
    bool moveRefusalLogged_ = false;
};

}  // namespace aula

