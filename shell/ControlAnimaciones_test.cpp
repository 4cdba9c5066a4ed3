/*
 * Checks the timing of ControlAnimaciones in game time, together with the GetAnimaciones list it
 * reads. Build wires a hidden Pantalla, Show enables it and sets t0, and RunTo steps frames until
 * a time counted from t0. The tests then read the animator's "Index", the close button and the
 * log. A test that restarts the sequence has to set t0 again, or its times would count from the
 * earlier start.
 */
#include "engine/anim/Animator.h"
#include "shell/ControlAnimaciones.h"
#include "shell/GetAnimaciones.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

class AnimacionesTest : public aula::testing::ShellFixture {
protected:
    Animator* animator = nullptr;
    GetAnimaciones* get = nullptr;
    ControlAnimaciones* control = nullptr;
    Object* figura = nullptr;
    Object* pantalla = nullptr;
    Object* cerrar = nullptr;
    double t0 = 0;

    // Figura carries the state machine and the list; Pantalla the sequencer, hidden until Show().
    void Build(std::vector<int> order, bool delay = false, float retardo = 0, bool withAnimator = true) {
        figura = Make("Figura");
        if (withAnimator) {
            auto controller = std::make_shared<AnimatorController>();
            controller->name = "Figura";
            controller->clips = {"Reposo", "Anim1", "Anim2", "Anim3"};
            // Anim3 is named by the controller but gets no clip in the scene, so the clip list can
            // be seen to hold just the three that exist.
            for (const char* name : {"Reposo", "Anim1", "Anim2"}) {
                auto clip = std::make_shared<AnimationClip>();
                clip->name = name;
                scene->assets().Add(clip);
            }
            animator = figura->AddComponent<Animator>();
            animator->runtimeAnimatorController = controller;
        }
        get = figura->AddComponent<GetAnimaciones>();
        get->order = std::move(order);
        cerrar = Make("Cerrar");
        pantalla = Make("Pantalla");
        // Hidden before the behaviour is added, so that OnEnable first runs in Show, when the
        // references are set.
        pantalla->SetActive(false);
        control = pantalla->AddComponent<ControlAnimaciones>();
        control->_getAnimaciones = get;
        control->_delay = delay;
        control->retardo = retardo;
        control->_cerrar = cerrar;
    }
    // Before the first frame, so the list's state machine has not been taken yet.
    void Show() {
        t0 = engine.time().time;
        pantalla->SetActive(true);
    }
    // Stops at the first frame at or after t. The 1e-9 absorbs rounding in the summed frame times,
    // which could otherwise cost one frame more.
    void RunTo(double t) {
        while (engine.time().time - t0 < t - 1e-9) Frames(1);
    }
    int Index() const { return animator->GetInteger("Index"); }
    // Collects the Info lines that begin with a digit, the form in which PlayAnimation logs its
    // number.
    std::vector<std::string> NumberLines() {
        std::vector<std::string> out;
        for (auto& l : engine.log().Lines())
            if (l.level == LogLevel::Info && !l.text.empty() && std::isdigit(static_cast<unsigned char>(l.text[0])))
                out.push_back(l.text);
        return out;
    }
};

TEST_F(AnimacionesTest, PlaysEachForFiveSecondsThenRestsOneAndShowsTheCloseButton) {
    struct Case {
        const char* what;
        std::vector<int> order;
        bool delay;
        float retardo;
        std::vector<std::pair<double, int>> index;  // when "Index" takes each value
        double cerrarAt;
    };
    // Each entry takes 6 seconds, 5 playing and 1 at rest. For 3, 1, 2 the entries start at 0, 6
    // and 12 s and the button shows at 18 s; a wait of 2.5 s shifts every time, giving 20.5 s.
    const Case cases[] = {
        {"3, 1, 2", {3, 1, 2}, false, 0, {{0, 3}, {5, 0}, {6, 1}, {11, 0}, {12, 2}, {17, 0}}, 18},
        {"3, 1, 2 after 2.5 s", {3, 1, 2}, true, 2.5f,
         {{2.5, 3}, {7.5, 0}, {8.5, 1}, {13.5, 0}, {14.5, 2}, {19.5, 0}}, 20.5},
        {"one entry", {4}, false, 0, {{0, 4}, {5, 0}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.NewScene("Test", 0);
        scene = engine.scene();
        // NumberLines reads the whole log, so numbers left from the previous case would be counted
        // again.
        engine.log().Clear();
        Build(c.order, c.delay, c.retardo);
        Show();
        EXPECT_FALSE(cerrar->activeSelf());
        int before = 0;
        for (auto& [at, value] : c.index) {
            // A change at 0 s has no earlier moment to check.
            if (at > 0) {
                // The margin of 0.05 s on either side allows for frames that do not fall exactly
                // on the change.
                RunTo(at - 0.05);
                EXPECT_EQ(Index(), before) << "just before " << at << " s";
            }
            RunTo(at + 0.05);
            EXPECT_EQ(Index(), value) << "just after " << at << " s";
            before = value;
        }
        RunTo(c.cerrarAt - 0.05);
        EXPECT_FALSE(cerrar->activeSelf());
        RunTo(c.cerrarAt + 0.05);
        EXPECT_TRUE(cerrar->activeSelf());
        std::vector<std::string> played;
        for (int n : c.order) played.push_back(std::to_string(n));
        EXPECT_EQ(NumberLines(), played);  // each number is logged as it plays
        // Ten more seconds show that nothing plays again after the last entry.
        RunTo(c.cerrarAt + 10);
        EXPECT_EQ(Index(), 0);
    }
}

TEST_F(AnimacionesTest, HidingStopsAndShowingRestartsFromTheFirst) {
    Build({3, 1, 2});
    Show();
    RunTo(7);
    EXPECT_EQ(Index(), 1);
    pantalla->SetActive(false);
    RunTo(30);
    // Had the sequence gone on, it would have set 0 at 11 s; the value 1 shows that hiding stopped
    // it.
    EXPECT_EQ(Index(), 1);
    EXPECT_FALSE(cerrar->activeSelf());
    // Shown by hand, so that the next check proves that enabling hides it.
    cerrar->SetActive(true);
    Show();
    EXPECT_FALSE(cerrar->activeSelf());
    EXPECT_EQ(control->pos, 0);
    // No frame has run since Show: the first entry plays within the enabling itself.
    EXPECT_EQ(Index(), 3);
    RunTo(5.05);
    EXPECT_EQ(Index(), 0);
    RunTo(6.05);
    EXPECT_EQ(Index(), 1);
}

TEST_F(AnimacionesTest, ReenablingTheBehaviourRunsOneSequence) {
    Build({3, 1, 2});
    Show();
    RunTo(3);
    control->SetEnabled(false);
    control->SetEnabled(true);
    t0 = engine.time().time;
    RunTo(5.05);  // the first run would have reached 1 by now
    EXPECT_EQ(Index(), 0);
    RunTo(6.05);
    // Both runs would share pos. A surviving first run would move it to 1 at 3 s on the new clock,
    // and the second run would then move it to 2 at 6 s, making "Index" 2 here.
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(control->pos, 1);
}

TEST_F(AnimacionesTest, NothingToPlayShowsTheCloseButtonAtOnce) {
    struct Case {
        const char* what;
        bool delay;
        bool unset;
        std::string log;
    };
    const Case cases[] = {
        {"empty order", false, false, "ControlAnimaciones on 'Pantalla': no animations to play; the close button shows"},
        {"empty order, with a wait", true, false,
         "ControlAnimaciones on 'Pantalla': no animations to play; the close button shows"},
        {"no list set", false, true,
         "ControlAnimaciones on 'Pantalla': no animations to play (_getAnimaciones is not set); the close button shows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.NewScene("Test", 0);
        scene = engine.scene();
        Build({}, c.delay, 2);
        if (c.unset) control->_getAnimaciones = nullptr;
        Show();
        // Checked before any frame runs. The count is tested ahead of the wait, so the case with a
        // 2 s wait shows the button just as early.
        EXPECT_TRUE(cerrar->activeSelf());
        EXPECT_EQ(LastLog(), c.log);
        RunTo(10);
        EXPECT_EQ(Index(), 0);
    }
}

TEST_F(AnimacionesTest, GetAnimacionesTakesItsStateMachineAndClipsBeforeTheFirstFrame) {
    Build({1});
    Frames(1);
    EXPECT_EQ(get->_animator.Get(), animator);
    std::vector<std::string> names;
    for (auto& clip : get->_animations) names.push_back(clip->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Reposo", "Anim1", "Anim2"}));  // the ones the scene has
}

TEST_F(AnimacionesTest, WithoutAStateMachineTheSequenceStillEndsAndSaysWhyOnce) {
    Build({2, 1}, false, 0, /*withAnimator=*/false);
    Show();
    // Two entries of 6 seconds end at 12 s, with or without an animator.
    RunTo(12.05);
    EXPECT_TRUE(cerrar->activeSelf());
    int reports = 0;
    // Each comparison adds 0 or 1. The run asks for the animator four times, to play and to rest
    // for each entry, yet one line is expected.
    for (auto& l : engine.log().Lines()) reports += l.text == "GetAnimaciones on 'Figura': the object has no animator";
    EXPECT_EQ(reports, 1);
}

}  // namespace
