// The patrolling enemy and the health bar it damages.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "scene_fx/Enemy.h"
#include "scene_fx/HealthBarScript.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

// Build fills the four pointers, so each test calls it before reading them.
class EnemyTest : public aula::testing::ShellFixture {
protected:
    Enemy* enemy = nullptr;
    NavMeshAgent* agent = nullptr;
    HealthBarScript* bar = nullptr;
    Image* image = nullptr;

    // Makes a bar at 100 of 100 and an enemy that takes 30 per contact, with one object for each
    // waypoint. No frame runs here, so a test can still remove parts before Start sees them.
    void Build(const std::vector<Vector3>& waypoints) {
        Object* barObject = Make("Vida");
        image = barObject->AddComponent<Image>();
        bar = barObject->AddComponent<HealthBarScript>();
        bar->maxHealth = 100;
        bar->health = 100;
        Object* o = Make("Enemigo");
        agent = o->AddComponent<NavMeshAgent>();
        agent->speed = 2;
        o->AddComponent<BoxCollider>()->isTrigger = true;
        // The visitors below get a collider but no Rigidbody, so the enemy is the side that
        // carries one.
        o->AddComponent<Rigidbody>()->isKinematic = true;
        enemy = o->AddComponent<Enemy>();
        enemy->vida = 30;
        enemy->_healthBarScript = bar;
        for (size_t i = 0; i < waypoints.size(); ++i) {
            Object* p = Make("Punto" + std::to_string(i));
            p->transform.SetPosition(waypoints[i]);
            enemy->points.push_back(p);
        }
    }
};

TEST_F(EnemyTest, PatrolsItsWaypointsInOrderOverAndOverTakingTheNextUnderHalfAUnitAway) {
    Build({{4, 0, 0}, {4, 0, 4}});
    Frames(1);
    EXPECT_FALSE(agent->autoBraking) << "no slowing down near a waypoint";
    EXPECT_TRUE(agent->destination() == Vector3(4, 0, 0));
    // Start has already sent the agent to waypoint 0 and moved the index on, so 1 is the next
    // target, not the current one.
    EXPECT_EQ(enemy->destPoint, 1);
    // 2 units a second: 3.5 units away after 0.25 s of walking, the next waypoint once under 0.5.
    while (enemy->destPoint == 1) {
        Frames(1);
        // Ends the test if the waypoint is never reached, instead of looping forever.
        ASSERT_LT(engine.time().time, 5);
    }
    EXPECT_LT(agent->remainingDistance(), 0.5f);
    // One frame covers 2/60 = 0.0333 units, so the first distance under 0.5 is at least 0.4667;
    // the last term allows for rounding.
    EXPECT_GE(agent->remainingDistance(), 0.5f - 2.0f / 60 - 1e-4f) << "taken in the first frame under 0.5";
    EXPECT_TRUE(agent->destination() == Vector3(4, 0, 4));
    EXPECT_EQ(enemy->destPoint, 0) << "back to the first after the last";
    while (enemy->destPoint == 0) {
        Frames(1);
        ASSERT_LT(engine.time().time, 10);
    }
    EXPECT_TRUE(agent->destination() == Vector3(4, 0, 0));
}

TEST_F(EnemyTest, OneWaypointKeepsBeingSentThereAndNoneStandsStill) {
    Build({{1, 0, 0}});
    Seconds(2);
    EXPECT_TRUE(agent->destination() == Vector3(1, 0, 0));
    // (0 + 1) % 1 is 0, so the index never leaves the only waypoint.
    EXPECT_EQ(enemy->destPoint, 0);
    EXPECT_LT((enemy->transform().position() - Vector3(1, 0, 0)).Magnitude(), 0.01f);

    engine.NewScene("Sin puntos", 0);
    // The fixture's scene pointer must follow the new scene before Build runs again and replaces
    // the four pointers.
    scene = engine.scene();
    Build({});
    Seconds(1);
    // With no waypoints GotoNextPoint returns before SetDestination, so the agent is never given a
    // path.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(enemy->transform().position() == Vector3(0, 0, 0));
}

TEST_F(EnemyTest, EveryColliderEnteringItsTriggerTakesVidaOffTheHealth) {
    Build({});
    Frames(1);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    // The health goes 70, 40, 10, -20: the enemy does not stop at zero, only the bar's fill does.
    for (int contact = 1; contact <= 4; ++contact) {
        Object* visitor = Make("Visitante" + std::to_string(contact));
        visitor->transform.SetPosition({0, 0, 0});
        visitor->AddComponent<SphereCollider>()->radius = 0.2f;
        Frames(2);
        EXPECT_FLOAT_EQ(bar->health, 100 - 30.0f * contact);
        // Removing the visitor leaves the next one to make a fresh entry, so each pass counts a
        // single contact.
        scene->Destroy(visitor);
    }
    EXPECT_FLOAT_EQ(bar->health, -20);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0) << "health below 0 gives an empty bar";
}

TEST_F(EnemyTest, HealthBarFillIsHealthOverMaximumClampedAndEmptyWithoutAMaximum) {
    struct Case {
        float health, maxHealth, fill;
    };
    const Case cases[] = {{50, 100, 0.5f}, {100, 100, 1}, {150, 100, 1}, {-5, 100, 0},
                          {10, 0, 0},      {10, -5, 0},   {0, 0, 0}};
    Build({});
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + " of " + std::to_string(c.maxHealth));
        bar->health = c.health;
        bar->maxHealth = c.maxHealth;
        // The fill is written in HealthBarScript::Update, so a changed health shows only after a
        // frame.
        Frames(1);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.fill);
    }
}

TEST_F(EnemyTest, MissingPartsAreToldOnceAndNothingElseHappens) {
    Build({{3, 0, 0}});
    enemy->_healthBarScript.Reset();
    // The agent goes before the first frame, so Start finds none and GotoNextPoint warns from
    // there; Update then skips the call.
    scene->DestroyImmediate(agent);
    Object* bare = Make("Barra");
    bare->AddComponent<HealthBarScript>();
    Frames(3);
    Object* visitor = Make("Visitante");
    visitor->AddComponent<SphereCollider>()->radius = 0.2f;
    Frames(2);
    // Five frames pass, but the bar without an image still counts once, because its warning is a
    // OnceWarning.
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), 3u) << "no agent, no image, no health bar";
    EXPECT_EQ(engine.log().Count(LogLevel::Error), 0u);
}

}  // namespace
