#pragma once
// A navigation agent without a navigation mesh: given a destination, it walks its object there in
// a straight line across the ground plane (x and z; its height stays), at `speed` units a second
// of game time, and stops `stoppingDistance` short of it. With auto-braking on it slows down
// over the last stretch (at `acceleration`, so that it stops where it should); with it off it
// keeps full speed until it stops. It does not turn its object.
//
// The path to a new destination is worked out on the agent's next frame: until then
// `pathPending()` is true and `remainingDistance()` still tells the old path's distance.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace aula {

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    float acceleration = 8;  // the braking of auto-braking, units a second squared
    float stoppingDistance = 0;
    bool autoBraking = true;

    Vector3 destination() const { return destination_; }
    void SetDestination(Vector3 target);
    // Forgets the destination: the agent stands.
    void ResetPath();

    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return pending_; }
    // Ground distance from the agent to the destination along its path (0 without one).
    float remainingDistance() const { return remaining_; }
    // Its velocity in the last frame.
    Vector3 velocity() const { return velocity_; }

    void Update() override;
    void OnDisable() override { velocity_ = {}; }

private:
    float GroundDistance() const;
    Vector3 destination_;
    bool hasPath_ = false, pending_ = false;
    float remaining_ = 0;
    Vector3 velocity_;
};

}  // namespace aula
