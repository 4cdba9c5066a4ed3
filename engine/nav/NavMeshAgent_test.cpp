/*
 * Drives a NavMeshAgent through whole engine frames and checks where its object stands, what
 * distance it reports and when its path is pending. SetDestination only stores the target, so the
 * tests run at least one frame before they expect movement or a new distance. Patrol adds a
 * behaviour that steers by the agent's reports, and the last test gets the agent from scene text.
 */
#include "engine/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"

using namespace aula;

namespace {

// The members are built in the order they stand, which must stay: the scene needs the engine, the
// object the scene and the agent the object. Fifty frames make one second of game time.
struct Walk : ::testing::Test {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    Object* o = s.CreateObject("Enemigo");
    NavMeshAgent* agent = o->AddComponent<NavMeshAgent>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Step(1.0 / 50);
    }
};

TEST_F(Walk, APathIsPendingUntilItsNextFrameThenItWalksStraightAcrossTheGround) {
    o->transform.SetPosition({0, 2, 0});
    agent->autoBraking = false;
    agent->speed = 5;
    // The ground offset (3, 4) is 5 long and the target's height 7 does not count. One frame
    // covers 5 * 0.02 = 0.1 along (0.6, 0.8), which gives (0.06, 0.08).
    agent->SetDestination({3, 7, 4});
    EXPECT_TRUE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), 0);
    Frames(1);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), 4.9f, 1e-4);  // 5 on the ground, less one frame's 0.1
    Vector3 p = o->transform.position();
    EXPECT_NEAR(p.x, 0.06f, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-6);  // its height stays
    EXPECT_NEAR(p.z, 0.08f, 1e-4);
    EXPECT_NEAR(agent->velocity().Magnitude(), 5, 1e-3);
    Frames(49);
    EXPECT_NEAR(o->transform.position().x, 3, 1e-4);
    EXPECT_NEAR(o->transform.position().z, 4, 1e-4);
    EXPECT_NEAR(agent->remainingDistance(), 0, 1e-4);
    // The frame that arrives still reports the speed of its own step; only the next one finds
    // nothing left to travel and leaves the velocity at zero.
    Frames(1);
    EXPECT_EQ(agent->velocity(), Vector3::Zero());  // never past it
}

TEST_F(Walk, StopsShortByTheStoppingDistanceAndBrakesOnlyWhenAutoBraking) {
    struct Case {
        bool braking;
        int framesToRest;  // 8 units at 4 a second, 2 short of 10
    } cases[] = {{false, 100}, {true, 113}};  // braking from 4 at 8 takes 0.25 s more
    for (auto [braking, framesToRest] : cases) {
        SCOPED_TRACE(braking);
        o->transform.SetPosition({0, 0, 0});
        agent->speed = 4;
        agent->stoppingDistance = 2;
        agent->autoBraking = braking;
        agent->SetDestination({10, 0, 0});
        int frames = 0;
        do {
            Frames(1);
            // The cap ends the loop should the agent never arrive; the frame count below then
            // fails the test.
            ++frames;
        } while (o->transform.position().x < 8 - 1e-4f && frames < 500);
        // Without braking each frame covers 0.08, so 8 units take exactly 100. Braking starts 4 *
        // 4 / (2 * 8) = 1 unit before the stop; 2.25 s are 112.5 frames, and the slack covers the
        // speed being set once a frame.
        EXPECT_NEAR(frames, framesToRest, braking ? 3 : 0);
        // The distance runs to the destination, not to the stopping point, so the 2 units stay on
        // it at rest.
        EXPECT_NEAR(agent->remainingDistance(), 2, 1e-3);
        Frames(5);
        EXPECT_NEAR(o->transform.position().x, 8, 1e-4);
    }
}

// Sends its agent on to the next of its points whenever it is close to the last one.
struct Patrol : Behaviour {
    std::vector<Vector3> points;
    int next = 0;
    std::vector<int> sent;
    NavMeshAgent* agent = nullptr;
    void Start() override {
        agent = GetComponent<NavMeshAgent>();
        agent->autoBraking = false;
        GoToNext();
    }
    void GoToNext() {
        // Also keeps the modulo below from dividing by zero.
        if (points.empty()) return;
        agent->SetDestination(points[static_cast<size_t>(next)]);
        sent.push_back(next);
        next = (next + 1) % static_cast<int>(points.size());
    }
    void Update() override {
        // While a path is pending the distance is still the old one, 0 at the start, and would
        // pass for an arrival.
        if (!agent->pathPending() && agent->remainingDistance() < 0.5f) GoToNext();
    }
};

TEST_F(Walk, APatrolOverTwoPointsGoesBackAndForth) {
    auto* patrol = o->AddComponent<Patrol>();  // its frame hook before or after the agent's alike
    patrol->points = {{4, 0, 0}, {0, 0, 0}};
    agent->speed = 2;
    Frames(1);
    EXPECT_EQ(patrol->sent, std::vector<int>{0});  // the pending path is not taken for an arrival
    Frames(200);  // 4 s: sent back half a unit before the first point, on again half a unit before the second
    EXPECT_EQ(patrol->sent, (std::vector<int>{0, 1, 0}));
    // The way out to 3.5 takes about 1.75 s and the way back to 0.5 another 1.5 s, so the rest of
    // the 4 s brings it near x = 2.
    EXPECT_GT(o->transform.position().x, 1);
    agent->SetEnabled(false);
    // The patrol stays enabled, but it only sets destinations; the agent's own Update is what
    // moves the object.
    Vector3 held = o->transform.position();
    Frames(50);
    EXPECT_EQ(o->transform.position(), held);
}

TEST_F(Walk, ADestinationThatIsNotANumberLeavesItStanding) {
    o->transform.SetPosition({1, 0, 1});
    agent->SetDestination({NAN, 0, 0});
    Frames(5);
    EXPECT_EQ(o->transform.position(), (Vector3{1, 0, 1}));
    EXPECT_EQ(agent->velocity(), Vector3::Zero());
    // The distance became NaN along with the destination, so the zero below shows that ResetPath
    // clears it.
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0);
}

TEST(NavMeshAgentFile, ASceneSetsItsFieldsAndADestination) {
    Engine e(Registry::Builtin());
    FileError error;
    auto s = LoadSceneText(e, R"({"aula": 1, "objects": [{"name": "Enemigo", "components": [
        {"type": "NavMeshAgent", "fields": {"speed": 2, "stoppingDistance": 0.5, "autoBraking": false,
                                            "destination": [1, 0, 2]}}]}]})",
                           "nav.json", -1, error);
    ASSERT_NE(s, nullptr) << error.Message();
    auto* agent = s->FindPath("Enemigo")->GetComponent<NavMeshAgent>();
    EXPECT_EQ(agent->speed, 2);
    EXPECT_EQ(agent->stoppingDistance, 0.5f);
    EXPECT_FALSE(agent->autoBraking);
    EXPECT_EQ(agent->destination(), (Vector3{1, 0, 2}));
    // The scene's destination goes through the SetDestination property setter, so loading leaves a
    // path pending just as a call does.
    EXPECT_TRUE(agent->pathPending());
}

}  // namespace
