/*
 * Rides the motorcycle controller with set input axes through fixed physics steps and checks
 * speed, gear, heading and position. Most of it uses a dynamic body on a floor; the last test
 * leaves the body out, and the controller then moves the transform itself.
 */
#include "engine/packages/MotorcycleController.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"
#include "engine/input/Input.h"

using namespace aula;
using namespace aula::testing;

namespace {

struct Ride : PhysicsScene {
    Object* moto = At("Moto", {0, 0.5f, 0});
    MotorcycleController* controller = moto->AddComponent<MotorcycleController>();
    Rigidbody* body = nullptr;
    explicit Ride(bool withBody = true) {
        Box("Suelo", {0, -0.5f, 0}, {1000, 1, 1000});
        if (withBody) body = Body(moto->AddComponent<BoxCollider>());
    }
    void Axes(float throttle, float steer) {
        e.input().SetAxis("Vertical", throttle);
        e.input().SetAxis("Horizontal", steer);
    }
};

TEST(MotorcycleController, ThrottleSpeedsItUpToItsTopSpeedAndBrakingStopsItWithoutReverse) {
    Ride r;
    r.Axes(1, 0);
    r.Steps(50);  // 1 s at 6 m/s²
    EXPECT_NEAR(r.controller->speed(), 6 * 3.6f, 1);
    EXPECT_EQ(r.controller->gear(), 2);  // 21.6 km/h, a gear every 20
    // Half of 6 m/s² over one second squared is 3 m; the bound leaves room for losses.
    EXPECT_GT(r.moto->transform.position().z, 2.5f);
    EXPECT_NEAR(r.moto->transform.position().x, 0, 1e-3);
    r.Steps(500);
    EXPECT_NEAR(r.controller->speed(), 25 * 3.6f, 1);
    // 90 km/h over 20 is 4.5, rounded down to 4, plus 1 gives gear 5.
    EXPECT_EQ(r.controller->gear(), 5);  // no further than its gears
    r.Axes(-1, 0);
    // Stopping from 25 m/s at 12 m/s² takes about 104 steps; the others would show any reverse.
    r.Steps(150);
    EXPECT_NEAR(r.controller->speed(), 0, 1e-3);
    EXPECT_EQ(r.controller->gear(), 1);
}

TEST(MotorcycleController, SteersOnlyWhileRollingAndSwitchedOffIgnoresTheRider) {
    Ride r;
    r.Axes(0, 1);
    r.Steps(25);
    EXPECT_NEAR(r.moto->transform.eulerAngles().y, 0, 1e-3);  // standing: no turn
    r.Axes(1, 1);
    // Throttle is applied before the turn is decided, so even the first step turns: 25 steps of
    // 1.2 degrees make 30.
    r.Steps(25);
    float heading = r.moto->transform.eulerAngles().y;
    EXPECT_NEAR(heading, 30, 1);  // 0.5 s at 60 degrees a second
    EXPECT_GT(r.moto->transform.position().x, 0);

    r.controller->active = false;
    r.body->SetVelocity({});
    r.Steps(25);
    EXPECT_NEAR(r.controller->speed(), 0, 0.05f);
    EXPECT_NEAR(r.moto->transform.eulerAngles().y, heading, 0.5f);
}

TEST(MotorcycleController, ABehaviourThatStopsItsBodyEveryFrameHoldsItUnderFullThrottle) {
    Ride r;
    r.Axes(1, 0);
    r.Steps(50);
    for (int i = 0; i < 100; ++i) {
        r.body->SetVelocity({});  // as a frame hook would, once a frame
        r.e.Step(1.0 / 60);
    }
    // A frame of 1/60 s holds at most one fixed step of 0.02 s. The controller starts from the
    // body's own speed, not the one it last drove, so it gains just 6 * 0.02 = 0.12 m/s plus the
    // friction allowance.
    EXPECT_LT(r.controller->speed(), 2);  // never more than one fixed step of speed-up
    float z = r.moto->transform.position().z;
    for (int i = 0; i < 30; ++i) {
        r.body->SetVelocity({});
        r.e.Step(1.0 / 60);
    }
    EXPECT_NEAR(r.moto->transform.position().z, z, 0.15f);
}

TEST(MotorcycleController, WithoutABodyItMovesItsTransform) {
    Ride r(false);
    EXPECT_EQ(r.controller->rigidbody(), nullptr);
    r.Axes(0.5f, 0);
    r.Steps(50);
    EXPECT_NEAR(r.controller->speed(), 3 * 3.6f, 1e-3);
    // Speed rises before each move, so the sum is 0.02 * 0.06 * (1 + ... + 50) = 1.53, not the 1.5
    // of smooth acceleration.
    EXPECT_NEAR(r.moto->transform.position().z, 1.53f, 0.01f);  // 0.06, 0.12, ... 3.0 m/s, a step each
}

}  // namespace
