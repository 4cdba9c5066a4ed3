// Moves through the rigid body made by frames with no physics step between them build on each
// other: the body reads back the pending target, and the last call wins.
#include "engine/physics/PhysicsFixture.h"

using namespace aula;
using namespace aula::testing;

namespace {

// Turns by one degree a frame through the body, as a wheel spun frame by frame does.
TEST_F(PhysicsFixture, MoveRotationsOfFramesWithoutAStepCompose) {
    for (int fps : {30, 60, 144, 500}) {
        SCOPED_TRACE(fps);
        Rigidbody* rb = Body(Box("Ruleta", {0, 0, 0}, {1, 1, 1}), true);
        for (int i = 0; i < 90; ++i) {
            rb->MoveRotation(rb->rotation() * Quaternion::Euler({0, 1, 0}));
            e.Step(1.0 / fps);
        }
        Steps(1);  // the last move lands
        EXPECT_NEAR(rb->transform().eulerAngles().y, 90, 1e-2f);
        s.DestroyImmediate(&rb->gameObject());
    }
}

TEST_F(PhysicsFixture, MovePositionsOfFramesWithoutAStepCompose) {
    physics.SetGravity({0, 0, 0});
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic);
        Rigidbody* rb = Body(Box("Pala", {0, 5, 0}, {1, 1, 1}), kinematic);
        for (int i = 0; i < 40; ++i) {
            rb->MovePosition(rb->position() + Vector3{0.1f, 0, 0});
            e.Step(1.0 / 200);  // a step every fourth frame
        }
        Steps(1);
        EXPECT_NEAR(rb->transform().position().x, 4, 1e-3f);
        s.DestroyImmediate(&rb->gameObject());
    }
}

TEST_F(PhysicsFixture, PendingMoveIsReadBackAndTheLastCallWins) {
    Rigidbody* rb = Body(Box("Pala", {0, 0, 0}, {1, 1, 1}), true);
    Steps(1);
    rb->MovePosition({1, 0, 0});
    rb->MovePosition({2, 0, 0});
    EXPECT_EQ(rb->position(), Vector3(2, 0, 0));           // where it is going
    EXPECT_EQ(rb->transform().position(), Vector3(0, 0, 0));  // the transform moves at the step
    Steps(1);
    EXPECT_EQ(rb->transform().position(), Vector3(2, 0, 0));

    // A teleport after a move is the later call: the move is dropped.
    rb->MovePosition({5, 0, 0});
    rb->SetPosition({-1, 0, 0});
    EXPECT_EQ(rb->position(), Vector3(-1, 0, 0));
    Steps(2);
    EXPECT_EQ(rb->transform().position(), Vector3(-1, 0, 0));

    rb->MoveRotation(Quaternion::Euler({0, 30, 0}));
    EXPECT_NEAR(rb->rotation().EulerAngles().y, 30, 1e-3f);
    rb->SetRotation(Quaternion::Euler({0, 10, 0}));
    Steps(1);
    EXPECT_NEAR(rb->transform().eulerAngles().y, 10, 1e-3f);
}

}  // namespace
