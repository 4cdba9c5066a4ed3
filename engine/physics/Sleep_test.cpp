// Bodies at rest sleep, and whatever could set them moving wakes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/PhysicsFixture.h"

using namespace aula;
using namespace aula::testing;

namespace {

bool SamePose(const Transform& t, Vector3 p, Quaternion q) {
    Vector3 a = t.position();
    Quaternion b = t.rotation();
    return a.x == p.x && a.y == p.y && a.z == p.z && b.x == q.x && b.y == q.y && b.z == q.z && b.w == q.w;
}

// A ball dropped onto a static box, left until it rests.
struct RestingBall : PhysicsScene {
    BoxCollider* suelo = Box("Suelo", {0, -0.5f, 0}, {10, 1, 10});
    SphereCollider* bola = Ball("Bola", {0, 1, 0}, 0.5f);
    Rigidbody* rb = Body(bola);
    Vector3 rest;
    RestingBall() {
        Steps(180);
        rest = bola->transform().position();
    }
};

struct Sleeping : ::testing::Test, RestingBall {};

int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

// At rest it stays exactly where it is, with no velocity, and its contact goes on as a stay
// every step.
TEST_F(Sleeping, StaysExactlyStillAndKeepsTouching) {
    EXPECT_NEAR(rest.y, 0.5f, 0.02f);
    Record(bola);
    const Quaternion turn = bola->transform().rotation();
    for (int i = 0; i < 120; ++i) {
        Steps(1);
        ASSERT_TRUE(SamePose(bola->transform(), rest, turn)) << "step " << i;
    }
    EXPECT_EQ(rb->velocity().Magnitude(), 0);
    EXPECT_EQ(rb->angularVelocity().Magnitude(), 0);
    EXPECT_EQ(Count(Take(), "Bola CollisionStay Suelo"), 120);
}

// Each of these sets the resting ball moving again.
TEST_F(Sleeping, WakesForAnythingThatMovesIt) {
    struct Case {
        const char* what;
        std::function<void(RestingBall&)> poke;
        float minMove;  // it gets at least this far from its rest within a second
    };
    const Case cases[] = {
        {"its support goes away", [](RestingBall& f) { f.suelo->SetEnabled(false); }, 1},
        {"its support is destroyed", [](RestingBall& f) { f.s.Destroy(&f.suelo->gameObject()); }, 1},
        {"its support moves down", [](RestingBall& f) { f.suelo->transform().SetPosition({0, -1.5f, 0}); }, 0.9f},
        {"its support shrinks away", [](RestingBall& f) { f.suelo->size = {0.1f, 1, 0.1f}, f.suelo->center = {3, 0, 0}; }, 1},
        {"a force", [](RestingBall& f) { f.rb->AddForce({0, 500, 0}); }, 0.5f},
        {"an impulse sideways", [](RestingBall& f) { f.rb->AddForce({2, 0, 0}, ForceMode::Impulse); }, 1},
        {"a velocity set", [](RestingBall& f) { f.rb->SetVelocity({0, 4, 0}); }, 0.5f},
        {"a spin set", [](RestingBall& f) { f.rb->SetAngularVelocity({0, 0, -10}); }, 1},
        // Put up in the air, it falls back (rest is where it was put).
        {"its pose written", [](RestingBall& f) { f.bola->transform().SetPosition(f.rest = {0, 3, 0}); }, 2},
        {"a move", [](RestingBall& f) { f.rb->MovePosition(f.rest = {0, 3, 0}); }, 2},
        {"its collider grows", [](RestingBall& f) { f.bola->radius = 1; }, 0.4f},
        {"the gravity turns", [](RestingBall& f) { f.physics.SetGravity({5, -9.81f, 0}); }, 1},
        {"gravity off, then pushed",
         [](RestingBall& f) { f.rb->useGravity = false, f.rb->AddForce({0, 1, 0}, ForceMode::VelocityChange); }, 0.9f},
        {"a ball dropped on it from one side",
         [](RestingBall& f) {
             f.Body(f.Ball("Otra", {0.6f, 2, 0}, 0.5f));
         },
         0.1f},
        {"a kinematic box pushed into it",
         [](RestingBall& f) {
             Rigidbody* pusher = f.Body(f.Box("Empuje", {-2, 0.5f, 0}, {1, 1, 1}), /*kinematic=*/true);
             f.Steps(1);
             pusher->MovePosition({-0.6f, 0.5f, 0});
         },
         0.05f},
    };
    for (const Case& c : cases) {
        RestingBall f;
        c.poke(f);
        float farthest = 0;
        for (int i = 0; i < 60; ++i) {
            f.Steps(1);
            farthest = std::max(farthest, Vector3::Distance(f.bola->transform().position(), f.rest));
        }
        EXPECT_GE(farthest, c.minMove) << c.what;
    }
}

// Setting the velocity it has (as a controller standing still does every step) leaves it asleep.
TEST_F(Sleeping, HoldingItsVelocityLeavesItStill) {
    const Quaternion turn = bola->transform().rotation();
    for (int i = 0; i < 60; ++i) {
        rb->SetVelocity({0, rb->velocity().y, 0});
        Steps(1);
    }
    EXPECT_TRUE(SamePose(bola->transform(), rest, turn));
}

// A trigger over a sleeping ball: stays every step while both rest, an exit when the trigger is
// moved off it by code, an enter when it comes back.
TEST_F(Sleeping, ATriggerSeesASleepingBallComeAndGo) {
    BoxCollider* zona = Box("Zona", {0, 0.5f, 0}, {2, 2, 2}, /*trigger=*/true);
    Record(zona);
    Steps(30);
    std::vector<std::string> seen = Take();
    EXPECT_EQ(Count(seen, "Zona TriggerEnter Bola"), 1);
    EXPECT_EQ(Count(seen, "Zona TriggerStay Bola"), 30);
    zona->transform().SetPosition({5, 0.5f, 0});
    Steps(10);
    seen = Take();
    EXPECT_EQ(Count(seen, "Zona TriggerExit Bola"), 1);
    EXPECT_EQ(Count(seen, "Zona TriggerStay Bola"), 0);
    zona->transform().SetPosition({0, 0.5f, 0});
    Steps(10);
    seen = Take();
    EXPECT_EQ(Count(seen, "Zona TriggerEnter Bola"), 1);
    EXPECT_EQ(Count(seen, "Zona TriggerStay Bola"), 10);
    // The ball moved off by code, asleep or not, leaves it too.
    bola->transform().SetPosition({0, 0.5f, 4});
    Steps(2);
    EXPECT_EQ(Count(Take(), "Zona TriggerExit Bola"), 1);
}
