/*
 * Checks the turning of the cube group: the step size, the limits and the way back to the middle.
 * Turns are started by the game's buttons or by held keys and advance frame by frame. The frame
 * rate decides the step in whole degrees, and with it the yaw where a turn stops.
 */
#include "activities/manipulation/TransformFunctions.h"

#include "activities/manipulation/testing/CubesFixture.h"

using namespace aula;

namespace {

class TurnTest : public aula::testing::CubesFixture {
protected:
    TurnTest() { Build(); }
    void RunAt(double fps, double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number loses
        // none.
        int frames = static_cast<int>(seconds * fps + 0.5);
        for (int i = 0; i < frames; ++i) engine.Step(1.0 / fps);
    }
};

TEST_F(TurnTest, TheStepIsTheTurnSpeedTimesTheFrameTimeRoundedHalvesToEven) {
    // The halves are the telling cases: 0.05 s gives 2.5 and becomes 2, while 0.07 s gives 3.5 and
    // becomes 4.
    const std::pair<float, int> cases[] = {{0.01f, 0}, {0.05f, 2}, {0.07f, 4}, {1.0f / 60, 1}, {1.0f / 30, 2}, {0.03f, 2}};
    for (auto [dt, step] : cases) EXPECT_EQ(giro->Paso(dt), step) << dt;
    giro->turnSpeed = 100;
    EXPECT_EQ(giro->Paso(0.025f), 2);
}

TEST_F(TurnTest, ATurnWithAZeroStepDoesNotTurn) {
    game->GiroRight();
    // At 100 frames a second each step is 0.5 degrees, which rounds to 0, so the yaw never builds
    // up.
    RunAt(100, 1);
    EXPECT_EQ(Yaw(), 0);
}

TEST_F(TurnTest, TheButtonsTurnToTheLimitsAndBackToTheMiddleAtEitherFrameRate) {
    struct Case {
        double fps;
        float right, left;
    };
    // At 30 frames a second the step is 2 degrees: 44 is still below 45, so the turn ends at 46,
    // and 316 likewise goes on to 314.
    for (Case c : {Case{60, 45, 315}, Case{30, 46, 314}}) {
        SCOPED_TRACE("at " + std::to_string(c.fps) + " fps");
        game->GiroRight();
        RunAt(c.fps, 3);
        EXPECT_NEAR(Yaw(), c.right, 1e-3);
        EXPECT_TRUE(game->Rigth) << "the flag stays set; the step does nothing";
        game->GiroReset();
        RunAt(c.fps, 3);
        EXPECT_EQ(Yaw(), 0);
        // Back at 0 the middle button does nothing more: no +s and -s in one frame.
        Quaternion still = group->transform.rotation();
        RunAt(c.fps, 0.5);
        EXPECT_EQ(group->transform.rotation().y, still.y);
        EXPECT_EQ(group->transform.rotation().w, still.w);
        game->GiroLf();
        RunAt(c.fps, 3);
        EXPECT_NEAR(Yaw(), c.left, 1e-3);
        game->GiroReset();
        RunAt(c.fps, 3);
        EXPECT_EQ(Yaw(), 0);
        still = group->transform.rotation();
        RunAt(c.fps, 0.5);
        EXPECT_EQ(group->transform.rotation().y, still.y);
    }
}

TEST_F(TurnTest, ATurnRightWritesTheRotationBeforeAndAfter) {
    game->GiroRight();
    Frames(1);
    // The logged value is the quaternion's y, not degrees: a 1 degree turn gives sin(0.5°), about
    // 0.00872.
    EXPECT_EQ(LastLog().rfind("rotationtemp: 0>>Rotation Transform0.00872", 0), 0u) << LastLog();
}

TEST_F(TurnTest, TheArrowKeysMoveAndTurnAndReachingTheRightLimitClearsTheTurnFlags) {
    engine.input().HoldKey("UpArrow");
    Frames(6);
    engine.input().ReleaseKey("UpArrow");
    EXPECT_NEAR(group->transform.position().z, 1, 1e-4) << "10 units a second along its forward axis";
    game->Rigth = true;
    game->girando = true;
    size_t lines = engine.log().Lines().size();
    engine.input().HoldKey("RightArrow");
    // The key alone would turn 30 degrees in 30 frames; the set flag adds its own steps, so 45 is
    // reached.
    Frames(30);
    engine.input().ReleaseKey("RightArrow");
    game->Rigth = false;
    EXPECT_NEAR(Yaw(), 45, 1e-3);
    // Set again after the limit was reached, so that finding it cleared shows the reset sequence
    // did it later.
    game->Rigth = true;
    Seconds(0.6);
    EXPECT_FALSE(game->Rigth);
    bool said = false;
    for (size_t i = lines; i < engine.log().Lines().size(); ++i) said |= engine.log().Lines()[i].text == "Reset variables giro";
    EXPECT_TRUE(said);
}

}  // namespace
