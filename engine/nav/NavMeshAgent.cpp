#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/reflect/Codec.h"

namespace aula {

namespace {
constexpr float kThere = 1e-4f;
}

void NavMeshAgent::SetDestination(Vector3 target) {
    destination_ = target;
    hasPath_ = true;
    pending_ = true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = pending_ = false;
    remaining_ = 0;
    velocity_ = {};
}

float NavMeshAgent::GroundDistance() const {
    Vector3 here = transform().position();
    return std::hypot(destination_.x - here.x, destination_.z - here.z);
}

void NavMeshAgent::Update() {
    velocity_ = {};
    if (!hasPath_) return;
    pending_ = false;
    remaining_ = GroundDistance();
    const float travel = remaining_ - std::max(0.0f, stoppingDistance);
    const float dt = engine().time().deltaTime;
    // Within a ten-thousandth counts as there: no endless creeping over rounding left-overs. A
    // destination that is not a number is never reached, and the agent stands.
    if (!std::isfinite(travel) || travel <= kThere || dt <= 0 || speed <= 0) return;

    float pace = speed;
    // Braking so as to come to rest at the stopping point: v = sqrt(2 a d).
    if (autoBraking && acceleration > 0) pace = std::min(pace, std::sqrt(2 * acceleration * travel));
    const float step = std::min(pace * dt, travel);
    Vector3 here = transform().position();
    Vector3 direction{(destination_.x - here.x) / remaining_, 0, (destination_.z - here.z) / remaining_};
    transform().SetPosition(here + direction * step);
    remaining_ -= step;
    velocity_ = direction * (step / dt);
}

AULA_TYPE(NavMeshAgent) {
    type.Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Property("destination", &NavMeshAgent::destination, &NavMeshAgent::SetDestination)
        .Op("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace aula
