#include "engine/packages/MotorcycleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/packages/PadDeflection.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Codec.h"
#include "engine/input/Input.h"

namespace aula {

namespace {
constexpr float kKmhPerMs = 3.6f;
}

Rigidbody* MotorcycleController::rigidbody() const { return GetComponent<Rigidbody>(); }

float MotorcycleController::groundSpeed() const {
    Rigidbody* body = rigidbody();
    if (!body) return std::abs(rolling_);
    Vector3 v = body->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
}

float MotorcycleController::speed() const { return groundSpeed() * kKmhPerMs; }

int MotorcycleController::gear() const {
    if (gears < 1 || gearSpan <= 0) return 1;
    float step = std::floor(speed() / gearSpan);
    return static_cast<int>(std::clamp(step + 1, 1.0f, static_cast<float>(gears)));
}

void MotorcycleController::FixedUpdate() {
    if (!active) return;
    Rigidbody* body = rigidbody();
    if (body && body->isKinematic) return;
    const float dt = engine().time().deltaTime;
    Input& input = engine().input();
    const float throttle = ClampDeflection(input.GetAxis(throttleAxis));
    const float steer = ClampDeflection(input.GetAxis(steerAxis));

    Vector3 forward = transform().forward();
    forward.y = 0;
    forward = forward.Normalized();
    // It rolls on wheels: the ground's sliding friction (at most its share of gravity in a step)
    // does not slow it down; whatever slows it more (a wall, a behaviour that stops its body) does.
    float rolling = rolling_;
    if (body) {
        float grip = PhysicsWorld::kContactFriction * PhysicsWorld::Of(*this).gravity().Magnitude() * dt;
        rolling = std::min(rolling_, std::max(0.0f, Vector3::Dot(body->velocity(), forward)) + grip);
    }
    // Throttle never takes it past maxSpeed (nor slows it down to it after a slope).
    if (throttle > 0) rolling = std::min(rolling + acceleration * throttle * dt, std::max(rolling, maxSpeed));
    else if (throttle < 0) rolling = std::max(0.0f, rolling + braking * throttle * dt);

    // It stays upright, and turns only while it rolls, as a motorcycle does.
    float heading = transform().eulerAngles().y;
    if (rolling > 0) heading += steer * turnSpeed * dt;
    transform().SetEulerAngles({0, heading, 0});
    forward = transform().forward();
    rolling_ = rolling;
    if (!body) {
        transform().Translate(forward * (rolling * dt), Space::World);
        return;
    }
    Vector3 velocity = forward * rolling;
    velocity.y = body->velocity().y;
    body->SetVelocity(velocity);
}

AULA_TYPE(MotorcycleController) {
    type.Field("active", &MotorcycleController::active)
        .Field("throttleAxis", &MotorcycleController::throttleAxis)
        .Field("steerAxis", &MotorcycleController::steerAxis)
        .Field("acceleration", &MotorcycleController::acceleration)
        .Field("braking", &MotorcycleController::braking)
        .Field("maxSpeed", &MotorcycleController::maxSpeed)
        .Field("turnSpeed", &MotorcycleController::turnSpeed)
        .Field("gearSpan", &MotorcycleController::gearSpan)
        .Field("gears", &MotorcycleController::gears);
}

}  // namespace aula
