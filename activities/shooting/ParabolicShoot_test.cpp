// The target-shooting reader: attempts, the kick and the thrust, judging, lock and reset, the
// stored count, and the step after the sixth launch.
#include <gtest/gtest.h>

#include "activities/shooting/testing/ShootingFixture.h"
#include "engine/core/Scene.h"
#include "shell/Desempeño.h"

using namespace aula;
using aula::testing::ShootingFixture;
using aula::testing::ParabolicShoot;
using aula::testing::Raycast;

namespace {

// Worked by hand: x is 0 / 3, z is 12 / 3 = 4, and y is 6 / 3 plus half of 9.81 times 3, so 2 +
// 14.715 = 16.715. The gravity passed in is positive, and its share is added to the upward speed.
TEST(Ballistics, TheThrustIsTheExactArcToTheAimPoint) {
    Vector3 v = ParabolicShoot::RequiredVelocity({0, 6, 12}, 3, 9.81f);
    EXPECT_NEAR(v.x, 0, 1e-5);
    EXPECT_NEAR(v.y, 16.715, 1e-4);
    EXPECT_NEAR(v.z, 4, 1e-5);
    // Under gravity g the arc passes through d at time t.
    for (Vector3 d : {Vector3{0, 6, 12}, Vector3{-3, 1, 13}, Vector3{2, -1, 8}}) {
        for (float t : {1.0f, 3.0f}) {
            Vector3 u = ParabolicShoot::RequiredVelocity(d, t, 9.81f);
            Vector3 at = u * t + Vector3{0, -0.5f * 9.81f * t * t, 0};
            EXPECT_NEAR(Vector3::Distance(at, d), 0, 1e-4);
        }
    }
}

using Shooting = ShootingFixture;

TEST_F(Shooting, TheAnswerTableNamesOneRightTargetPerAttempt) {
    // The index is the attempt and the value is the target holding the right word, so attempt 3
    // expects target 2. Checking all three validators also shows that the previous attempt's flag
    // is cleared.
    const int right[] = {2, 1, 0, 2, 1, 2};
    for (int attempt = 0; attempt < 6; ++attempt) {
        ball->intentos = attempt;
        ball->AnswerTrue();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Validator(i)._True, i == right[attempt]) << "attempt " << attempt;
    }
    // Target 2 stays right because it was attempt 5's answer, the last one the loop applied; 6 has
    // no row in the table.
    ball->intentos = 6;
    ball->AnswerTrue();  // past the table: nothing changes
    EXPECT_TRUE(Validator(2)._True);
}

TEST_F(Shooting, AtStartTheBallIsReadyAndTheThirdTargetRight) {
    EXPECT_TRUE(OnLauncher());
    EXPECT_TRUE(Validator(2)._True);
    EXPECT_FALSE(Validator(0)._True);
    EXPECT_EQ(ball->intentos, 0);
    EXPECT_FALSE(ballObject->GetComponent<TrailRenderer>()->enabled());
    EXPECT_EQ(ball->_Light1, bien);
    EXPECT_EQ(ball->_Light2, mal);
}

TEST_F(Shooting, TheAimTintsTheAimedOpenTargetAndClearsWhenItLeaves) {
    LookAtTarget(1);
    // Raycast tints and logs SI only when Platform already holds an open target, so a second frame
    // covers the case where the first one merely stores it.
    Frames(2);
    auto colour = [&](int i) { return targets[static_cast<size_t>(i)]->GetComponent<MeshRenderer>()->material().color; };
    EXPECT_EQ(colour(1), Raycast::kAimed);
    EXPECT_EQ(aim->Platform.Get(), targets[1]);
    EXPECT_EQ(engine.log().Lines().back().text, "SI");
    LookAt({0, 10, 12});  // above the targets: nothing there
    Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(colour(i), Raycast::kIdle) << i;
    EXPECT_EQ(engine.log().Lines().back().text, "NO");
}

TEST_F(Shooting, AMissAimsThirtyUnitsAlongTheCrosshairRay) {
    LookAt({0, 10, 12});
    Frames(1);
    // The crosshair is set at half the camera's pixel size, which is (640, 360) here, so this
    // rebuilds the ray Raycast takes. The 30 units count from that ray's own origin.
    Ray ray = camera->ScreenPointToRay({640, 360});
    EXPECT_EQ(ball->_target, ray.origin + ray.direction * 30);
    EXPECT_FLOAT_EQ(aim->distancia, 30);
    LineRenderer* line = aimObject->GetComponent<LineRenderer>();
    EXPECT_EQ(line->GetPosition(1), ball->_target);
    // The beam starts at the marker's local x and z and its world height.
    const Transform& start = laser->StartPoint->transform;
    EXPECT_EQ(line->GetPosition(0), Vector3(0.5f, start.position().y, -0.0001f));
    EXPECT_FLOAT_EQ(line->startWidth, 0.05f);
    EXPECT_FLOAT_EQ(line->endWidth, 0.05f);
}

TEST_F(Shooting, ARightShotCountsStoresLightsAndLocks) {
    Shoot(2, 3.25);
    EXPECT_EQ(ball->aciertos, 1);
    // The score is kept in three places that must agree: the ball's field, the stored setting and
    // the text on screen.
    EXPECT_EQ(engine.settings().GetInt("aciertos"), 1);
    EXPECT_EQ(ball->_textAciertos->text, "1");
    EXPECT_EQ(ball->_textIntentos->text, "1");
    EXPECT_EQ(LightOf(2, 1), "Bien");
    EXPECT_EQ(LightOf(2, 2), "Bien");
    EXPECT_EQ(targets[2]->tag, "Select");
    Seconds(0.15);  // the lock, 0.1 s after the hit
    EXPECT_EQ(Tags(), "Select Select Select");
    EXPECT_EQ(LightOf(0, 1), "Blanca");
    EXPECT_EQ(LightOf(2, 1), "Bien");
    EXPECT_FALSE(OnLauncher());
    Seconds(2);  // words and reset 2 s after the lock
    EXPECT_EQ(Tags(), "target target target");
    EXPECT_EQ(LightOf(2, 1), "Luz1");
    EXPECT_EQ(LightOf(2, 2), "Luz2");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(i), "P" + std::to_string(i) + "-1");
    EXPECT_TRUE(Validator(1)._True);  // attempt 1
    EXPECT_TRUE(OnLauncher());
    EXPECT_EQ(ballObject->transform.localPosition(), Vector3::Zero());
}

TEST_F(Shooting, AWrongShotShowsTheWrongLightAndOnlyCountsTheAttempt) {
    Shoot(0, 3.25);
    EXPECT_EQ(ball->aciertos, 0);
    EXPECT_EQ(engine.settings().GetInt("aciertos"), 0);
    EXPECT_EQ(ball->_textAciertos->text, "0");
    EXPECT_EQ(ball->_textIntentos->text, "1");
    EXPECT_EQ(LightOf(0, 1), "Mal");
    EXPECT_EQ(LightOf(0, 2), "Mal");
    EXPECT_EQ(LightOf(1, 1), "Blanca");  // the others locked at once
    EXPECT_EQ(Tags(), "Select Select Select");
}

// Raycast copies its Platform to the ball only in the frame of a launch request, but refreshes
// _target whenever it strikes a target. Moving the aim between the kick and the thrust therefore
// splits the two: the flight goes to target 0 while the verdict stays with target 2, the right one
// for attempt 0.
TEST_F(Shooting, TheShotIsJudgedByTheTargetAimedAtLaunch) {
    LookAtTarget(2);
    Frames(2);
    ball->ButtonLanzar();
    Frames(1);           // the request reaches the ball: Platform is target 2
    LookAtTarget(0);     // the thrust, 0.2 s later, flies to target 0
    Seconds(3.4);
    EXPECT_EQ(ball->Platform.Get(), targets[2]);
    EXPECT_EQ(ball->aciertos, 1);
    EXPECT_EQ(LightOf(2, 1), "Bien");
    EXPECT_EQ(LightOf(0, 1), "Blanca");
}

TEST_F(Shooting, TheBallLandsWithinATargetAimedAnywhereOnItsFace) {
    // The face is 1.5 by 2, so its half sizes are 0.75 and 1. The largest offsets plus the ball's
    // radius, 0.5 + 0.2 = 0.7 and 0.6 + 0.2 = 0.8, still lie inside.
    for (Vector3 offset : {Vector3{0, 0, 0}, Vector3{0.5f, 0.6f, 0}, Vector3{-0.5f, -0.6f, 0}}) {
        SCOPED_TRACE(offset.x);
        LookAt(targets[2]->transform.position() + offset);
        Frames(2);
        ball->ButtonLanzar();
        const int before = ball->aciertos;
        Seconds(3.3);
        EXPECT_EQ(ball->aciertos, before + 1);
        Seconds(2.1);
        // Attempt 1 would make target 1 right, so the number is put back and the answer applied
        // again for target 2.
        ball->intentos = 0;  // the same attempt again
        ball->AnswerTrue();
    }
}

TEST_F(Shooting, LaterContactsOfAFlightNeitherJudgeNorLockAgain) {
    Object* floor = Make("Suelo", actividad);
    floor->transform.SetPosition({0, -0.5f, 6});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    Shoot(2, 3.25);
    ASSERT_EQ(ball->aciertos, 1);
    Collision again;
    again.gameObject = targets[1];
    ball->OnCollisionEnter(again);  // a bounce onto another open target
    EXPECT_EQ(ball->aciertos, 1);
    EXPECT_EQ(engine.settings().GetInt("aciertos"), 1);
    Seconds(0.5);  // the ball has dropped onto the floor: another contact of the same flight
    ASSERT_TRUE(ball->_shootCompleted);
    while (!OnLauncher()) Frames(1);  // the reset of the first lock
    // The first reset comes 2.1 s after the hit. One caused by the floor contact would follow
    // within about 0.5 s of it, well inside these 2.2 s, while the flight itself needs about 3 s.
    Shoot(1, 2.2);  // a lock from a floor contact would reset this flight in the air
    EXPECT_FALSE(OnLauncher());
    EXPECT_TRUE(ball->_shootCompleted);
}

TEST_F(Shooting, ThrustLockAndResetKeepTheirTimes) {
    LookAtTarget(2);
    Frames(2);
    ball->ButtonLanzar();
    Frames(1);  // the kick
    ASSERT_EQ(ball->intentos, 1);
    // The later times count from this frame. Each pair of checks stands 0.02 s on either side of
    // the due time, so 0.18 and 0.22 bracket the thrust at 0.2.
    const double kick = engine.time().time;
    auto until = [&](double t) {
        while (engine.time().time < t - 1e-6) Frames(1);
    };
    until(kick + 0.18);
    EXPECT_NE(ballObject->transform.parent(), nullptr);  // still on the launcher
    EXPECT_FALSE(ball->_shootCompleted);
    until(kick + 0.22);
    EXPECT_EQ(ballObject->transform.parent(), nullptr);  // the thrust, 0.2 s after the kick
    EXPECT_TRUE(ball->_shootCompleted);
    // The hit is made by hand right after the thrust, so its moment is exact. The real flight
    // takes about 3 s and the reset comes 2.1 s after this hit, so the ball is back before it
    // could strike a target itself.
    Collision hit;
    hit.gameObject = targets[2];
    ball->OnCollisionEnter(hit);
    const double judged = engine.time().time;
    EXPECT_EQ(Tags(), "target target Select");
    until(judged + 0.08);
    EXPECT_EQ(Tags(), "target target Select");
    until(judged + 0.12);
    EXPECT_EQ(Tags(), "Select Select Select");  // the lock, 0.1 s after the hit
    until(judged + 2.08);
    EXPECT_EQ(Tags(), "Select Select Select");
    until(judged + 2.12);
    EXPECT_EQ(Tags(), "target target target");  // words and reset 2 s after the lock
    EXPECT_TRUE(OnLauncher());
}

TEST_F(Shooting, ABallThatTouchesNothingIsResetAndTheAttemptStands) {
    LookAt({0, 10, 12});
    Frames(1);
    ball->_target = {0, 1, -40};  // behind the launcher, into the void
    // Raycast would write its own aim point over _target in the next frame, so it is switched off
    // before the launch.
    aim->SetEnabled(false);
    ball->ButtonLanzar();
    Seconds(4);
    EXPECT_TRUE(OnLauncher());
    EXPECT_EQ(ball->intentos, 1);
    EXPECT_EQ(Tags(), "target target target");
    // The words and the right target still belong to attempt 0 although one attempt is used up:
    // this reset returns the ball without moving the targets on.
    EXPECT_EQ(Shown(0), "P0-0");
    EXPECT_TRUE(Validator(2)._True);
}

TEST_F(Shooting, AFirstContactWithAnUntaggedObjectLocksWithoutAVerdict) {
    Object* wall = Make("Pared", actividad);
    wall->transform.SetPosition({0, 2, 6});
    wall->AddComponent<BoxCollider>()->size = {20, 20, 0.2f};
    wall->AddComponent<MeshRenderer>()->SetSharedMaterial(ring);
    Shoot(2, 3.4);
    EXPECT_EQ(ball->aciertos, 0);
    // The text is written with the verdict, while the attempt number grows at the kick: the text
    // stays 0, yet the words below move to index 1.
    EXPECT_EQ(ball->_textIntentos->text, "0");
    EXPECT_EQ(Tags(), "Select Select Select");
    EXPECT_EQ(LightOf(2, 1), "Blanca");
    Seconds(2.2);
    EXPECT_EQ(Tags(), "target target target");
    EXPECT_EQ(Shown(2), "P2-1");
}

TEST_F(Shooting, LaunchRequestsInFlightAreIgnored) {
    Shoot(2, 1);
    ball->ButtonLanzar();
    // The request is dropped at once rather than kept, so it cannot start a launch after the
    // reset.
    EXPECT_FALSE(ball->_ballActive);
    engine.input().PressKey("Space");
    Frames(1);
    EXPECT_EQ(ball->intentos, 1);
}

TEST_F(Shooting, TheSpaceKeyLaunchesAReadyBall) {
    LookAtTarget(2);
    Frames(2);
    engine.input().PressKey("Space");
    Frames(1);
    EXPECT_EQ(ball->intentos, 1);
    // One frame is enough because Raycast runs before the ball: it sees the key first and hands
    // over the target.
    EXPECT_EQ(ball->Platform.Get(), targets[2]);
}

TEST_F(Shooting, TheSixthLaunchStepsOnceAndNoVerdictLandsAfterIt) {
    ball->intentos = 5;
    ball->aciertos = 4;
    engine.settings().SetInt("aciertos", 4);
    Object* panel = Make("Panel", desempeno);
    auto* desempeño = panel->AddComponent<Desempeño>();
    desempeño->aciertosMax = 5;
    desempeño->AciertosText = Make("Cuenta", panel)->AddComponent<Text>();
    desempeño->ProgresoText = Make("Por", panel)->AddComponent<Text>();
    Shoot(2, 0);
    Frames(1);  // the kick: the sixth launch
    EXPECT_EQ(ball->intentos, 6);
    EXPECT_TRUE(actividad->activeSelf());
    Frames(1);  // the step
    EXPECT_TRUE(desempeno->activeSelf());
    EXPECT_FALSE(actividad->activeSelf());
    // 5 s outlast the 0.2 s to the thrust and the 3 s of flight, so a shot left running would have
    // been judged by now.
    Seconds(5);
    EXPECT_TRUE(desempeno->activeSelf());
    EXPECT_EQ(LastCue(), "none");  // no second step past the last screen
    EXPECT_EQ(ballObject->transform.parent()->gameObject().name, "Lanzador");  // the thrust was cancelled
    EXPECT_FALSE(ballObject->activeInHierarchy());
    EXPECT_EQ(engine.settings().GetInt("aciertos"), 0);  // read and cleared; nothing written since
    EXPECT_EQ(desempeño->AciertosText->text, "4/5");
    EXPECT_EQ(ball->aciertos, 4);  // the sixth shot does not count
}

TEST_F(Shooting, AFlightTimeOfZeroGivesNoThrust) {
    ball->_time = 0;
    Shoot(2, 0.5);
    EXPECT_EQ(Logged("ParabolicShoot on 'Canvas/Actividad/Lanzador/Bola': _time is 0, not a flight time; no thrust"), 1);
    EXPECT_FALSE(ball->_shootCompleted);
    EXPECT_EQ(engine.log().Count(LogLevel::Error), 0u);
}

TEST_F(Shooting, WordListsAreReadOnlyWithinTheirEnds) {
    // Two words leave indexes 0 and 1, so attempt 3 is past this list only; the other targets
    // still change and target 1 keeps its word.
    Validator(1)._Palabras.resize(2);
    ball->intentos = 3;
    ball->ResetPalabras();
    EXPECT_EQ(Shown(0), "P0-3");
    EXPECT_EQ(Shown(1), "P1-0");  // nothing shown past its list
    EXPECT_EQ(Shown(2), "P2-3");
    EXPECT_EQ(LastLog(), "ParabolicShoot on 'Canvas/Actividad/Lanzador/Bola': target 1 has no word 3 to show");
    // With the wrong number of targets the whole step is refused: target 0 keeps word 3 and does
    // not move to 4.
    aim->Targets.resize(2);
    ball->intentos = 4;
    ball->ResetPalabras();
    EXPECT_EQ(Shown(0), "P0-3");
    EXPECT_EQ(LastLog(), "ParabolicShoot on 'Canvas/Actividad/Lanzador/Bola': the aim has 2 targets, not 3; no target is right");
    EXPECT_EQ(engine.log().Count(LogLevel::Error), 0u);
}

TEST_F(Shooting, OnHitIsRaisedWhenTheStruckTargetStandsAtTheAimPoint) {
    int raised = 0;
    ParabolicShoot::OnHit.In(*scene).Add([&] { ++raised; });
    // With the aim on, _target would be the point struck on the front face, at z 11.9, and not the
    // target's own position at z 12. Switching it off also means Platform has to be set by hand.
    aim->SetEnabled(false);
    ball->Platform = targets[2];
    ball->_target = targets[2]->transform.position();
    ball->ButtonLanzar();
    Seconds(3.3);
    EXPECT_EQ(ball->aciertos, 1);
    EXPECT_EQ(raised, 1);
}

}  // namespace
