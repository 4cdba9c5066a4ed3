#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/testing/CarRig.h"

using namespace aula;
using namespace aula::testing;

namespace {

// The car rig, settled on its springs.
struct Car : PhysicsScene {
    CarRig rig{s, {"FL", "FR", "BL", "BR"}};
    Rigidbody* rb = rig.body;
    WheelCollider *fl = rig.frontLeft, *fr = rig.frontRight, *bl = rig.rearLeft, *br = rig.rearRight;
    Car() { Seconds(1); }
    void Seconds(float t) { Steps(static_cast<int>(std::lround(t / e.time().fixedDeltaTime))); }
    void Drive(float torque) { bl->motorTorque = br->motorTorque = torque; }
    void Steer(float angle) { fl->steerAngle = fr->steerAngle = angle; }
    void Brake(float torque) {
        for (auto* w : {fl, fr, bl, br}) w->brakeTorque = torque;
    }
    Vector3 Position() const { return rb->position(); }
    float Heading() const {  // degrees, -180 to 180, positive to the right
        Vector3 f = rb->transform().forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
};

}  // namespace

TEST(Wheels, CarRestsOnItsSprings) {
    Car car;
    for (auto* w : {car.fl, car.fr, car.bl, car.br}) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->rpm(), 0, 1);
        Vector3 p;
        Quaternion q;
        w->GetWorldPose(p, q);
        EXPECT_NEAR(p.y, 0.35f, 0.01f);  // the hub one radius above the floor
    }
    EXPECT_NEAR(car.rb->velocity().Magnitude(), 0, 0.01f);
    EXPECT_NEAR(car.Heading(), 0, 0.1f);
    // 2450 N a wheel on 35000 N/m, from a rest point 0.1 m down the travel: 0.17 m compressed.
    EXPECT_NEAR(car.Position().y, 0.38f, 0.01f);
}

TEST(Wheels, MotorTorqueDrivesForward) {
    Car car;
    car.Drive(200);
    car.Seconds(3);
    Vector3 p = car.Position();
    // Two wheels of 571 N on a tonne: about 1.1 m/s² less rolling resistance.
    EXPECT_GT(p.z, 3.5f);
    EXPECT_LT(p.z, 6);
    EXPECT_NEAR(p.x, 0, 0.05f);
    EXPECT_NEAR(car.Heading(), 0, 0.5f);
    float speed = car.rb->velocity().z;
    EXPECT_GT(speed, 2.5f);
    // The wheels roll with the car.
    EXPECT_NEAR(car.bl->rpm() * 2 * 3.14159f * 0.35f / 60, speed, 0.05f);
    // Backwards.
    car.Drive(-400);
    car.Seconds(5);
    EXPECT_LT(car.rb->velocity().z, -1);
    EXPECT_LT(car.bl->rpm(), 0);
}

TEST(Wheels, SteeringTurnsTheCar) {
    for (float angle : {30.0f, -30.0f}) {
        SCOPED_TRACE(angle);
        Car car;
        car.Drive(300);
        car.Steer(angle);
        car.Seconds(4);
        float side = angle > 0 ? 1 : -1;
        EXPECT_GT(car.Heading() * side, 20);
        EXPECT_GT(car.Position().x * side, 0.5f);
        // The wheels show the steering.
        Vector3 p;
        Quaternion q;
        car.fl->GetWorldPose(p, q);
        Vector3 axle = q * Vector3::Right();  // the spin turns the rest
        EXPECT_NEAR(std::atan2(-axle.z, axle.x) * 57.29578f, car.Heading() + angle, 1);
        // It does not slide off sideways: the body moves along its nose.
        Vector3 v = car.rb->velocity();
        Vector3 right = car.rb->transform().right();
        EXPECT_LT(std::fabs(Vector3::Dot(v, right)), 0.3f * v.Magnitude());
    }
}

TEST(Wheels, BrakeTorqueStopsTheCar) {
    Car car;
    car.Drive(400);
    car.Seconds(3);
    ASSERT_GT(car.rb->velocity().z, 3);
    car.Drive(0);
    car.Brake(2200);
    car.Seconds(1.5f);
    EXPECT_NEAR(car.rb->velocity().Magnitude(), 0, 0.05f);
    float z = car.Position().z;
    // Held: a motor weaker than the brakes does not move it.
    car.Drive(200);
    car.Seconds(2);
    EXPECT_NEAR(car.Position().z, z, 0.02f);
    EXPECT_NEAR(car.bl->rpm(), 0, 1);
}

TEST(Wheels, AWheelWithoutARigidBodyDoesNothing) {
    PhysicsScene w;
    w.Box("Suelo", {0, -0.5f, 0}, {10, 1, 10});
    auto* wheel = w.At("Rueda", {0, 0.3f, 0})->AddComponent<WheelCollider>();
    wheel->motorTorque = 100;
    w.Steps(10);
    EXPECT_FALSE(wheel->isGrounded());
    EXPECT_EQ(wheel->rpm(), 0);
    EXPECT_TRUE(w.e.log().Contains(
        "WheelCollider on 'Rueda': a wheel needs a rigid body on its object or an ancestor; it does nothing"));
}
