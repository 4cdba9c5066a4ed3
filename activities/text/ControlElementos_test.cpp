/*
 * Checks that ControlElementos hides a screen's elements for the length of its narration, shows
 * them afterwards and restores their scene state on leaving. Activating the screen makes Awake
 * record the states and OnEnable start the countdown; the timed tests then run frames to just
 * before and just after the expected second. Tests that loop over cases call Rebuild, so that no
 * recorded state or countdown carries over.
 */
#include "activities/text/ControlElementos.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

// A screen with its narration source and ControlElementos, hidden until Show(); two elements
// inside it, E0 active and E1 inactive in the scene.
class ControlElementosTest : public aula::testing::ShellFixture {
protected:
    Object* pantalla = nullptr;
    AudioSource* narracion = nullptr;
    ControlElementos* control = nullptr;
    Object* e0 = nullptr;
    Object* e1 = nullptr;

    ControlElementosTest() { Build(4.5f); }

    void Build(float length) {
        pantalla = Make("Conozco");
        // Made inactive before the component is added, so Awake waits until the screen is shown
        // and finds _elementos filled; run earlier, it would record no states.
        pantalla->SetActive(false);
        narracion = pantalla->AddComponent<AudioSource>();
        narracion->clip = Clip("narracion", length);
        e0 = Make("E0", pantalla);
        e1 = Make("E1", pantalla);
        e1->SetActive(false);
        control = pantalla->AddComponent<ControlElementos>();
        control->_elementos = {e0, e1};
    }
    void Rebuild(float length) {
        engine.NewScene("Test", 0);
        scene = engine.scene();
        Build(length);
    }
    // Measures unscaled time, so it also advances with timeScale at 0; the 1e-9 keeps rounding in
    // the summed frame times from costing an extra frame.
    void RunTo(double t, double from) {
        while (engine.time().unscaledTime - from < t - 1e-9) Frames(1);
    }
    bool Hidden() const { return !e0->activeSelf() && !e1->activeSelf(); }
    bool Shown() const { return e0->activeSelf() && e1->activeSelf(); }
};

TEST_F(ControlElementosTest, ElementsStayHiddenForTheNarrationRoundedHalfToEven) {
    struct Case {
        float length;
        double shownAt;
    };
    // A length of 4.5 gives a count of 4: it drops to 3 at once, then to 2, 1 and 0 after one
    // second each, and the elements show when the fourth second is over.
    const Case cases[] = {{4.5f, 4}, {5.5f, 6}, {3.4f, 3}, {1.0f, 1}, {2.5f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Rebuild(c.length);
        double t0 = engine.time().unscaledTime;
        pantalla->SetActive(true);
        EXPECT_FLOAT_EQ(control->samples, c.length);
        EXPECT_EQ(control->_counter, static_cast<int>(c.shownAt) - 1);  // the first tick counts at once
        EXPECT_TRUE(Hidden());
        RunTo(c.shownAt - 0.05, t0);
        EXPECT_TRUE(Hidden());
        RunTo(c.shownAt + 0.05, t0);
        EXPECT_TRUE(Shown());  // E1 too, which the scene had hidden
    }
}

TEST_F(ControlElementosTest, ANarrationUnderHalfASecondHidesNothingForLong) {
    // 0.4 rounds to 0, so Tick skips its loop and shows the elements during the activation itself,
    // with no frame run.
    Rebuild(0.4f);
    pantalla->SetActive(true);
    EXPECT_TRUE(Shown());
}

TEST_F(ControlElementosTest, LeavingTheScreenGivesBackTheScenesVisibility) {
    for (double leaveAt : {2.0, 6.0}) {  // before and after the narration ends
        SCOPED_TRACE(leaveAt);
        Rebuild(4.5f);
        double t0 = engine.time().unscaledTime;
        pantalla->SetActive(true);
        EXPECT_EQ(control->statesDefault, (std::vector<bool>{true, false}));
        RunTo(leaveAt, t0);
        pantalla->SetActive(false);
        EXPECT_TRUE(e0->activeSelf());
        EXPECT_FALSE(e1->activeSelf());
        // The next visit hides them again for the whole narration.
        double t1 = engine.time().unscaledTime;
        pantalla->SetActive(true);
        EXPECT_TRUE(Hidden());
        // A countdown surviving from the visit left at 2 seconds would show the elements before
        // this point.
        RunTo(3.95, t1);
        EXPECT_TRUE(Hidden());
        RunTo(4.05, t1);
        EXPECT_TRUE(Shown());
    }
}

TEST_F(ControlElementosTest, CountsRealSecondsAndOneCountdownAtATime) {
    engine.time().timeScale = 0;
    double t0 = engine.time().unscaledTime;
    pantalla->SetActive(true);
    RunTo(2.05, t0);
    // The object stays active, so it is OnEnable that must stop the old countdown; two running
    // together would share _counter and finish early.
    control->SetEnabled(false);  // the screen stays shown: the elements go back to the scene's state
    EXPECT_TRUE(e0->activeSelf());
    control->SetEnabled(true);
    EXPECT_TRUE(Hidden());
    double t1 = engine.time().unscaledTime;
    RunTo(3.95, t1);
    EXPECT_TRUE(Hidden());
    RunTo(4.05, t1);
    EXPECT_TRUE(Shown());
}

TEST_F(ControlElementosTest, ActiveElementsShowsThemAll) {
    pantalla->SetActive(true);
    control->ActiveElements();
    EXPECT_TRUE(Shown());
}

// Without a narration there is nothing to wait for: the elements show at once, one log line.
TEST_F(ControlElementosTest, WithoutANarrationTheElementsShowAtOnce) {
    struct Case {
        const char* what;
        bool removeSource;
        const char* log;
    };
    const Case cases[] = {{"no clip", false, "has no clip"}, {"no source", true, "no audio source"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild(4.5f);
        // Destroyed before the first activation, so Awake finds no source to assign.
        if (c.removeSource) scene->DestroyImmediate(narracion);
        else narracion->clip = {};
        size_t lines = engine.log().Lines().size();
        pantalla->SetActive(true);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(engine.log().Lines().size(), lines + 1);
        EXPECT_NE(LastLog().find(c.log), std::string::npos) << LastLog();
    }
}

TEST_F(ControlElementosTest, ElementsAddedAfterCreationAreLeftAsTheyAre) {
    pantalla->SetActive(true);
    Object* extra = Make("Extra", pantalla);
    control->_elementos.push_back(extra);
    // The empty reference counts too: four elements against two recorded states give the 2 in the
    // message.
    control->_elementos.push_back(Ref<Object>());
    pantalla->SetActive(false);
    EXPECT_TRUE(e0->activeSelf());
    EXPECT_FALSE(e1->activeSelf());
    // activeSelf is the element's own flag, so it stays true under the inactive screen.
    EXPECT_TRUE(extra->activeSelf());
    EXPECT_NE(LastLog().find("2 element(s) have no recorded state"), std::string::npos) << LastLog();
}

}  // namespace
