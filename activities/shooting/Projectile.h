#pragma once
// A projectile on a catapult: Space launches it on the arc that lands on the target at the launch
// angle (elevation, degrees), R puts it back. It faces the target's foot (the target's x and z at
// height 0), and in flight it turns along its velocity. Its first impact stamps its splash on a
// paintable surface (MyShaderBehavior) and puts it back at its start; so does a fall below -2.
// As it stands, a projectile whose world z is below -1 keeps LaunchActive set (no launch).
#include <optional>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsHandler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"

class Projectile : public aula::Behaviour, public aula::PhysicsHandler {
public:
    // The launch velocity (vy, vz) in the projectile's own axes for a target R units away
    // horizontally and H above it, at an elevation whose tangent is tanAlpha, under the vertical
    // gravity g (negative); none when no real speed reaches it at that angle.
    static std::optional<aula::Vector2> LaunchSpeeds(float R, float H, float tanAlpha, float g);

    aula::Ref<aula::Object> TargetObjectTF;  // its transform
    aula::Ref<aula::Object> Catapult;        // not read
    float TargetRadius = 0;                  // not read
    float LaunchAngle = 45;
    float TargetHeightOffsetFromGround = 0;  // not read
    bool RandomizeHeightOffset = false;      // not read
    aula::Vector3 point;                     // not read
    aula::AssetRef<aula::Texture2D> splashTexture;
    bool bTargetReady = false;
    bool bTouchingGround = true;
    bool LaunchActive = false;
    aula::Ref<aula::Rigidbody> rigid;
    aula::Vector3 initialPosition;
    aula::Quaternion initialRotation;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(aula::Collision& collision) override;
    void OnCollisionExit(aula::Collision& collision) override;

    void Launch();
    void ResetToInitialState();
    float GetPlatformOffset() const;
    void SetTargetObject(aula::Vector3 target);

private:
    void FaceTarget();
};
