/*
 * Launches a rigid body on a ballistic arc, solved once from distance, height and a fixed
 * elevation, then leaves the flight to the physics. Start stores the pose that a reset returns to.
 * Update polls the keys, and Launch turns the target's place into speeds through LaunchSpeeds and
 * sets them along the body's own axes, so the body has to face the target first. LaunchActive
 * links the parts: a launch sets it, and an impact or a fall clears it.
 */
#include "activities/shooting/Projectile.h"

#include <cmath>

#include "activities/shooting/MyShaderBehavior.h"
#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace {

// The first transform named "Mark" among t and its descendants, depth first.
const Transform* FindMark(const Transform& t) {
    if (t.gameObject().name == "Mark") return &t;
    for (Object* child : t.children())
        if (const Transform* mark = FindMark(child->transform)) return mark;
    return nullptr;
}

}  // namespace

std::optional<Vector2> Projectile::LaunchSpeeds(float R, float H, float tanAlpha, float g) {
    // The arc gives H = R * tanAlpha + g * R * R / (2 * vz * vz), solved here for vz squared. With
    // R 10, H 0, tanAlpha 1 and g -9.81 the divisor is -20 and the square -981 / -20 = 49.05, so
    // vy and vz are both about 7.
    const float divisor = 2 * (H - R * tanAlpha);
    // Zero means the target lies on the straight launch line, which an arc bent down by gravity
    // does not meet again.
    if (divisor == 0) return std::nullopt;
    const float square = R * (R * g) / divisor;
    // A target above that line makes the square negative: H 12 gives -981 / 4. The negated test
    // also refuses a value that is not a number.
    if (!(square >= 0) || !std::isfinite(square)) return std::nullopt;
    const float vz = std::sqrt(square);
    return Vector2{tanAlpha * vz, vz};
}

void Projectile::Start() {
    rigid = GetComponent<Rigidbody>();
    bTargetReady = false;
    bTouchingGround = true;
    initialPosition = transform().position();
    initialRotation = transform().rotation();
}

void Projectile::Update() {
    FaceTarget();
    if (transform().position().y < -2) {
        LaunchActive = false;
        ResetToInitialState();
    }
    if (transform().position().z < -1) LaunchActive = true;
    const Input& input = engine().input();
    if (input.GetKeyDown("Space") && !LaunchActive) {
        if (!bTargetReady) ResetToInitialState();
        Launch();
    }
    if (input.GetKeyDown("R")) ResetToInitialState();
    if (!bTouchingGround && !bTargetReady)
        transform().SetRotation(Quaternion::LookRotation(rigid->velocity()) * initialRotation);
}

void Projectile::Launch() {
    LaunchActive = true;
    // A reset just before the launch puts back the initial rotation, so the body must face the
    // target again before its axes are used.
    FaceTarget();
    const Vector3 from = transform().position();
    const Vector3 target = TargetObjectTF->transform.position();
    const float R = Vector3::Distance({from.x, 0, from.z}, {target.x, 0, target.z});
    const float g = PhysicsWorld::Of(*this).gravity().y;
    const float tanAlpha = std::tan(LaunchAngle * 0.017453292f);
    const float H = target.y + GetPlatformOffset() - from.y;
    // No real speed reaches the target at this angle: the launch is refused rather than handing
    // a speed that is not a number to the physics.
    const std::optional<Vector2> speeds = LaunchSpeeds(R, H, tanAlpha, g);
    if (!speeds) {
        // Cleared so that the next press of Space can try again.
        LaunchActive = false;
        engine().log().Warning("Projectile on '" + gameObject().Path() + "': the target cannot be reached at " +
                               FormatFloat(LaunchAngle) + " degrees; no launch");
        return;
    }
    rigid->SetVelocity(transform().TransformDirection({0, speeds->x, speeds->y}));
    bTargetReady = false;
}

// LaunchActive is left as it is; the fall and the impact clear it themselves before they call
// this.
void Projectile::ResetToInitialState() {
    rigid->SetVelocity(Vector3::Zero());
    transform().SetPosition(initialPosition);
    transform().SetRotation(initialRotation);
    bTargetReady = false;
    bTouchingGround = true;
}

float Projectile::GetPlatformOffset() const {
    const Transform* mark = FindMark(TargetObjectTF->transform);
    return mark ? mark->localPosition().y : 0;
}

void Projectile::SetTargetObject(Vector3 target) { TargetObjectTF->transform.SetPosition(target); }

void Projectile::OnCollisionEnter(Collision& collision) {
    bTouchingGround = true;
    if (auto* surface = collision.gameObject->GetComponent<MyShaderBehavior>())
        if (collision.contactCount() > 0) surface->PaintOn(collision.GetContact(0).point, splashTexture);
    engine().log().Info("Points colliding: " + std::to_string(collision.contactCount()));
    // Only an impact during a launch resets; a contact while waiting at the start just sets the
    // ground flag and may paint.
    if (LaunchActive) {
        LaunchActive = false;
        ResetToInitialState();
    }
}

void Projectile::OnCollisionExit(Collision&) { bTouchingGround = false; }

// Faces the target's foot: its x and z at height 0.
void Projectile::FaceTarget() {
    const Vector3 target = TargetObjectTF->transform.position();
    transform().LookAt({target.x, 0, target.z});
}

AULA_TYPE(Projectile) {
    type.Field("TargetObjectTF", &Projectile::TargetObjectTF)
        .Field("Catapult", &Projectile::Catapult)
        .Field("TargetRadius", &Projectile::TargetRadius)
        .Field("LaunchAngle", &Projectile::LaunchAngle)
        .Field("TargetHeightOffsetFromGround", &Projectile::TargetHeightOffsetFromGround)
        .Field("RandomizeHeightOffset", &Projectile::RandomizeHeightOffset)
        .Field("point", &Projectile::point)
        .Field("splashTexture", &Projectile::splashTexture)
        .Field("bTargetReady", &Projectile::bTargetReady)
        .Field("bTouchingGround", &Projectile::bTouchingGround)
        .Field("LaunchActive", &Projectile::LaunchActive)
        .Field("rigid", &Projectile::rigid)
        .Field("initialPosition", &Projectile::initialPosition)
        .Field("initialRotation", &Projectile::initialRotation)
        .Op("Launch", &Projectile::Launch)
        .Op("ResetToInitialState", &Projectile::ResetToInitialState);
}
