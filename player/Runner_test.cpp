/*
 * Feeds short timelines to TimelineRunner on a small build written to a temporary folder, then
 * checks the report, the engine's input, settings, log and trace, and what the components counted.
 * The fixture installs the build in one engine per test, and its Run helper parses the text and
 * makes a new runner for each call. What the engine holds therefore carries over from one Run to
 * the next inside a test, while the runner's own state, such as whether it has started the scene,
 * begins anew. Tests that need an untouched engine or a different build make their own.
 */
#include "player/Runner.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/input/Input.h"
#include "engine/storage/Settings.h"
#include "engine/app/App.h"
#include "player/Build.h"
#include "player/Frontend.h"
#include "player/TestFixture.h"

using namespace aula;
using aula::testing::TempDir;
using aula::testing::TestContador;

namespace {

// GoogleTest makes a new instance for each test, so neither the folder nor the engine is shared
// between tests.
class RunnerTest : public ::testing::Test {
protected:
    RunnerTest() : engine(Registry::Builtin()) {
        FileError error;
        auto build = LoadBuild(aula::testing::WriteTestBuild(dir), error);
        // EXPECT and not ASSERT: a fatal assertion returns from its function, which a constructor
        // does not allow. The `if` after it keeps a build that failed to load from being
        // dereferenced.
        EXPECT_TRUE(build) << error.Message();
        if (build) InstallBuild(engine, *build);
    }

    // A text that does not parse gives an empty report, which counts as passed by itself; the
    // failed EXPECT is what fails the test then.
    RunReport Run(const std::string& text, RunOptions options = {}) {
        TimelineError error;
        auto timeline = ParseTimeline(text, "t.timeline", error);
        EXPECT_TRUE(timeline) << error.Text();
        if (!timeline) return {};
        return TimelineRunner(engine, options).Run(*timeline);
    }

    // Looks the component up on each call, so it follows whichever scene is current. It needs a
    // Run that has started a scene with a Canvas, because both lookups are dereferenced at once.
    TestContador& Contador() { return *engine.scene()->FindPath("Canvas")->GetComponent<TestContador>(); }
    bool Logged(const std::string& line) const { return const_cast<Engine&>(engine).log().Contains(line); }

    // Declared before the engine, so the folder exists first and is destroyed only after the
    // engine is gone.
    TempDir dir;
    Engine engine;
};

std::string ErrorOf(const RunReport& r) { return r.error ? r.error->Text() : ""; }

}  // namespace

// With K lines kept by default, "Dice primera" has 2K + 1 later lines behind it when it is
// expected and "Dice segunda" has 4K, so both are found only if the log keeps more than K lines
// while a log expectation is still to come.
TEST_F(RunnerTest, ExpectLogFindsLinesWrittenLongBeforeAndTheLogIsLetGoAfterTheLastOne) {
    const size_t kept = KeptLines<LogLine>::kKeptByDefault;
    std::string filler;
    for (size_t i = 0; i < 2 * kept; ++i) filler += "call Canvas TestContador.Say relleno\n";
    RunReport r = Run("frames 1\ncall Canvas TestContador.Say primera\ncall Canvas TestContador.Say segunda\n" +
                      filler + "expect log \"Dice primera\"\n" + filler + "expect log \"Dice segunda\"\n" + filler);
    EXPECT_TRUE(r.Passed()) << (r.failures.empty() ? ErrorOf(r) : r.failures[0]);
    // The last filler adds 2K more lines with no expectation left, so the log must be back at its
    // default length.
    EXPECT_EQ(engine.log().Lines().size(), kept);
}

// The count can be traced through the text: the click brings it to 2 and Add 3 to 5. The speed is
// set to 0.1 and expected as 0.10001, which passes because numbers are compared with a small
// tolerance. Several commands may share a line when "|" parts them.
TEST_F(RunnerTest, ControlsActAsTheLearnerWould) {
    RunReport r = Run(R"(frames 1
click Canvas/Boton
expect text Canvas/Puntos "2"
expect log "Contador 2"
type Canvas/Campo "Otoño"
expect log "Dice Otoño"
expect text Canvas/Campo "Otoño"
call Canvas TestContador.Add 3 | call Canvas TestContador.Hide Canvas/Boton
call Canvas/Panel SetActive true
expect field Canvas TestContador.count 5
expect active Canvas/Boton false
expect active Canvas/Panel true
set Canvas TestContador.label "dos palabras" | set Canvas TestContador.speed 0.1
expect field Canvas TestContador.label "dos palabras"
expect field Canvas TestContador.speed 0.10001
event Canvas Cue 1 | call Canvas TestContador.Store 3
expect cue 1
expect setting Recurso 3
)");
    EXPECT_TRUE(r.Passed()) << ErrorOf(r) << (r.failures.empty() ? "" : r.failures[0]);
    EXPECT_EQ(engine.app().settings().webPage, "https://example.org/aula");
}

// "#id" names the object its scene file gave that id, wherever a path goes.
TEST_F(RunnerTest, IdsNameObjectsAsInSceneFiles) {
    // A reference set by id reads back as the object's path and the component type, here
    // "Canvas/Puntos#Text".
    RunReport r = Run(R"(frames 1
click #boton
expect field Canvas TestContador.count 2
call #panel SetActive true
expect active #panel true
call Canvas TestContador.Hide #boton
expect active #boton false
set Canvas TestContador.shown {"ref": "#puntos"}
expect field Canvas TestContador.shown "Canvas/Puntos#Text"
)");
    EXPECT_TRUE(r.Passed()) << ErrorOf(r) << (r.failures.empty() ? "" : r.failures[0]);
    // An id that no object has is an error that stops the run, not a failed expectation.
    r = Run("click #nada");
    EXPECT_EQ(ErrorOf(r), "t.timeline:1: no object with id \"nada\" in scene \"Inicio\"");
}

// The first `expect` is what starts the scene, since `setting` alone does not. The frame count of
// 0 shows that starting it runs no frame. Recurso then goes from a number to a text, so a later
// value may be of another type.
TEST_F(RunnerTest, SettingsAreSeededBeforeTheSceneStartsAndBetweenFrames) {
    RunReport r = Run(R"(setting Recurso 3
setting Volumen 0.25
expect setting Recurso 3
expect field Canvas TestContador.frames 0
frames 1
setting Recurso "tres"
expect setting Recurso "tres"
)");
    EXPECT_TRUE(r.Passed()) << ErrorOf(r) << (r.failures.empty() ? "" : r.failures[0]);
    EXPECT_EQ(engine.settings().GetFloat("Volumen"), 0.25f);
    EXPECT_EQ(engine.settings().GetString("Recurso"), "tres");
    // Stored before the scene loaded: the scene's hooks read them from the first one on.
    std::vector<std::string> order;
    // Other kinds of event are left out, so only the order of settings and scene loads counts. The
    // third setting comes after the load, hence "at least 3" below.
    for (const TraceEvent& e : engine.trace().Events())
        if (e.kind == "setting" || e.kind == "scene") order.push_back(e.kind + " " + e.text);
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "setting Recurso=3");
    EXPECT_EQ(order[1], "setting Volumen=0.25");
    EXPECT_EQ(order[2], "scene 0");
}

// Sticks and on-screen axes hold what they are set to; the on-screen axes are apart from the
// device axes of the same name.
TEST_F(RunnerTest, SticksAndOnScreenAxes) {
    // Canvas/Palanca reads the on-screen Vertical axis, and the last command to write it wins:
    // `stick 1 0` overwrites the first -0.25 with 0, then the second `onscreen` brings -0.25 back.
    // Canvas/Joystick holds its own values and stays at -1 throughout.
    RunReport r = Run(R"(stick Canvas/Joystick 0.5 -1
expect field Canvas/Joystick Joystick.horizontal 0.5
expect field Canvas/Joystick Joystick.vertical -1
onscreen Vertical -0.25 | axis Vertical 1
stick Canvas/Palanca 1 0
expect field Canvas/Palanca OnScreenStick.horizontal 1
expect field Canvas/Palanca OnScreenStick.vertical 0
frames 1
onscreen Vertical -0.25
expect field Canvas/Palanca OnScreenStick.vertical -0.25
expect field Canvas/Joystick Joystick.vertical -1
)");
    EXPECT_TRUE(r.Passed()) << ErrorOf(r) << (r.failures.empty() ? "" : r.failures[0]);
    // The device axis keeps the 1 it was given, although the on-screen axis of that name changed
    // three times.
    EXPECT_EQ(engine.input().GetAxis("Vertical"), 1);
    r = Run("stick Canvas/Puntos 0 0");
    EXPECT_EQ(ErrorOf(r), "t.timeline:1: \"Canvas/Puntos\" has no Joystick, TouchPad or OnScreenStick");
}

// Panel is inactive here and is still found by its id.
TEST_F(RunnerTest, DumpTracesAnObjectsState) {
    RunReport r = Run("dump #panel");
    ASSERT_TRUE(r.Passed()) << ErrorOf(r);
    ASSERT_NE(engine.trace().Last("state"), nullptr);
    // Only the beginning is compared, so what the state lists after the position is free to
    // change.
    EXPECT_TRUE(engine.trace().Last("state")->starts_with(
        "Canvas/Panel: active=false tag=\"Untagged\" parent=\"Canvas\" position=[0, 0, 0]"))
        << *engine.trace().Last("state");
    EXPECT_EQ(engine.time().frameCount, 0);  // no frame ran
}

// One frame from `frames 1` and two from the click make 3. The count is 3 as well: 2 from the
// click and 1 from Add. `key` and `axis` add no frame because they only set input for the next
// one.
TEST_F(RunnerTest, ClickTakesTwoFramesAndOtherCommandsNone) {
    RunReport r = Run("frames 1\nclick Canvas/Boton\ncall Canvas TestContador.Add 1\nkey Space\naxis Horizontal 1\n");
    ASSERT_TRUE(r.Passed()) << ErrorOf(r);
    EXPECT_EQ(Contador().frames, 3);
    EXPECT_EQ(Contador().count, 3);
}

// At 10 frames per second `run 1` takes 10 frames, and `frames 2` makes 12, each 0.1 s long: 1.2 s
// in all. The comparison allows a small difference because 0.1 has no exact binary form.
TEST_F(RunnerTest, RunUsesFramesOfOneOverFps) {
    ASSERT_TRUE(Run("fps 10\nrun 1\nframes 2").Passed());
    EXPECT_EQ(Contador().frames, 12);
    EXPECT_NEAR(engine.time().time, 1.2, 1e-6);
}

// With keepFps the `fps 10` line is passed over, so one second is 20 frames and not 10.
TEST_F(RunnerTest, CommandLineFpsAndSeedWin) {
    RunOptions options;
    options.fps = 20;
    options.keepFps = true;
    ASSERT_TRUE(Run("fps 10\nrun 1", options).Passed());
    EXPECT_EQ(Contador().frames, 20);
}

// A generator with the same seed gives the expected number from its first draw. The test build
// must therefore draw nothing while its scene starts, or Sortear would log a later number.
TEST_F(RunnerTest, SeedDecidesTheDraws) {
    ASSERT_TRUE(Run("seed 7\ncall Canvas TestContador.Sortear").Passed());
    Random expected(7);
    EXPECT_TRUE(Logged("Sorteo " + std::to_string(expected.Range(0, 1000000))));
}

// Cargar only asks for the scene: scene 0 is still current after the call, and scene 1 is there
// once a frame has run.
TEST_F(RunnerTest, SceneLoadsAtTheNextFrame) {
    RunReport r = Run("call Canvas TestContador.Cargar 1\nexpect scene 0\nframes 1\nexpect scene 1\nexpect log \"Inicio Fin\"");
    EXPECT_TRUE(r.Passed()) << (r.failures.empty() ? ErrorOf(r) : r.failures[0]);
}

// The starting scene comes from RunOptions; the runner's own Do for `build` is empty.
TEST_F(RunnerTest, StartsInTheSceneAsked) {
    RunOptions options;
    options.scene = 1;
    RunReport r = Run("expect scene 1", options);
    EXPECT_TRUE(r.Passed());
}

// The count stays at the 2 frames run before Salir. The `frames`, `run` and `click` commands after
// it are not errors; they just run no frame.
TEST_F(RunnerTest, NoFramesRunOnceTheAppHasQuit) {
    RunReport r = Run("frames 2\ncall Canvas TestContador.Salir\nframes 5\nrun 1\nclick Canvas/Boton\n"
                      "expect field Canvas TestContador.frames 2");
    EXPECT_TRUE(r.Passed()) << ErrorOf(r);
    EXPECT_TRUE(r.quit);
}

TEST_F(RunnerTest, FailedExpectationsAreCollectedAndTheRunGoesOn) {
    RunReport r = Run(R"(frames 1
expect text Canvas/Puntos "9"
expect active Canvas/Panel true
expect cue 2
expect setting Recurso 1
expect field Canvas TestContador.count 1
call Canvas TestContador.Add 4
expect field Canvas TestContador.count 4
)");
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.failures, (std::vector<std::string>{
                              "t.timeline:2: expected text Canvas/Puntos \"9\", found \"0\"",
                              "t.timeline:3: expected active Canvas/Panel true, found false",
                              "t.timeline:4: expected cue 2, found no cue played",
                              "t.timeline:5: expected setting Recurso 1, found 0 (not set)",
                              "t.timeline:6: expected field Canvas TestContador.count 1, found 0",
                          }));
}

// Each timeline begins with `frames 1`, so the frame count tells when the error was found: 1 if it
// came up while running, 0 if the check beforehand caught it.
TEST_F(RunnerTest, ErrorsNameTheLineAndStopTheRun) {
    struct Case {
        const char* timeline;
        const char* error;
        bool ran;  // whether anything ran before the error
    };
    // Which objects exist and which components they carry is known only in the loaded scene, so
    // those cases run first. Button.Press on Canvas is one: the type is registered, but Canvas has
    // none.
    const Case cases[] = {
        {"frames 1\nclick Canvas/Nada\nframes 1", "t.timeline:2: no object \"Canvas/Nada\" in scene \"Inicio\"", true},
        {"frames 1\ncall Canvas Button.Press", "t.timeline:2: \"Canvas\" has no Button component", true},
        {"frames 1\nevent Canvas/Puntos found", "t.timeline:2: no component of \"Canvas/Puntos\" has an operation \"found\"",
         true},
        {"frames 1\ntype Canvas/Puntos hola", "t.timeline:2: \"Canvas/Puntos\" has no InputField", true},
        {"frames 1\nexpect text Canvas hola", "t.timeline:2: \"Canvas\" has no Text or InputField", true},
        {"frames 1\ncall Canvas TestContador.Hide Canvas/Nada", "t.timeline:2: no object \"Canvas/Nada\" in scene \"Inicio\"",
         true},
        {"frames 1\nset Canvas TestContador.count \"x\"",
         "t.timeline:2: cannot set TestContador.count of \"Canvas\": expected a whole number", true},
        {"frames 1\ntouch 3 ended", "t.timeline:2: finger 3 is not touching; give its position (touch 3 <phase> X Y)",
         true},
        {"frames 1\nclick Canvas/Puntos",
         "t.timeline:2: cannot click \"Canvas/Puntos\": neither a UI rectangle nor a raycaster places it on the screen",
         true},
        // Names the registry does not know are found before anything runs.
        {"frames 1\ncall Canvas Nadie.Op", "t.timeline:2: no component type \"Nadie\" is registered", false},
        {"frames 1\ncall Canvas TestContador.Nada", "t.timeline:2: TestContador has no operation \"Nada\"", false},
        {"frames 1\ncall Canvas TestContador.Add abc", "t.timeline:2: TestContador.Add takes a whole number, found abc",
         false},
        {"frames 1\ncall Canvas TestContador.Add", "t.timeline:2: TestContador.Add takes a whole number, found no argument",
         false},
        {"frames 1\ncall Canvas TestContador.Salir 1", "t.timeline:2: TestContador.Salir takes no argument, found 1", false},
        {"frames 1\ncall Canvas/Panel SetActive 1", "t.timeline:2: SetActive takes true or false, found 1", false},
        // Overloads by argument: what each form takes.
        {"frames 1\ncall Canvas ControlPuntaje.IncreaseScore abc",
         "t.timeline:2: ControlPuntaje.IncreaseScore takes no argument or a whole number, found abc", false},
        {"frames 1\ncall Canvas ControlPuntaje.IncreaseScore 2.5",
         "t.timeline:2: ControlPuntaje.IncreaseScore takes no argument or a whole number, found 2.5", false},
        {"frames 1\nset Canvas TestContador.nada 1", "t.timeline:2: TestContador has no field \"nada\"", false},
        {"frames 1\nexpect field Canvas Text.nada 1", "t.timeline:2: Text has no field \"nada\"", false},
    };
    for (const Case& c : cases) {
        // A new engine per case, since frames run by an earlier case would spoil the frame count
        // checked at the end. The build is read again from the file the fixture wrote.
        Engine fresh(Registry::Builtin());
        FileError fileError;
        auto build = LoadBuild(dir.path() + "/build.json", fileError);
        ASSERT_TRUE(build);
        InstallBuild(fresh, *build);
        TimelineError parseError;
        auto timeline = ParseTimeline(c.timeline, "t.timeline", parseError);
        ASSERT_TRUE(timeline) << parseError.Text();
        RunReport r = TimelineRunner(fresh, {}).Run(*timeline);
        EXPECT_EQ(ErrorOf(r), c.error) << c.timeline;
        EXPECT_EQ(fresh.time().frameCount, c.ran ? 1 : 0) << c.timeline;
    }
}

// What goes wrong inside an operation goes to the log with the operation, the object and the
// message. It is not an error of the timeline, so the next command still runs.
TEST_F(RunnerTest, AFailureInsideAnOperationIsOneLogLine) {
    RunReport r = Run("call Canvas TestContador.Fail\nframes 1");
    EXPECT_TRUE(r.Passed()) << ErrorOf(r);
    EXPECT_TRUE(Logged("TestContador.Fail on 'Canvas': a propósito"));
}

// No frame runs after the touches, so the checks see the input as prepared for the next one. The
// first finger also acts as the pointer, hence the position 10 and the button going down.
TEST_F(RunnerTest, TouchesAndPointerSetTheNextFrame) {
    ASSERT_TRUE(Run("frames 1\ntouch 0 began 10 20\ntouch 1 began 30 40").Passed());
    EXPECT_EQ(engine.input().touchCount(), 2);
    EXPECT_TRUE(engine.input().GetMouseButtonDown());
    EXPECT_FLOAT_EQ(engine.input().mousePosition().x, 10);
    // A touch that ends without a position ends where the finger is.
    ASSERT_TRUE(Run("frames 1\ntouch 1 ended").Passed());
    // Finger 1 began at (30, 40) in the previous Run. That Run had another runner, so the position
    // must come from the engine.
    EXPECT_FLOAT_EQ(engine.input().GetTouch(1).position.y, 40);
    EXPECT_EQ(engine.input().GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(RunnerTest, StartSceneFailureIsReported) {
    Engine fresh(Registry::Builtin());
    TempDir other;
    other.Write("roto.json", R"({"aula": 1, "objects": [{"name": 3}]})");
    FileError error;
    auto build = LoadBuild(other.path() + "/roto.json", error);
    ASSERT_TRUE(build) << error.Message();
    InstallBuild(fresh, *build);
    TimelineError parseError;
    auto timeline = ParseTimeline("seed 1\nframes 1", "t.timeline", parseError);
    RunReport r = TimelineRunner(fresh, {}).Run(*timeline);
    EXPECT_TRUE(r.sceneFailed);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->line, 2);
    EXPECT_NE(r.error->message.find("Scene 0 could not be loaded: " + other.path() + "/roto.json: /objects/0/name"),
              std::string::npos)
        << r.error->message;
}

// A view that counts the frames it is given and answers with one colour.
class CountingView : public FrameView {
public:
    void Draw(Engine&) override { ++frames; }
    // Gives no colour until a frame has been drawn, which the runner reports as "no frame drawn
    // yet". The last position asked for is kept for the test.
    std::optional<Rgb> Pixel(float x, float y) override {
        asked = {x, y};
        return frames ? std::optional<Rgb>(Rgb{10, 200, 30}) : std::nullopt;
    }
    // Records the path and writes no file.
    bool SavePng(const std::string& path, std::string& error) override {
        saved.push_back(path);
        return true;
    }
    int frames = 0;
    Vector2 asked;
    std::vector<std::string> saved;
};

// Without a view a pixel expectation fails, while a screenshot only leaves a log line, so there is
// one failure and not two.
TEST_F(RunnerTest, PixelsAndScreenshotsNeedAView) {
    RunReport r = Run("frames 1\nexpect pixel 640 360 0 0 0\nscreenshot inicio");
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_EQ(r.failures[0], "t.timeline:2: expected pixel 640 360 0 0 0, found no frame drawn (pixels are looked at "
                             "under aula test --render)");
    EXPECT_TRUE(Logged("screenshot inicio: no frame is drawn in a headless run"));
}

// `run 0.1` at the default 60 frames per second is 6 frames, between the 2 asked for and the 2 of
// the click. The optional fourth number of `expect pixel` is the tolerance per channel: 14 196 34
// is exactly 4 away from 10 200 30 and passes, while 15 is 5 away from 10 and fails.
TEST_F(RunnerTest, AViewDrawsEveryFrameAndAnswersForPixels) {
    CountingView view;
    RunOptions options;
    options.view = &view;
    options.screenshotDir = dir.path();
    RunReport r = Run(R"(expect pixel 1 2 10 200 30
frames 2 | run 0.1 | click Canvas/Boton
expect pixel 640.5 360 10 200 30
expect pixel 640 360 14 196 34 4
expect pixel 640 360 15 200 30 4
screenshot inicio)",
                      options);
    EXPECT_EQ(view.frames, 2 + 6 + 2);
    EXPECT_FLOAT_EQ(view.asked.x, 640);
    ASSERT_EQ(r.failures.size(), 2u) << ErrorOf(r);
    EXPECT_EQ(r.failures[0], "t.timeline:1: expected pixel 1 2 10 200 30, found no frame drawn yet");
    EXPECT_EQ(r.failures[1], "t.timeline:5: expected pixel 640 360 15 200 30 4, found 10 200 30");
    EXPECT_EQ(view.saved, std::vector<std::string>{dir.path() + "/inicio.png"});
}
