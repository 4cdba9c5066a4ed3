#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/PhysicsFixture.h"

using namespace aula;
using namespace aula::testing;
using Lines = std::vector<std::string>;

namespace {

int Count(const Lines& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

// A ball dropped from 3 m onto a static box: one enter on each side, with the contact on the
// box's top, normals pointing at the receiver, and the speed of the fall.
TEST_F(PhysicsFixture, FallingBallLandsOnAStaticBox) {
    BoxCollider* suelo = Box("Suelo", {0, -0.5f, 0}, {10, 1, 10});
    SphereCollider* bola = Ball("Bola", {0, 3, 0}, 0.5f);
    Rigidbody* rb = Body(bola);
    HookRecorder* onBall = Record(bola);
    HookRecorder* onGround = Record(suelo);
    Steps(100);
    Lines all = Take();
    EXPECT_EQ(Count(all, "Bola CollisionEnter Suelo"), 1);
    EXPECT_EQ(Count(all, "Suelo CollisionEnter Bola"), 1);
    EXPECT_EQ(Count(all, "Bola CollisionExit Suelo"), 0);
    EXPECT_GT(Count(all, "Bola CollisionStay Suelo"), 30);  // it rests there
    EXPECT_NEAR(bola->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().Magnitude(), 0, 0.05f);

    const Collision& ball = onBall->collisions.front();  // the enter
    EXPECT_EQ(ball.collider, suelo);
    EXPECT_EQ(ball.gameObject, &suelo->gameObject());
    EXPECT_EQ(ball.rigidbody, nullptr);
    ASSERT_FALSE(ball.contacts.empty());
    for (const ContactPoint& p : ball.contacts) {
        // Between the two surfaces: at 7 m/s the ball sinks in a little within one step.
        EXPECT_NEAR(p.point.x, 0, 1e-3f);
        EXPECT_NEAR(p.point.z, 0, 1e-3f);
        EXPECT_NEAR(p.point.y, p.separation * 0.5f, 1e-3f);
        EXPECT_GT(p.separation, -0.2f);
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);
        EXPECT_EQ(p.thisCollider, bola);
        EXPECT_EQ(p.otherCollider, suelo);
    }
    // Falling 2.5 m gives 7 m/s; seen from the ball, the ground comes up at it.
    EXPECT_NEAR(ball.relativeVelocity.y, 7.0f, 0.3f);

    const Collision& ground = onGround->collisions.front();
    EXPECT_EQ(ground.collider, bola);
    EXPECT_EQ(ground.rigidbody, rb);
    ASSERT_FALSE(ground.contacts.empty());
    EXPECT_NEAR(ground.contacts[0].normal.y, -1, 1e-3f);
    EXPECT_EQ(ground.contacts[0].thisCollider, suelo);
    EXPECT_NEAR(ground.relativeVelocity.y, -7.0f, 0.3f);

    // Lifted off: one exit each, without contacts.
    bola->transform().SetPosition({0, 5, 0});
    Steps(1);
    all = Take();
    EXPECT_EQ(Count(all, "Bola CollisionExit Suelo"), 1);
    EXPECT_EQ(Count(all, "Suelo CollisionExit Bola"), 1);
    EXPECT_TRUE(onBall->collisions.back().contacts.empty());
}

// Each handler gets the collision as it stood before the first hook: one that changes its copy
// and takes the other side's body out of the world changes nothing for the next.
TEST_F(PhysicsFixture, EveryHandlerIsHandedTheCollisionAsItWasBeforeAnyHook) {
    struct Spoiler : Behaviour, PhysicsHandler {
        Rigidbody* body = nullptr;
        void OnCollisionEnter(Collision& c) override {
            c.contacts.clear();
            c.rigidbody = nullptr;
            body->SetEnabled(false);
        }
    };
    BoxCollider* suelo = Box("Suelo", {0, -0.5f, 0}, {10, 1, 10});
    SphereCollider* bola = Ball("Bola", {0, 3, 0}, 0.5f);
    Rigidbody* rb = Body(bola);
    suelo->gameObject().AddComponent<Spoiler>()->body = rb;
    HookRecorder* after = Record(suelo);
    Steps(100);
    ASSERT_EQ(Count(Take(), "Suelo CollisionEnter Bola"), 1);
    const Collision& seen = after->collisions.front();
    EXPECT_EQ(seen.rigidbody, rb);
    EXPECT_FALSE(seen.contacts.empty());
    EXPECT_NEAR(seen.relativeVelocity.y, -7.0f, 0.3f);
}

// Collisions need a dynamic body: a kinematic body resting in a static box hears nothing.
TEST_F(PhysicsFixture, KinematicAgainstStaticMakesNoCollision) {
    Record(Box("Suelo", {0, -0.5f, 0}, {10, 1, 10}));
    Record(Body(Ball("Bola", {0, 0.4f, 0}), true));
    Steps(5);
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(PhysicsFixture, ForceModes) {
    // mass 2, one step of 0.02 s, no gravity: the velocity each mode gives to a push of 10.
    struct Case {
        ForceMode mode;
        float expected;
    } cases[] = {{ForceMode::Force, 0.1f},
                 {ForceMode::Acceleration, 0.2f},
                 {ForceMode::Impulse, 5},
                 {ForceMode::VelocityChange, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = Body(Ball("Bola", {0, 0, 0}), false, false);
        rb->mass = 2;
        Steps(1);
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(rb->velocity().x, 0, 1e-6f);  // applied in the next step
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);
        // Kinematic bodies ignore forces.
        rb->isKinematic = true;
        rb->AddForce({10, 0, 0}, c.mode);
        Vector3 before = rb->position();
        Steps(1);
        EXPECT_EQ(rb->position(), before);
        s.DestroyImmediate(&rb->gameObject());
    }
}

TEST_F(PhysicsFixture, GravityVelocityAndConstraints) {
    Rigidbody* rb = Body(Ball("Bola", {0, 10, 0}));
    physics.SetGravity({0, 0, 0});
    EXPECT_EQ(physics.gravity(), Vector3(0, 0, 0));
    Steps(10);
    EXPECT_EQ(rb->position(), Vector3(0, 10, 0));
    rb->SetVelocity({1, 2, 3});
    EXPECT_EQ(rb->velocity(), Vector3(1, 2, 3));
    rb->freezePositionY = true;
    Steps(50);  // one second
    EXPECT_NEAR(rb->position().x, 1, 1e-3f);
    EXPECT_NEAR(rb->position().y, 10, 1e-6f);
    EXPECT_NEAR(rb->position().z, 3, 1e-3f);
    // Gravity back on, without useGravity: still no fall.
    physics.SetGravity({0, -9.81f, 0});
    rb->freezePositionY = false;
    rb->useGravity = false;
    rb->SetVelocity({});
    Steps(10);
    EXPECT_NEAR(rb->position().y, 10, 1e-6f);
    rb->useGravity = true;
    Steps(50);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
}

// A kinematic body swept with MovePosition pushes a dynamic box out of its way.
TEST_F(PhysicsFixture, KinematicMovePositionPushes) {
    physics.SetGravity({0, 0, 0});
    Rigidbody* pala = Body(Box("Pala", {-2, 0, 0}, {1, 1, 1}), true);
    Rigidbody* caja = Body(Box("Caja", {0, 0, 0}, {1, 1, 1}));
    Record(caja);
    for (int i = 1; i <= 50; ++i) {
        pala->MovePosition({-2 + i * 0.05f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pala->position().x, 0.5f, 1e-4f);
    EXPECT_GT(caja->position().x, 1.0f);
    EXPECT_GT(caja->velocity().x, 0.5f);
    EXPECT_EQ(Count(Take(), "Caja CollisionEnter Pala"), 1);
}

// Moving a transform by hand teleports its body; the body then moves on from there.
TEST_F(PhysicsFixture, TransformChangesReachTheBody) {
    physics.SetGravity({0, 0, 0});
    Rigidbody* rb = Body(Ball("Bola", {0, 0, 0}));
    rb->SetVelocity({1, 0, 0});
    Steps(5);
    EXPECT_NEAR(rb->position().x, 0.1f, 1e-4f);
    rb->transform().SetPosition({10, 0, 0});
    Steps(5);
    EXPECT_NEAR(rb->position().x, 10.1f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
}
