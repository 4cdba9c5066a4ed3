// The ball-and-turns game: turns laid out from the table, the goal's rows, the end, the aim and
// the shot.
#include <gtest/gtest.h>

#include "activities/ball/testing/BallFixture.h"

using namespace aula;
using namespace aula::testing;

namespace {

// Reads the game by what a player would see: which balls are active and which picture each word
// slot carries.
class BallGame : public BallFixture {
protected:
    // Names come in the order of the ball list and not in the order of the turn table, so expected
    // lists must follow the ball indexes.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (Object* b : balls)
            if (b->activeSelf()) out.push_back(b->name);
        return out;
    }
    // A slot without an override picture reads "none", which is how the slots stand before the
    // first turn.
    std::vector<std::string> Words() {
        std::vector<std::string> out;
        for (Image* s : wordSlots) out.push_back(s->overrideSprite ? s->overrideSprite->name : "none");
        return out;
    }
    const std::string kSpaces = std::string(14, ' ');
};

TEST_F(BallGame, EachTurnShowsItsWordsAndBallsFromTheTable) {
    Build({});
    struct Case {
        int turn;
        std::vector<std::string> words;
        std::vector<std::string> balls;
    };
    std::vector<std::string> n = BallNames();
    // Words keep the order of their slots while balls are listed by index, so turn 2 has words 4,
    // 1, 7 but balls 1, 4, 7.
    std::vector<Case> cases = {
        {1, {"Palabra-0", "Palabra-5", "Palabra-8"}, {n[0], n[5], n[8]}},
        {2, {"Palabra-4", "Palabra-1", "Palabra-7"}, {n[1], n[4], n[7]}},
        {3, {"Palabra-6", "Palabra-5", "Palabra-2"}, {n[2], n[5], n[6]}},
        {4, {"Palabra-4", "Palabra-3", "Palabra-8"}, {n[3], n[4], n[8]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("turn " + std::to_string(c.turn));
        // Ball 5 is pushed off its spot before each turn, also before turns 2 and 4, which do not
        // show it. This proves that hidden balls are put back too.
        balls[5]->transform.SetLocalPosition({9, 9, 9});
        turnos->ConfigureGame(c.turn, 0, 0);
        EXPECT_EQ(Words(), c.words);
        EXPECT_EQ(Shown(), c.balls);
        EXPECT_TRUE(Vector3::Distance(balls[5]->transform.localPosition(), {1, 3.4f, 3}) < 1e-5) << "every ball back on its spot";
    }
    // Any other turn number lays out nothing.
    for (int other : {0, 6, -1}) {
        turnos->ConfigureGame(other, 1, 1);
        EXPECT_EQ(Shown(), cases.back().balls);
    }
    EXPECT_FALSE(feedback->activeSelf());
}

// The waits of 1.9 and 0.2 seconds bracket the delay: nothing may show just before two seconds,
// and everything must show just after. Later tests use the same pair.
TEST_F(BallGame, TheFirstTurnComesTwoSecondsAfterTheGoalIsCreated) {
    Build({});
    EXPECT_EQ(Words(), (std::vector<std::string>{"none", "none", "none"}));
    Seconds(1.9);
    EXPECT_EQ(Words()[0], "none");
    Seconds(0.2);
    EXPECT_EQ(Words(), (std::vector<std::string>{"Palabra-0", "Palabra-5", "Palabra-8"}));
}

// Rojo, Gris and Negro are in the list of right balls and Morado is not, so four balls give three
// hits and one miss. Each ball needs its own wait, as the layout of the next turn comes two
// seconds after the goal.
TEST_F(BallGame, ThreeHitsAndAMissEndTheGameWithItsScore) {
    Build({});
    Seconds(2.1);
    IntoGoal(Ball("Rojo"));  // turn 1: a hit
    EXPECT_TRUE(Logged("Correctas"));
    EXPECT_FALSE(Ball("Rojo")->activeSelf());
    EXPECT_EQ(SlotSprite(aciertosRow, 0), "Rojo");
    EXPECT_EQ(aciertosRow->transform.GetChild(0)->gameObject().GetComponent<Image>()->color, Color::White());
    // The turn number rises at once; only the layout of the new turn waits.
    EXPECT_EQ(goal->_turno, 2);
    Seconds(1.9);
    EXPECT_FALSE(Ball("Verde")->activeSelf()) << "the next turn waits two seconds";
    Seconds(0.2);
    EXPECT_TRUE(Ball("Verde")->activeSelf());
    IntoGoal(Ball("Morado"));  // turn 2: a miss
    EXPECT_TRUE(Logged("InCorrectas"));
    EXPECT_EQ(SlotSprite(intentosRow, 0), "Morado");
    Seconds(2.1);
    IntoGoal(Ball("Gris"));  // turn 3
    Seconds(2.1);
    IntoGoal(Ball("Negro"));  // turn 4
    // The counts are final as soon as the fourth ball is in, but the feedback comes with the
    // delayed call for turn 5.
    EXPECT_EQ(goal->posAciertos, 3);
    EXPECT_EQ(goal->posIntentos, 1);
    Seconds(1.9);
    EXPECT_FALSE(feedback->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(Logged("Turno4Intentos1Aciertos3"));
    EXPECT_TRUE(feedback->activeSelf());
    EXPECT_EQ(score->text, "3/4" + kSpaces + "75%");
    EXPECT_FALSE(performance->activeSelf());
    // The end came about 0.1 seconds ago, so 3.7 more makes 3.8, still short of the four-second
    // wait. The next 0.4 takes it to 4.2.
    Seconds(3.7);
    EXPECT_FALSE(performance->activeSelf());
    Seconds(0.4);
    EXPECT_TRUE(performance->activeSelf());
    // A further ball raises the turn past the end and lays out nothing.
    IntoGoal(Ball("Naranja"));
    Seconds(2.1);
    // The four balls took the turn from 1 to 5 and this one makes it 6, a number that
    // ConfigureGame ignores.
    EXPECT_EQ(goal->_turno, 6);
    EXPECT_EQ(score->text, "3/4" + kSpaces + "75%");
}

// 1/8 is 12.5%, an exact half, and goes to the even 12, while 2/3 is 66.7% and rounds up to 67.
// With no balls at all the line must read 0% instead of dividing by zero.
TEST_F(BallGame, ScoreLinesRoundHalvesToEvenAndReadZeroBeforeAnyBall) {
    struct Case {
        int aciertos, intentos;
        std::string line;
    };
    std::string s(14, ' ');
    for (const Case& c : std::vector<Case>{{3, 4, "3/4" + s + "75%"}, {2, 3, "2/3" + s + "67%"}, {1, 8, "1/8" + s + "12%"},
                                           {0, 0, "0/0" + s + "0%"}, {4, 4, "4/4" + s + "100%"}})
        EXPECT_EQ(BehaviourTurnos::LineaDesempeño(c.aciertos, c.intentos), c.line);
}

// A ball without a picture is neither counted nor hidden, yet the turn moves on. The game
// therefore ends after four turns with two hits and one counted miss: 2/3 and 67%, not 2/4.
TEST_F(BallGame, ABallWithoutPictureStillEndsItsTurnAndStaysOnTheTable) {
    Build({});
    goal->balls.erase(goal->balls.begin() + 7);  // Morado has no picture
    Seconds(2.1);
    IntoGoal(Ball("Rojo"));
    Seconds(2.1);
    IntoGoal(Ball("Morado"));
    EXPECT_TRUE(Ball("Morado")->activeSelf());
    EXPECT_EQ(goal->posIntentos, 0);
    Seconds(2.1);
    IntoGoal(Ball("Gris"));
    Seconds(2.1);
    IntoGoal(Ball("Amarillo"));  // turn 4: a miss with a picture
    Seconds(2.1);
    EXPECT_TRUE(Logged("Turno4Intentos1Aciertos2"));
    EXPECT_EQ(score->text, "2/3" + kSpaces + "67%");
}

TEST_F(BallGame, AHitWithTheRowFullLeavesTheTableAndFillsNoSlot) {
    Build({});
    // The slots are numbered 0 to 3, so 4 stands for a row already full before the first hit.
    goal->posAciertos = 4;
    Seconds(2.1);
    IntoGoal(Ball("Rojo"));
    EXPECT_FALSE(Ball("Rojo")->activeSelf());
    EXPECT_EQ(goal->posAciertos, 4);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(SlotSprite(aciertosRow, k), "none");
    EXPECT_EQ(goal->_turno, 2);
}

// Each ball starts its own delayed layout. Both come due within the wait, and turn 3 must be laid
// out last for its words to remain.
TEST_F(BallGame, TwoBallsInOneTurnAdvanceTwice) {
    Build({});
    Seconds(2.1);
    IntoGoal(Ball("Rojo"));
    IntoGoal(Ball("Rosado"));
    EXPECT_EQ(goal->_turno, 3);
    Seconds(2.1);
    EXPECT_EQ(Words(), (std::vector<std::string>{"Palabra-6", "Palabra-5", "Palabra-2"})) << "both turns laid out, in order";
}

TEST_F(BallGame, TheWhiteBallAtTheGoalIsPutBackTwoSecondsLaterAndTheTurnGoesOn) {
    Build({});
    Seconds(2.1);
    // The ball starts well off its spot at (-2, 3.4, 0), nearly 5 units away, so the checks can
    // tell being put back from never having moved.
    whiteBall->transform.SetPosition({0, 3.4f, -4.5f});
    IntoGoal(whiteBall);
    EXPECT_TRUE(Logged("White"));
    EXPECT_FALSE(Logged("InCorrectas"));
    // The white ball is neither a hit nor a miss, so the turn stays at 1.
    EXPECT_EQ(goal->_turno, 1);
    Seconds(1.9);
    EXPECT_GT(Vector3::Distance(whiteBall->transform.position(), {-2, 3.4f, 0}), 1);
    Seconds(0.2);
    EXPECT_LT(Vector3::Distance(whiteBall->transform.position(), {-2, 3.4f, 0}), 0.05f);
    EXPECT_TRUE(whiteBall->activeSelf());
}

// Lists shorter than the game expects: what is missing is left out with one log line, and the
// game goes on and counts.
TEST_F(BallGame, ShortListsAreSkippedWithALogLineAndTheGameStillCounts) {
    // Eight balls and eight words have indexes 0 to 7, so ball 8 and word 8 of turn 1 are missing,
    // which gives at least two warnings. Two slots per row leave the third hit without one, and
    // the performance object has no child for the score line.
    Build({.ballCount = 8, .wordCount = 8, .slotsPerRow = 2, .performanceChild = false});
    Seconds(2.1);
    EXPECT_EQ(Words(), (std::vector<std::string>{"Palabra-0", "Palabra-5", "none"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Rojo", "Rosado"}));
    int before = Warnings();
    EXPECT_GE(before, 2);
    // The four balls go in with no wait between them, taking the turn from 1 to 5. Their delayed
    // layouts then come due together, and the last one ends the game.
    IntoGoal(Ball("Rojo"));
    IntoGoal(Ball("Gris"));
    IntoGoal(Ball("Negro"));
    EXPECT_EQ(Warnings(), before + 1) << "the third hit has no slot";
    // The hit counts although no slot took it, which differs from the full row of four, where the
    // count stays at 4.
    EXPECT_EQ(goal->posAciertos, 3);
    IntoGoal(Ball("Verde"));
    Seconds(2.1);
    EXPECT_TRUE(Logged("Turno4Intentos1Aciertos3"));
    EXPECT_TRUE(feedback->activeSelf());
    Seconds(4.1);
    EXPECT_TRUE(performance->activeSelf());
}

// Drives the white ball by touches. Drag leaves the finger down and Lift ends the touch; a shot
// needs both, because the launch is refused while the aim is held.
class BallAim : public BallFixture {
protected:
    void Drag(Vector2 from, Vector2 to) {
        // Began and Moved get a frame each, since Update reads one phase per frame and only Moved
        // aims.
        engine.input().SetTouch(0, TouchPhase::Began, from);
        Frames(1);
        engine.input().SetTouch(0, TouchPhase::Moved, to);
        Frames(1);
    }
    void Lift(Vector2 at) {
        engine.input().SetTouch(0, TouchPhase::Ended, at);
        // The first frame lets Update see Ended, and the second leaves that touch behind before
        // the test goes on.
        Frames(1);
        Frames(1);
    }
    Rigidbody* Body() { return whiteBall->GetComponent<Rigidbody>(); }
};

TEST_F(BallAim, ADragAimsAtTheTableAtTheAimHeightAndSetsTheForce) {
    Build({});
    EXPECT_EQ(line->sharedMaterial()->shader, "Sprites/Default");
    EXPECT_FLOAT_EQ(line->widthMultiplier, 0.05f);
    EXPECT_EQ(line->endColor, Color::Red());
    Drag(Screen(-2, 0), Screen(0, 0));
    EXPECT_TRUE(white->stateTouch);
    EXPECT_TRUE(Logged("RayMove"));
    EXPECT_TRUE(white->ballPosition == Vector3(-2, 3.4f, 0));
    EXPECT_TRUE(Vector3::Distance(white->mousePosition, {0, 3.4f, 0}) < 1e-3);
    // The line runs from x = -2 to x = 0, a length of 2, and 2 times 300 is 600.
    EXPECT_NEAR(white->force, 600, 0.1);
    EXPECT_TRUE(Vector3::Distance(white->direction, {1, 0, 0}) < 1e-4);
    EXPECT_TRUE(Vector3::Distance(line->GetPosition(1), white->mousePosition) < 1e-5);
    EXPECT_TRUE(Vector3::Distance(whiteBall->transform.forward(), {1, 0, 0}) < 1e-3) << "the ball faces its aim";
    Lift(Screen(0, 0));
    EXPECT_FALSE(white->stateTouch);
    lanzar->Press();
    EXPECT_TRUE(Logged("Enter"));
    EXPECT_FALSE(line->enabled());
    EXPECT_FALSE(whiteBall->transform.GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(line->positionCount(), 0);
    Frames(2);
    // 600 N for one step of 0.02 s on 1 kg: 12 units a second along +x.
    EXPECT_NEAR(Body()->velocity().x, 12, 0.3);
    // The line must still be off just short of two seconds after the launch, and back with its two
    // points just past it.
    Seconds(1.9);
    EXPECT_FALSE(line->enabled());
    Seconds(0.2);
    EXPECT_TRUE(line->enabled());
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_TRUE(whiteBall->transform.GetChild(0)->gameObject().activeSelf());
}

TEST_F(BallAim, TheAimPointStaysOnTheTable) {
    Build({});
    engine.input().SetTouch(0, TouchPhase::Began, Screen(0, 0));
    Frames(1);
    // Both coordinates lie past the table's edge, so 5.9 is held at 5 and -5.8 at -5, while the
    // height stays 3.4.
    engine.input().SetTouch(0, TouchPhase::Moved, Screen(5.9f, -5.8f));
    Frames(1);
    EXPECT_TRUE(Vector3::Distance(white->mousePosition, {5, 3.4f, -5}) < 1e-4);
}

// The line tells whether a shot was made: Lanzar turns it off when it shoots and leaves it on when
// it refuses.
TEST_F(BallAim, NoShotWithoutANewAimOrWhileDragging) {
    Build({});
    lanzar->Press();  // before any aim: direction is zero, as the last shot's
    EXPECT_TRUE(Logged("Enter"));
    EXPECT_TRUE(line->enabled());
    Drag(Screen(-2, 0), Screen(0, 1));
    lanzar->Press();  // still dragging
    EXPECT_TRUE(line->enabled());
    Lift(Screen(0, 1));
    lanzar->Press();
    EXPECT_FALSE(line->enabled());
    // Wait for the line to come back from the first shot; otherwise a line that is off would say
    // nothing about the second press.
    Seconds(2.1);
    lanzar->Press();  // the same aim again
    EXPECT_TRUE(line->enabled());
}

TEST_F(BallAim, FingersOverTheUIOrTwoFingersDoNotAim) {
    Build({});
    Vector2 button = {640 + 500, 360 - 300};
    engine.input().SetTouch(0, TouchPhase::Began, button);
    Frames(1);
    engine.input().SetTouch(0, TouchPhase::Moved, button + Vector2{5, 0});
    Frames(1);
    // The finger is over the UI, so Update skips the aim although the touch moved.
    EXPECT_FALSE(white->stateTouch);
    EXPECT_FALSE(Logged("RayMove"));
    engine.input().SetTouch(0, TouchPhase::Ended, button);
    Frames(2);
    // Neither finger is over the button now; it is the count of two that stops the aim.
    engine.input().SetTouch(0, TouchPhase::Began, Screen(0, 0));
    engine.input().SetTouch(1, TouchPhase::Began, Screen(1, 0));
    Frames(1);
    engine.input().SetTouch(0, TouchPhase::Moved, Screen(1, 1));
    engine.input().SetTouch(1, TouchPhase::Moved, Screen(2, 1));
    Frames(1);
    EXPECT_FALSE(Logged("RayMove"));
}

// Update handles Ended only when the finger is off the UI, so a lift over the button leaves
// stateTouch set. A new drag that ends over the table clears it, and then the launch works.
TEST_F(BallAim, AFingerLiftedOverTheUIKeepsTheAimHeld) {
    Build({});
    Drag(Screen(-2, 0), Screen(0, 0));
    Vector2 button = {640 + 500, 360 - 300};
    engine.input().SetTouch(0, TouchPhase::Moved, button);
    Frames(1);
    Lift(button);
    EXPECT_TRUE(white->stateTouch);
    lanzar->Press();
    EXPECT_TRUE(line->enabled()) << "the launch does nothing while the aim is held";
    Drag(Screen(-2, 0), Screen(0, 2));
    Lift(Screen(0, 2));
    lanzar->Press();
    EXPECT_FALSE(line->enabled());
}

}  // namespace
