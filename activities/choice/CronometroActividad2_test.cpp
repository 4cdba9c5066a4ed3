/*
 * Runs the countdown on the real pairs board and reads its effects from the label, the log, the
 * covers and the board's _multipleTouch. Tests set timeValue first and then go to layout 1,
 * because OnEnable reads it only once.
 */
#include "activities/choice/CronometroActividad2.h"

#include "activities/choice/testing/PairsFixture.h"

using namespace aula;

namespace {

// The pairs board with its study countdown on S1/Cronometro.
class StudyCountdownTest : public aula::testing::PairsFixture {
protected:
    CronometroActividad2* timer = nullptr;
    Text* label = nullptr;

    StudyCountdownTest() { BuildWithTimer(); }
    void BuildWithTimer() {
        Build(aula::testing::DemoFaces(), aula::testing::DemoAnswers());
        Object* t = Make("Cronometro", nav->_ListaLayouts[1].Get());
        label = t->AddComponent<Text>();
        label->text = "inicial";
        timer = t->AddComponent<CronometroActividad2>();
        timer->_behaviourButtons = game;
        timer->_text = label;
        timer->_panales = panales;
    }
    void Rebuild() {
        engine.NewScene("Test", 0);
        // A "Termino" left by the previous case would make the log look ended from the start.
        engine.log().Clear();
        scene = engine.scene();
        BuildWithTimer();
    }
};

// At zero the countdown shows the covers, unlocks the board and hides itself.
TEST_F(StudyCountdownTest, EveryTickCaseShowsItsTimesAndEndsOnTime) {
    for (const auto& c : aula::testing::kTickCases) {
        Rebuild();
        timer->timeValue = c.timeValue;
        CheckTick(
            c, [&] { nav->GoToLayout(1); }, [&] { return label->text; },
            [&](bool ended) {
                // The four checks flip together: log line and covers appear at the end, while the
                // lock and the timer's object go.
                EXPECT_EQ(engine.log().Contains("Termino"), ended);
                EXPECT_EQ(panales->activeSelf(), ended);
                EXPECT_EQ(game->_multipleTouch, !ended);
                EXPECT_EQ(timer->gameObject().activeSelf(), !ended);
            });
    }
}

TEST_F(StudyCountdownTest, LeavingTheBoardStopsTheCountdownAndShowingItAgainRestarts) {
    timer->timeValue = 5;
    double t0 = engine.time().unscaledTime;
    nav->GoToLayout(1);
    // The label opens at timeValue - 1: 5 shows 04 at once, 03 after one second and 02 after two.
    RunTo(2.05, t0);
    EXPECT_EQ(label->text, "00 : 02");
    nav->GoToLayout(0);
    // Ten seconds is well past the five set, so a sequence still running would have logged by now.
    RunTo(10, t0);
    EXPECT_FALSE(engine.log().Contains("Termino"));
    nav->GoToLayout(1);
    EXPECT_EQ(label->text, "00 : 04");
    EXPECT_TRUE(game->_multipleTouch);
}

TEST_F(StudyCountdownTest, OnceUnlockedTheBoardTakesPresses) {
    timer->timeValue = 2;
    nav->GoToLayout(1);
    Frames(1);
    Press(cards[0]);
    EXPECT_TRUE(Covered(cards[0])) << "presses are ignored while the faces are studied";
    EXPECT_TRUE(Choosable(cards[0]));
    // Just over the two seconds set, so the same press now uncovers the card.
    Seconds(2.1);
    Press(cards[0]);
    EXPECT_FALSE(Covered(cards[0]));
    EXPECT_EQ(game->n, 1);
}

}  // namespace
