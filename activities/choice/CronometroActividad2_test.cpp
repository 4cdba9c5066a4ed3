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
        engine.log().Clear();
        scene = engine.scene();
        BuildWithTimer();
    }
    void RunTo(double t, double from) {
        while (engine.time().unscaledTime - from < t - 1e-9) Frames(1);
    }
};

TEST_F(StudyCountdownTest, AtZeroShowsTheCoversUnlocksTheBoardAndHidesItself) {
    struct Case {
        int timeValue;
        float timeScale;
        std::vector<std::pair<double, std::string>> labels;
        double end;  // real seconds after the board is shown; negative: never
    };
    const Case cases[] = {
        {3, 1, {{0, "00 : 02"}, {1.05, "00 : 01"}, {2.05, "00 : 00"}}, 3},
        {90, 0, {{0, "01 : 29"}, {60.05, "00 : 29"}}, 90},  // real seconds, whatever the time scale
        {1, 1, {{0, "00 : 00"}}, 1},
        {0, 1, {{0, "inicial"}}, 0},
        {-5, 1, {{0, "inicial"}, {4, "inicial"}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeValue);
        Rebuild();
        engine.time().timeScale = c.timeScale;
        timer->timeValue = c.timeValue;
        double t0 = engine.time().unscaledTime;
        nav->GoToLayout(1);
        for (auto& [at, text] : c.labels) {
            RunTo(at, t0);
            EXPECT_EQ(label->text, text) << "at " << at << " s";
        }
        if (c.end < 0) {
            EXPECT_FALSE(panales->activeSelf());
            EXPECT_TRUE(game->_multipleTouch);
            EXPECT_TRUE(timer->gameObject().activeSelf());
            continue;
        }
        if (c.end > 0) {
            RunTo(c.end - 0.05, t0);
            EXPECT_FALSE(panales->activeSelf());
            EXPECT_TRUE(game->_multipleTouch);
            EXPECT_FALSE(engine.log().Contains("Termino"));
        }
        RunTo(c.end + 0.05, t0);
        EXPECT_TRUE(engine.log().Contains("Termino"));
        EXPECT_TRUE(panales->activeSelf());
        EXPECT_FALSE(game->_multipleTouch);
        EXPECT_FALSE(timer->gameObject().activeSelf());
    }
}

TEST_F(StudyCountdownTest, LeavingTheBoardStopsTheCountdownAndShowingItAgainRestarts) {
    timer->timeValue = 5;
    double t0 = engine.time().unscaledTime;
    nav->GoToLayout(1);
    RunTo(2.05, t0);
    EXPECT_EQ(label->text, "00 : 02");
    nav->GoToLayout(0);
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
    Seconds(2.1);
    Press(cards[0]);
    EXPECT_FALSE(Covered(cards[0]));
    EXPECT_EQ(game->n, 1);
}

}  // namespace
