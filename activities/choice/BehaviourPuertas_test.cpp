/*
 * Checks how a door eases between its closed and open yaw. Most of the tests call the trigger
 * hooks directly and step frames, so the turning is checked apart from collision detection; the
 * last one moves a body through a real trigger area. Build runs one frame, so the closed and open
 * angles are fixed from the leaf's yaw at that moment.
 */
#include "activities/choice/BehaviourPuertas.h"

#include <cmath>

#include "engine/math/Numbers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

class DoorTest : public aula::testing::ShellFixture {
protected:
    Object* leaf = nullptr;
    BehaviourPuertas* door = nullptr;

    void Build(float closedYaw, float velrotation = 2) {
        leaf = Make("Hoja");
        leaf->transform.SetEulerAngles({0, closedYaw, 0});
        door = Make("Umbral")->AddComponent<BehaviourPuertas>();
        door->Door = leaf;
        // The field starts at 0, which would make the blend factor 0 and leave the door still for
        // ever.
        door->velrotation = velrotation;
        Frames(1);
    }
    float Yaw() const { return leaf->transform.eulerAngles().y; }
    // Runs frames until the door's yaw stays put (or gives up).
    void Settle() {
        // At 60 frames a second and a velrotation of 2, each frame leaves 29/30 of the way, so
        // after 2000 frames nothing measurable remains.
        for (int k = 0; k < 2000; ++k) Frames(1);
    }
    void ExpectFinite() const {
        Vector3 e = leaf->transform.eulerAngles();
        EXPECT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z));
    }
};

TEST_F(DoorTest, TakesTheClosedAndOpenAnglesBeforeTheFirstFrame) {
    Build(30);
    EXPECT_EQ(door->startAngle, Vector3(0, 30, 0));
    EXPECT_EQ(door->openAngle, Vector3(0, 110, 0));
    EXPECT_EQ(door->OpenAngleAmount, 80);
    EXPECT_NEAR(Yaw(), 30, 1e-3) << "nothing inside: it stays closed";
}

TEST_F(DoorTest, EasesAThirtiethOfTheRemainingWayEachFrameAtTwoAndSixtyFramesASecond) {
    Build(0);
    Collider* rider = Make("Ciclista")->AddComponent<BoxCollider>();
    door->OnTriggerEnter(*rider);
    EXPECT_TRUE(door->stateCollision);
    // The blend factor is 2 / 60 = 1/30. From 80 degrees the first frame turns 2.667, leaving
    // 77.333, and the second turns 2.578, so the steps shrink as the door nears its target.
    float remaining = 80;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        float before = Yaw();
        Frames(1);
        EXPECT_NEAR(Yaw() - before, remaining / 30, 2e-3);
        remaining -= remaining / 30;
    }
}

TEST_F(DoorTest, ADoorClosedAtZeroOpensAndClosesWithoutNotANumber) {
    Build(0);
    Collider* rider = Make("Ciclista")->AddComponent<BoxCollider>();
    door->OnTriggerEnter(*rider);
    // The first frame of opening blends from the zero vector and the first of closing blends
    // towards it; these are the steps where normalising a zero length would give not-a-number.
    Frames(1);
    ExpectFinite();
    Settle();
    EXPECT_NEAR(Yaw(), 80, 1e-2);
    door->OnTriggerExit(*rider);
    EXPECT_FALSE(door->stateCollision);
    Frames(1);
    ExpectFinite();
    Settle();
    ExpectFinite();
    EXPECT_NEAR(Yaw(), 0, 1e-2);
}

TEST_F(DoorTest, AnOpenAngleAtOrPastAWholeTurnIsReachedTheShortWayAndLeftTheSameWay) {
    for (float closed : {280.0f, 300.0f, 350.0f}) {
        SCOPED_TRACE(closed);
        // A fresh scene for each yaw, so the door of the previous round is gone.
        engine.NewScene("Test", 0);
        scene = engine.scene();
        Build(closed);
        Collider* rider = Make("Ciclista")->AddComponent<BoxCollider>();
        door->OnTriggerEnter(*rider);
        float previous = closed;
        for (int k = 0; k < 30; ++k) {
            Frames(1);
            // Adding 720 keeps the value positive before fmod. Passing from 359 to 1 gives 2,
            // while a step back of 1 gives 359 and fails the limit of 10; the largest proper step
            // is 80 / 30 = 2.67.
            float turned = std::fmod(Yaw() - previous + 720, 360.0f);
            EXPECT_LT(turned, 10) << "it turns forwards by a little each frame, never the long way round";
            previous = Yaw();
        }
        Settle();
        EXPECT_NEAR(DeltaAngle(Yaw(), closed + 80), 0, 1e-2) << "it arrives";
        float opened = Yaw();
        Frames(10);
        EXPECT_NEAR(DeltaAngle(Yaw(), opened), 0, 1e-3) << "and stays";
        door->OnTriggerExit(*rider);
        Settle();
        EXPECT_NEAR(Yaw(), closed, 1e-2);
    }
}

TEST_F(DoorTest, TheFirstColliderToLeaveClosesTheDoor) {
    Build(0);
    Collider* a = Make("A")->AddComponent<BoxCollider>();
    Collider* b = Make("B")->AddComponent<BoxCollider>();
    door->OnTriggerEnter(*a);
    door->OnTriggerEnter(*b);
    door->OnTriggerExit(*a);
    EXPECT_FALSE(door->stateCollision);
}

TEST_F(DoorTest, OpensWhenABodyEntersItsTriggerThroughThePhysics) {
    Build(0, 6);
    Object* umbral = &door->gameObject();
    auto* area = umbral->AddComponent<BoxCollider>();
    area->isTrigger = true;
    area->size = {2, 2, 2};
    Object* rider = Make("Ciclista");
    rider->transform.SetPosition({0, 0, -5});
    rider->AddComponent<BoxCollider>();
    auto* body = rider->AddComponent<Rigidbody>();
    body->useGravity = false;
    // Kinematic and without gravity, the body stays where the test puts it, so only the
    // SetPosition calls take it in and out of the area.
    body->isKinematic = true;
    Seconds(0.2);
    EXPECT_FALSE(door->stateCollision);
    rider->transform.SetPosition({0, 0, 0});
    Seconds(1.5);
    EXPECT_TRUE(door->stateCollision);
    EXPECT_GT(Yaw(), 70);
    rider->transform.SetPosition({0, 0, 8});
    Seconds(1.5);
    EXPECT_FALSE(door->stateCollision);
    EXPECT_LT(Yaw(), 10);
}

}  // namespace
