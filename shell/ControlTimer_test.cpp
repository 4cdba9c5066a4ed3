/*
 * Drives a ControlTimer through a small shell of four screens and checks its label, its end
 * actions and its log lines. A test sets the timer's fields first and then shows screen S1,
 * because showing that screen is what starts the countdown. The tests that loop over a table
 * rebuild the whole scene for each row, so no row sees the screens, cues or flags left by the one
 * before. Times are measured from a start read off the unscaled clock, and checks sit about 0.05 s
 * to either side of a tick. The last test loads the same kind of timer from scene text instead of
 * building it in code.
 */
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/ControlNavegacion.h"
#include "shell/ControlScene.h"
#include "shell/ControlTimer.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

// Screens S0..S3 under Canvas, S0 shown; the countdown sits on Canvas/S1/Timer and starts when
// S1 is shown. Two loose objects E0 (shown) and E1 (hidden) for the show-or-hide action.
class TimerTest : public aula::testing::ShellFixture {
protected:
    // These pointers refer to objects of the current scene, and Build replaces them all. A copy
    // kept from before a Rebuild refers to the old scene.
    ControlNavegacion* nav = nullptr;
    ControlAudio* audio = nullptr;
    ControlScene* scenes = nullptr;
    ControlTimer* timer = nullptr;
    Text* label = nullptr;
    std::vector<Object*> screens;
    std::vector<Object*> elementos;

    TimerTest() { Build(); }

    // Clears both lists first, since Rebuild runs this again on the same fixture and the indices
    // used by the tests must start from 0.
    void Build() {
        screens.clear();
        elementos.clear();
        Object* canvas = Make("Canvas");
        Object* sound = Make("Audio", canvas);
        sound->AddComponent<AudioSource>();
        audio = sound->AddComponent<ControlAudio>();
        // The clip number is what the cue checks read back: PlayAudio(1) followed by PlayAudio(3)
        // is expected as "13".
        for (int i = 0; i < 4; ++i) audio->_clips.push_back(Clip("cue" + std::to_string(i), 0.5f));
        nav = canvas->AddComponent<ControlNavegacion>();
        nav->_controlAudio = audio;
        scenes = Make("Escenas")->AddComponent<ControlScene>();
        for (int i = 0; i < 4; ++i) {
            Object* s = Make("S" + std::to_string(i), canvas);
            // S1 is inactive while the timer is added to it below, so a test can still set the
            // timer's fields before the countdown first runs.
            s->SetActive(i == 0);
            screens.push_back(s);
            nav->_ListaLayouts.push_back(s);
        }
        Object* t = Make("Timer", screens[1]);
        label = t->AddComponent<Text>();
        // Not in the "mm : ss" form, so a label the countdown has not written can be told from one
        // it has.
        label->text = "inicial";
        timer = t->AddComponent<ControlTimer>();
        timer->_controlNavegacion = nav;
        timer->_controlScene = scenes;
        timer->_text = label;
        for (int i = 0; i < 2; ++i) {
            elementos.push_back(Make("E" + std::to_string(i)));
            // E0 starts shown and E1 hidden, so showing both changes just E1, hiding both changes
            // just E0, and a pair left alone stays different from either result.
            elementos.back()->SetActive(i == 0);
        }
    }
    // A fresh scene for the next row of a table.
    void Rebuild() {
        // The order matters: the new scene comes first, then the fixture's scene pointer is taken
        // again, and only then are the objects built.
        engine.NewScene("Test", 0);
        scene = engine.scene();
        Build();
    }
    // Screens are named by their index in _ListaLayouts, so Show(1) shows S1, the timer's own
    // screen, and starts the countdown.
    void Show(int screen) { nav->GoToLayout(screen); }
    int Shown() const { return nav->LayoutActual(); }
    // Appends one call with an integer argument to an event list, filled in by hand as a scene's
    // "OtherFunctions" entry would describe it. Calls run in the order they were added.
    void AddCall(EventList<>& list, Component* target, const char* method, int arg) {
        PersistentCall call;
        call.object = &target->gameObject();
        call.component = target;
        call.method = method;
        call.arg = Arg(arg);
        call.log = &engine.log();
        list.calls.push_back(call);
    }
};

// The label shows the remaining time at once and every second; the end action (here: a step
// forward) comes timeValue seconds after the screen is shown.
TEST_F(TimerTest, EveryTickCaseShowsItsTimesAndEndsOnTime) {
    for (const auto& c : aula::testing::kTickCases) {
        Rebuild();
        // Both fields must be set before CheckTick shows the screen, because a count of 0 ends
        // during that very call.
        timer->timeValue = c.timeValue;
        timer->_forward = true;
        // The three functions start the countdown, read the label and check the screen. Going
        // forward from S1 leads to S2, so the screen index is 1 until the end and 2 after it.
        CheckTick(
            c, [&] { Show(1); }, [&] { return label->text; }, [&](bool ended) { EXPECT_EQ(Shown(), ended ? 2 : 1); });
    }
}

// The countdown waits in real seconds, so even a time scale of 0, which stops game time, must not
// hold it back.
TEST_F(TimerTest, CountsRealSecondsWhateverTheTimeScale) {
    for (float scale : {0.0f, 0.25f, 1.0f, 4.0f}) {
        SCOPED_TRACE(scale);
        Rebuild();
        engine.time().timeScale = scale;
        timer->timeValue = 5;
        timer->_forward = true;
        // Taken from the unscaled clock because the scaled one would not advance at scale 0 and
        // would run four times too fast at scale 4.
        double t0 = engine.time().unscaledTime;
        Show(1);
        // From 5 the label shows 4 at once, 3 after one second and 2 after two, so just past two
        // seconds it reads "00 : 02".
        RunTo(2.05, t0);
        EXPECT_EQ(label->text, "00 : 02");
        // The end action is due at 5 s, after the shown zero has lasted its own second; the two
        // checks sit just before and just after it.
        RunTo(4.95, t0);
        EXPECT_EQ(Shown(), 1);
        RunTo(5.05, t0);
        EXPECT_EQ(Shown(), 2);
    }
}

// Several end actions may be set together, but only the first in a fixed order runs: next screen,
// named screen, scene, calls, objects. Each row turns on one action and, in the "over" rows, also
// those ranked below it, whose effects must then be absent.
TEST_F(TimerTest, TheFirstEndActionSetDecides) {
    struct Case {
        const char* what;
        bool forward, layout, scene, funcion, elemento, stateElemento;
        int shown;
        int sceneAfter;
        std::string cues;
        bool e0, e1;
    };
    // The numbers after the flags are the screen shown and the scene reached. The cues are those
    // expected, and the last two values say whether E0 and E1 end up active.
    const Case cases[] = {
        {"next screen", true, false, false, false, false, false, 2, 0, "", true, false},
        {"next screen over every other", true, true, true, true, true, true, 2, 0, "", true, false},
        {"named screen over scene, calls, objects", false, true, true, true, true, true, 3, 0, "", true, false},
        {"scene over calls and objects", false, false, true, true, true, true, 1, 4, "", true, false},
        {"calls over objects, in list order", false, false, false, true, true, true, 1, 0, "13", true, false},
        {"show the objects", false, false, false, false, true, true, 1, 0, "", true, true},
        {"hide the objects", false, false, false, false, true, false, 1, 0, "", false, false},
        {"no action", false, false, false, false, false, true, 1, 0, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        // With a time of 0 the end action runs inside Show(1), so its result can be checked
        // without letting time pass.
        timer->timeValue = 0;
        timer->_forward = c.forward;
        timer->_needLayout = c.layout;
        timer->_layout = Make("S3");  // not the screen itself: a copy bearing its name
        timer->_needScene = c.scene;
        // Set in every row, even where no scene load is asked for: the index alone must not load
        // anything while _needScene is false.
        timer->indexScene = 4;
        timer->_needFuncion = c.funcion;
        // The calls are also added in every row, so an empty cue string shows that the flag, not
        // an empty list, kept them from running.
        AddCall(timer->OtherFunctions, audio, "PlayAudio", 1);
        AddCall(timer->OtherFunctions, audio, "PlayAudio", 3);
        timer->_needElemento = c.elemento;
        timer->_stateElemento = c.stateElemento;
        timer->_elemento = {elementos[0], elementos[1]};
        // The trace is cumulative, so its length before the countdown marks where this row's cues
        // begin.
        size_t events = engine.trace().Events().size();
        Show(1);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(CuesSince(events), c.cues);
        EXPECT_EQ(elementos[0]->activeSelf(), c.e0);
        EXPECT_EQ(elementos[1]->activeSelf(), c.e1);
        // A scene load takes two seconds to happen, so the scene can only be checked after that
        // delay. In the other rows the same wait shows that no load was pending.
        Seconds(2.1);
        EXPECT_EQ(SceneIndex(), c.sceneAfter);
    }
}

// Calls the operation directly, without a countdown, to show that it checks the flag itself.
TEST_F(TimerTest, CallOtherFunctionsOnlyWhenItsFlagIsSet) {
    AddCall(timer->OtherFunctions, audio, "PlayAudio", 1);
    size_t events = engine.trace().Events().size();
    timer->CallOtherFunctions();
    EXPECT_EQ(CuesSince(events), "");
    timer->_needFuncion = true;
    timer->CallOtherFunctions();
    // The mark was taken before both calls, so a single "1" also confirms that the first call
    // played nothing.
    EXPECT_EQ(CuesSince(events), "1");
}

TEST_F(TimerTest, ShowingTheScreenAgainRestartsFromTheFullTime) {
    timer->timeValue = 10;
    timer->_forward = true;
    double t0 = engine.time().unscaledTime;
    Show(1);
    // Six ticks have passed since the first one: 10 - 1 - 6 = 3.
    RunTo(6.05, t0);
    EXPECT_EQ(label->text, "00 : 03");
    Show(0);  // leaving the screen cancels the countdown and its end action
    // Under four seconds were left, so a countdown still alive would have changed the label and
    // moved on to S2 long before 20 s.
    Seconds(20);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(label->text, "00 : 03");
    // The second run is timed from its own start; nothing of the first run's six seconds may carry
    // over.
    t0 = engine.time().unscaledTime;
    Show(1);
    EXPECT_EQ(label->text, "00 : 09");
    RunTo(4.05, t0);
    EXPECT_EQ(label->text, "00 : 05");
    t0 = engine.time().unscaledTime;
    Show(1);  // the screen already shown: hidden and shown again
    EXPECT_EQ(label->text, "00 : 09");
    // Ten full seconds count from the latest showing. Had the run that was four seconds in
    // survived, S2 would have appeared about six seconds after this start.
    RunTo(9.95, t0);
    EXPECT_EQ(Shown(), 1);
    RunTo(10.05, t0);
    EXPECT_EQ(Shown(), 2);
}

// Disabling must stop the running sequence and enabling must start one from the full time. Both
// would share _counter, so a leftover sequence would show up as a count that falls too fast.
TEST_F(TimerTest, ReenablingTheBehaviourRunsOneCountdown) {
    timer->timeValue = 10;
    double t0 = engine.time().unscaledTime;
    Show(1);
    // Halfway between two ticks, so the restarted countdown ticks at a different phase from the
    // old one.
    RunTo(3.5, t0);
    EXPECT_EQ(label->text, "00 : 06");
    timer->SetEnabled(false);
    timer->SetEnabled(true);
    t0 = engine.time().unscaledTime;
    EXPECT_EQ(label->text, "00 : 09");
    // One countdown gives 10 - 1 - 2 = 7; ticks of a second one on the same counter would bring it
    // lower.
    RunTo(2.05, t0);
    EXPECT_EQ(label->text, "00 : 07");
    EXPECT_EQ(timer->_counter, 7);
}

// The timer only asks for the load; the two-second wait runs on ControlScene's object, which is
// outside the canvas and stays active.
TEST_F(TimerTest, DelayedLoadBelongsToControlSceneAndSurvivesHidingTheTimer) {
    timer->timeValue = 1;
    timer->_needScene = true;
    timer->indexScene = 4;
    auto pipeline = std::make_shared<RenderPipelineAsset>();
    engine.renderPipeline = pipeline;
    // A different asset from the engine's current one, so the last check would notice if the
    // delayed load applied it.
    scenes->asset = std::make_shared<RenderPipelineAsset>();
    double t0 = engine.time().unscaledTime;
    Show(1);
    RunTo(1.05, t0);  // the end action has begun the delayed load
    Show(0);          // hiding the timer's screen stops the timer's sequences, not ControlScene's
    // One second of countdown plus two of delay puts the load at 3 s, between this check and the
    // next.
    RunTo(2.95, t0);
    EXPECT_EQ(SceneIndex(), 0);
    RunTo(3.1, t0);
    EXPECT_EQ(SceneIndex(), 4);
    EXPECT_EQ(engine.renderPipeline, pipeline);  // the delayed load leaves the pipeline as it was
}

// Each row removes or misplaces what one end action needs. The action must leave the screen as it
// is, log one line that names the timer by its path, and load no scene.
TEST_F(TimerTest, EndActionsWithoutWhatTheyNeedDoNothingAndSayWhy) {
    struct Case {
        const char* what;
        std::function<void()> set;
        std::string log;
    };
    const Case cases[] = {
        {"next screen without a navigator",
         [this] {
             timer->_forward = true;
             timer->_controlNavegacion = nullptr;
         },
         "ControlTimer on 'Canvas/S1/Timer': cannot go to the next screen: its ControlNavegacion is not set"},
        {"named screen without a navigator",
         [this] {
             timer->_needLayout = true;
             timer->_layout = screens[2];
             timer->_controlNavegacion = nullptr;
         },
         "ControlTimer on 'Canvas/S1/Timer': cannot go to a named screen: its ControlNavegacion is not set"},
        {"named screen that is not in the list",
         [this] {
             timer->_needLayout = true;
             timer->_layout = Make("Otra");
         },
         "ControlTimer on 'Canvas/S1/Timer': no screen is named 'Otra'"},
        {"named screen not set",
         [this] { timer->_needLayout = true; },
         "ControlTimer on 'Canvas/S1/Timer': no screen is named '(none)'"},
        {"scene without ControlScene",
         [this] {
             timer->_needScene = true;
             timer->indexScene = 4;
             timer->_controlScene = nullptr;
         },
         "ControlTimer on 'Canvas/S1/Timer': cannot load a scene: its ControlScene is not set"},
        {"a named screen that is its own screen, at 0 seconds",
         [this] {
             timer->_needLayout = true;
             timer->_layout = screens[1];
         },
         "ControlTimer on 'Canvas/S1/Timer': the end action showed its own screen again at 0 seconds; not repeated"},
    };
    // The set functions read the fixture's members when they are called, so they must run after
    // Rebuild to reach the new timer and screens.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        timer->timeValue = 0;
        c.set();
        // The action runs during this call. In the last row it shows S1 again, which would start
        // another countdown of 0 and so repeat without end if the timer did not stop it.
        Show(1);
        EXPECT_EQ(Shown(), 1);
        EXPECT_EQ(LastLog(), c.log);
        // Longer than the two-second load delay, so a load begun by mistake would have happened by
        // the check below.
        Seconds(2.5);
        EXPECT_EQ(SceneIndex(), 0);
    }
}

}  // namespace

namespace {

// The field and operation names a scene file uses, end to end.
TEST(ControlTimerScene, ASceneFileCountsDownAndCallsItsList) {
    Engine engine(Registry::Builtin());
    // "#canvas" refers to an object by its id and "Canvas/S1/Timer" by its path, while "component"
    // picks the component on it. S1 is active as written, so no call is needed to start the
    // countdown.
    const std::string text = R"({"aula": 1, "name": "Cronometro", "objects": [
      {"name": "Canvas", "id": "canvas",
       "components": [{"type": "ControlNavegacion", "fields": {
         "_ListaLayouts": [{"ref": "Canvas/S0"}, {"ref": "Canvas/S1"}, {"ref": "Canvas/S2"}]}}],
       "children": [
         {"name": "S0", "active": false},
         {"name": "S1", "children": [{"name": "Timer", "components": [
           {"type": "Text"},
           {"type": "ControlTimer", "fields": {
             "_controlNavegacion": {"ref": "#canvas", "component": "ControlNavegacion"},
             "timeValue": 2,
             "_text": {"ref": "Canvas/S1/Timer", "component": "Text"},
             "_needFuncion": true,
             "OtherFunctions": [{"target": {"ref": "#canvas", "component": "ControlNavegacion"},
                                 "method": "GoToLayout", "arg": 2}]}}]}]},
         {"name": "S2", "active": false}]}]})";
    // An empty result means the scene loaded; otherwise the returned text appears in the failure.
    ASSERT_EQ(aula::testing::LoadInlineScene(engine, text, "cronometro.json"), "");
    Scene& scene = *engine.scene();
    auto* label = scene.FindPath("Canvas/S1/Timer")->GetComponent<Text>();
    // No frame has been run by the test yet: loading alone starts the timer, which takes 2 down to
    // 1 and shows it.
    EXPECT_EQ(label->text, "00 : 01");
    engine.Run(1.05);
    EXPECT_EQ(label->text, "00 : 00");
    // The label already reads zero, but that zero is shown for a whole second before the end
    // action.
    EXPECT_TRUE(scene.FindPath("Canvas/S1")->activeSelf());
    engine.Run(1);
    // At 2.05 s the listed call GoToLayout(2) has run, hiding S1 and showing S2.
    EXPECT_FALSE(scene.FindPath("Canvas/S1")->activeSelf());
    EXPECT_TRUE(scene.FindPath("Canvas/S2")->activeSelf());
}

}  // namespace
