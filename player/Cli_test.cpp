/*
 * Runs whole commands through RunCli with string streams in place of the console and checks the
 * exit code, out and err. Most tests write a small build of two scenes into a TempDir, add
 * timelines or scene files beside it and compare the printed text, often word for word, so a
 * changed message in the player shows up here. Paths under content/ appear only in commands that
 * are refused before they read a file, so those files need not exist. Exit codes are written as
 * numbers, which pins the values scripts see and not just the names.
 */
#include "player/Cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

#include <sstream>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"

#include "player/TestFixture.h"

using namespace aula;
using aula::testing::TempDir;

namespace {

// Both streams are kept apart, since several tests check that nothing reached the other one.
struct Outcome {
    int exit;
    std::string out, err;
};

// The command runs in the test's own process, so a crash in run or check would take the test
// program with it; timelines given to test without --render run in processes of their own.
Outcome Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int exit = RunCli(args, out, err);
    return {exit, out.str(), err.str()};
}

// For messages of which only a part is fixed or of interest.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(Cli, BadUsageIsExitTwoWithAUsageLine) {
    TempDir dir;
    std::string build = aula::testing::WriteTestBuild(dir);
    // message is null where the first line contains a path from the temporary folder or is not
    // pinned; then only its start, "aula ", is checked.
    struct Case {
        std::vector<std::string> args;
        const char* message;  // first line of err
        const char* usage;    // the usage line that follows
    };
    // Some rows fix the finer rules of option parsing: "--trace=1" is unknown because a switch
    // takes no value, "-1" after --for is read as its value and fails the range, and --fps 0 lies
    // under the smallest rate accepted.
    const Case cases[] = {
        {{}, "aula: no command given", "usage: aula <run|test|check|schema|play>"},
        {{"frob"}, "aula: unknown command \"frob\"", "usage: aula <run|test|check|schema|play>"},
        {{"run"}, "aula run: no BUILD given (on the command line, or on the timeline's build line)", "usage: aula run BUILD"},
        {{"run", build, "--bogus"}, "aula run: unknown option --bogus", "usage: aula run BUILD"},
        {{"run", build, "-x"}, "aula run: unknown option -x", "usage: aula run BUILD"},
        {{"run", build, "--trace=1"}, "aula run: unknown option --trace=1", "usage: aula run BUILD"},
        {{"run", build, "--fps"}, "aula run: --fps needs a value", "usage: aula run BUILD"},
        {{"run", build, "--fps", "0"}, "aula run: --fps takes frames per second (more than 0, at most 1000) (not \"0\")",
         "usage: aula run BUILD"},
        {{"run", build, "--for", "-1"}, "aula run: --for takes seconds (0 to 3600) (not \"-1\")", "usage: aula run BUILD"},
        {{"run", build, "--seed=x"}, "aula run: --seed takes a whole number from 0 (not \"x\")", "usage: aula run BUILD"},
        {{"run", build, "--scene", "-2"}, "aula run: --scene takes a whole number from 0 (not \"-2\")",
         "usage: aula run BUILD"},
        {{"run", build, build}, nullptr, "usage: aula run BUILD"},
        {{"test"}, "aula test: no FILES given", "usage: aula test [--render] [--screenshot DIR] [--max-game-time SECONDS] FILES..."},
        {{"test", "--fps", "3"}, "aula test: unknown option --fps", "usage: aula test [--render] [--screenshot DIR] [--max-game-time SECONDS] FILES..."},
        {{"test", dir.path() + "/nada"}, nullptr, "usage: aula test [--render] [--screenshot DIR] [--max-game-time SECONDS] FILES..."},
        {{"test", dir.path() + "/scenes"}, nullptr, "usage: aula test [--render] [--screenshot DIR] [--max-game-time SECONDS] FILES..."},  // no timelines in it
        {{"check"}, "aula check: no FILES given", "usage: aula check FILES..."},
        {{"schema", "extra"}, "aula schema: takes no arguments (given: extra)", "usage: aula schema"},
    };
    for (const Case& c : cases) {
        Outcome o = Cli(c.args);
        EXPECT_EQ(o.exit, 2) << o.err;
        // A refused command must leave out empty, so that a script reading it never takes an error
        // for a result.
        EXPECT_EQ(o.out, "");
        // Cuts err at its first newline; without one, find gives npos and substr keeps the whole
        // text.
        std::string first = o.err.substr(0, o.err.find('\n'));
        if (c.message) EXPECT_EQ(first, c.message);
        else EXPECT_EQ(first.rfind("aula ", 0), 0u) << o.err;
        // The newline in front means the usage must start a line of its own after the message.
        // Only its beginning is compared, so later options can be added without touching most
        // rows.
        EXPECT_TRUE(Has(o.err, std::string("\n") + c.usage)) << o.err;
    }
}

TEST(Cli, HelpOnEveryCommand) {
    Outcome top = Cli({"--help"});
    EXPECT_EQ(top.exit, 0);
    EXPECT_TRUE(Has(top.out, "usage: aula run BUILD"));
    // The loop variable is a std::string because it is joined to a literal below, which two char
    // pointers would not allow.
    for (std::string command : {"run", "test", "check", "schema", "play"}) {
        Outcome o = Cli({command, "--help"});
        EXPECT_EQ(o.exit, 0) << command;
        // rfind with position 0 matches only at the start, so the usage has to be the first thing
        // printed. play passes too although no window exists here, because help is answered before
        // the front end is asked for.
        EXPECT_EQ(o.out.rfind("usage: aula " + command, 0), 0u) << o.out;
        EXPECT_EQ(o.err, "");
    }
}

// The player's tests link no front end: the window and offscreen drawing are not there.
TEST(Cli, PlayAndRenderNeedTheWindow) {
    Outcome o = Cli({"play", "content/build.json"});
    EXPECT_EQ(o.exit, 2);
    EXPECT_TRUE(Has(o.err, "aula play: the window is not available in this build")) << o.err;
    // --render is refused before the files are expanded, so the message is about the window and
    // not about a missing timeline.
    Outcome t = Cli({"test", "--render", "content/tests/lanzador.timeline"});
    EXPECT_EQ(t.exit, 2);
    EXPECT_TRUE(Has(t.err, "--render needs the window")) << t.err;
}

TEST(Cli, PlayAndTestOptionsAreChecked) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // These mistakes must be found without a front end: play parses its options and counts its
    // BUILDs first, and test looks at --screenshot without --render before it asks for the window.
    // Otherwise each row would report the missing window instead.
    for (const Case& c : std::vector<Case>{
             {{"play", "content/build.json", "--bogus"}, "unknown option --bogus"},
             {{"play", "a.json", "b.json"}, "one BUILD only"},
             {{"test", "--screenshot", "out", "content/tests/lanzador.timeline"}, "--screenshot needs --render"},
         }) {
        Outcome o = Cli(c.args);
        EXPECT_EQ(o.exit, 2) << c.args.back();
        EXPECT_TRUE(Has(o.err, c.err)) << o.err;
    }
}

TEST(Cli, SchemaIsJson) {
    Outcome o = Cli({"schema"});
    // Stops the test here on failure, since parse throws on text that is not JSON and would hide
    // the real message.
    ASSERT_EQ(o.exit, 0) << o.err;
    auto schema = nlohmann::json::parse(o.out);
    EXPECT_TRUE(schema.contains("$schema"));
}

TEST(Cli, BadFilesAreExitTwo) {
    TempDir dir;
    std::string build = aula::testing::WriteTestBuild(dir);
    // The list is valid JSON with a number where a path belongs, so the error must point at the
    // element, /scenes/0, and not just at the file.
    std::string list = dir.Write("malo.json", R"({"aula": 1, "scenes": [7]})");
    Outcome o = Cli({"run", list});
    EXPECT_EQ(o.exit, 2);
    EXPECT_EQ(o.err, list + ": /scenes/0: expected a scene file path (a string)\n");

    // The mistake is on the second line, after a good first one. The empty out below shows that
    // the whole timeline is read before its first frame runs.
    std::string script = dir.Write("t.timeline", "frames 1\nrun soon\n");
    o = Cli({"run", build, "--script", script});
    EXPECT_EQ(o.exit, 2);
    EXPECT_EQ(o.err, script + ":2: expected seconds to run (0 to 3600), found \"soon\"\n");
    EXPECT_EQ(o.out, "");  // nothing ran

    o = Cli({"run", build, "--script", dir.path() + "/nada.timeline"});
    EXPECT_EQ(o.exit, 2);
    EXPECT_EQ(o.err, dir.path() + "/nada.timeline:0: cannot read the timeline file\n");

    // The build itself loads; only the start of the scene fails. The list holds scenes 0 and 1, so
    // 5 is out of range.
    o = Cli({"run", build, "--scene", "5"});
    EXPECT_EQ(o.exit, 2);
    EXPECT_EQ(o.err, "Scene 5 could not be loaded: scene 5 is not in the build list (2 scenes)\n");

    // With a script too: a starting scene that cannot load is a bad file, not a failed run.
    std::string fine = dir.Write("bien.timeline", "frames 1\n");
    // The same error now comes back through the timeline runner and carries the timeline's line,
    // yet the exit code stays 2 because the report marks the starting scene as the cause.
    o = Cli({"run", build, "--scene", "5", "--script", fine});
    EXPECT_EQ(o.exit, 2);
    EXPECT_EQ(o.err, fine + ":1: Scene 5 could not be loaded: scene 5 is not in the build list (2 scenes)\n");
}

TEST(Cli, RunPrintsLogLinesAndTrace) {
    TempDir dir;
    std::string build = aula::testing::WriteTestBuild(dir);
    // A "|" puts two commands on one timeline line. The script draws out one line of each kind: a
    // plain log line, a warning, an error, a stored setting, a cue, an object shown and a change
    // of scene.
    std::string script = dir.Write("t.timeline", R"(frames 1
click Canvas/Boton
call Canvas TestContador.Warn | call Canvas TestContador.Fail
call Canvas TestContador.Store 3 | event Canvas Cue 1
call Canvas/Panel SetActive true
call Canvas TestContador.Cargar 1
frames 1
expect scene 1
)");
    Outcome o = Cli({"run", build, "--script", script, "--trace"});
    EXPECT_EQ(o.exit, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // Log lines and trace events share one stream in the order they happened, so a sink attached
    // too late or a reordered event breaks this comparison. An error logged by a component does
    // not fail the run: the exit code is 0.
    EXPECT_EQ(o.out,
              "[scene] 0\n"
              "Inicio Canvas\n"
              "Contador 2\n"
              "warning: Cuidado\n"
              "error: TestContador.Fail on 'Canvas': a propósito\n"
              "[setting] Recurso=3\n"
              "[cue] 1\n"
              "[show] Canvas/Panel\n"
              "[scene] 1\n"
              "Inicio Fin\n");

    // Without --trace only the log; the timeline's failures go to err with exit 1.
    std::string failing = dir.Write("f.timeline", "frames 1\nexpect text Canvas/Puntos \"3\"\nexpect log \"Inicio Canvas\"\n");
    o = Cli({"run", build, "--script", failing});
    EXPECT_EQ(o.exit, 1);
    EXPECT_EQ(o.out, "Inicio Canvas\n");
    EXPECT_EQ(o.err, failing + ":2: expected text Canvas/Puntos \"3\", found \"0\"\n");

    // An error found while running names its line: the run failed, exit 1 (as the scene test would).
    std::string broken = dir.Write("b.timeline", "frames 1\nclick Canvas/Nada\n");
    // Unlike a failed expectation, a missing object is an error that ends the run, but it is found
    // only while running and so gives 1, not the 2 of a bad file.
    o = Cli({"run", build, "--script", broken});
    EXPECT_EQ(o.exit, 1);
    EXPECT_EQ(o.err, broken + ":2: no object \"Canvas/Nada\" in scene \"Inicio\"\n");
}

// The engine keeps only its last log lines and events; the run still prints every one.
TEST(Cli, RunPrintsEveryLineOfALongRunThoughTheLogKeepsOnlyTheLast) {
    TempDir dir;
    std::string build = aula::testing::WriteTestBuild(dir);
    // Three times what the log keeps by default, so a run that printed the kept lines at the end,
    // instead of each as it is written, would lose the first two thirds.
    const size_t many = 3 * KeptLines<LogLine>::kKeptByDefault;
    std::string script = "frames 1\n", expected = "[scene] 0\nInicio Canvas\n";
    for (size_t i = 0; i < many; ++i) {
        // Each pass writes one log line and one trace event, so both streams grow past what is
        // kept.
        script += "call Canvas TestContador.Say " + std::to_string(i) + " | event Canvas Cue 1\n";
        expected += "Dice " + std::to_string(i) + "\n[cue] 1\n";
    }
    Outcome o = Cli({"run", build, "--script", dir.Write("largo.timeline", script), "--trace"});
    EXPECT_EQ(o.exit, 0) << o.err;
    // Compared inside EXPECT_TRUE so that a mismatch prints a line count and not two very long
    // texts.
    EXPECT_TRUE(o.out == expected) << "printed " << std::count(o.out.begin(), o.out.end(), '\n') << " lines";
}

TEST(Cli, RunWithoutScriptRunsForSecondsAndStopsAtQuit) {
    TempDir dir;
    aula::testing::WriteTestBuild(dir);
    // A scene whose counter quits the app from its button list at load is not needed: one that
    // runs for a while shows the length, the settings file shows the run really happened.
    std::string scene = dir.Write("uno.json", R"({"aula": 1, "objects": [
      {"name": "A", "components": [{"type": "TestContador"}]}]})");
    // Half a second at 10 fps is five frames, and the start line must appear once, not once a
    // frame.
    Outcome o = Cli({"run", scene, "--for", "0.5", "--fps", "10"});
    EXPECT_EQ(o.exit, 0) << o.err;
    EXPECT_EQ(o.out, "Inicio A\n");

    std::string settings = dir.path() + "/settings.json";
    // The quit comes before "frames 3". The expected text ends at "[quit]" and has no "Inicio A",
    // so the frames asked for after the quit leave no output, and quitting early is still exit 0.
    std::string script = dir.Write("s.timeline", "call A TestContador.Store 4\ncall A TestContador.Salir\nframes 3\n");
    o = Cli({"run", scene, "--script", script, "--settings", settings, "--trace"});
    EXPECT_EQ(o.exit, 0) << o.err;
    EXPECT_EQ(o.out, "[scene] 0\n[setting] Recurso=4\n[quit]\n");
    // A second run with the same settings file must find the 4 stored by the first, which shows
    // that the value went to the file and not only to memory. The script also has no newline at
    // its end.
    o = Cli({"run", scene, "--script", dir.Write("e.timeline", "expect setting Recurso 4"), "--settings", settings});
    EXPECT_EQ(o.exit, 0) << o.err;
}

TEST(Cli, TestPrintsOneLinePerTestAndASummary) {
    TempDir dir;
    aula::testing::WriteTestBuild(dir);
    // The build path is relative to the timeline's own folder, tests/, and so climbs one level to
    // reach build.json.
    dir.Write("tests/a_pasa.timeline",
              "build ../build.json\nclick Canvas/Boton\nexpect text Canvas/Puntos \"2\"\nexpect log \"Contador 2\"\n");
    dir.Write("tests/b_falla.timeline",
              "build build.json 1   # found from the folder above\nframes 1\nexpect scene 0\nexpect log \"Inicio Fin\"\n"
              "expect log \"Inicio Fin\"\n");
    dir.Write("tests/sub/c_error.timeline", "build build.json\nframes 1\ntype Canvas/Nada hola\nexpect scene 0\n");
    // Must not be picked up by the folder search: the summary counts three tests, not four.
    dir.Write("tests/notas.txt", "not a timeline");
    Outcome o = Cli({"test", dir.path() + "/tests"});
    // Errors met while a test runs count as failures, so the code is 1; no file here is bad in
    // itself.
    EXPECT_EQ(o.exit, 1) << o.err;
    std::string t = dir.path() + "/tests/";
    // The sorted order puts a_pasa and b_falla before sub/c_error, and each test's failures stand
    // right under its FAIL line.
    EXPECT_EQ(o.out, "PASS " + t + "a_pasa.timeline\n" +
                         "FAIL " + t + "b_falla.timeline\n" +
                         t + "b_falla.timeline:3: expected scene 0, found 1\n" +
                         t + "b_falla.timeline:5: expected log \"Inicio Fin\", found no such line after log line 1 "
                             "(the log has 1 line)\n" +
                         "FAIL " + t + "sub/c_error.timeline\n" +
                         t + "sub/c_error.timeline:3: no object \"Canvas/Nada\" in scene \"Inicio\"\n" +
                         "1 passed, 2 failed\n");

    Outcome pass = Cli({"test", t + "a_pasa.timeline"});
    EXPECT_EQ(pass.exit, 0);
    EXPECT_EQ(pass.out, "PASS " + t + "a_pasa.timeline\n1 passed, 0 failed\n");
}

TEST(Cli, TestWithABadFileIsExitTwo) {
    TempDir dir;
    aula::testing::WriteTestBuild(dir);
    std::string good = dir.Write("bien.timeline", "build build.json\nframes 1\n");
    // Three ways for a test file to be bad: no build line, a line that cannot be parsed, and a
    // build that does not exist. Each gets its own message, and the good test beside them still
    // runs.
    std::string noBuild = dir.Write("sin.timeline", "frames 1\n");
    std::string badLine = dir.Write("malo.timeline", "build build.json\nframes x\n");
    std::string badBuild = dir.Write("roto.timeline", "build nada.json\nframes 1\n");
    Outcome o = Cli({"test", good, noBuild, badLine, badBuild});
    // One bad file is enough for 2, although a test passed.
    EXPECT_EQ(o.exit, 2);
    EXPECT_TRUE(Has(o.out, "PASS " + good + "\n"));
    EXPECT_TRUE(Has(o.out, "FAIL " + noBuild + "\n" + noBuild +
                               ":1: expected a build command first (build BUILD [SCENE]): a scene test names its build\n"));
    EXPECT_TRUE(Has(o.out, "FAIL " + badLine + "\n" + badLine +
                               ":2: expected a number of frames (0 to 1000000), found \"x\"\n"));
    // The missing build is named as the timeline wrote it, without the temporary folder in front.
    EXPECT_TRUE(Has(o.out, "FAIL " + badBuild + "\nnada.json: expected a readable file (it cannot be opened)\n"));
    EXPECT_TRUE(Has(o.out, "1 passed, 3 failed\n"));
}

TEST(Cli, CheckValidatesScenesBuildsAndTimelines) {
    TempDir dir;
    std::string build = aula::testing::WriteTestBuild(dir);
    Outcome o = Cli({"check", build});
    EXPECT_EQ(o.exit, 0) << o.out;
    // The build list itself and the two scenes it names.
    EXPECT_EQ(o.out, "3 files checked, 0 with errors\n");

    std::string badScene = dir.Write("otros/malo.json", R"({"aula": 1, "objects": [{"name": "A", "components": [{"type": "Nadie"}]}]})");
    std::string badTimeline = dir.Write("otros/t.timeline", "call A Nadie.Op\n");
    // The folder search meets the two scenes directly as well as through build.json. Five is the
    // list, its two scenes and the two bad files, so each scene was counted once.
    o = Cli({"check", dir.path()});
    EXPECT_EQ(o.exit, 2);
    EXPECT_TRUE(Has(o.out, badScene + ": /objects/0/components/0/type: expected a registered component type"));
    EXPECT_TRUE(Has(o.out, badTimeline + ":1: no component type \"Nadie\" is registered\n"));
    EXPECT_TRUE(Has(o.out, "5 files checked, 2 with errors\n")) << o.out;
}

namespace {

// An output that keeps what had been written each time it was flushed.
class Flushes : public std::stringbuf {
public:
    // Each entry holds all the text written so far, not just what was new since the flush before,
    // because str() returns the whole buffer.
    std::vector<std::string> seen;

protected:
    // Flushing an ostream, by flush() or endl, ends up here. Returning 0 reports success; -1 would
    // put the stream in a bad state.
    int sync() override {
        seen.push_back(str());
        return 0;
    }
};

}  // namespace

// Each test's line is out as soon as it ends; a test that brings its process down fails by name
// and the tests after it still run.
TEST(Cli, TestFlushesEachLineAndReportsACrashingTestByName) {
    TempDir dir;
    aula::testing::WriteTestBuild(dir);
    std::string a = dir.Write("tests/a.timeline", "build ../build.json\nclick Canvas/Boton\nexpect text Canvas/Puntos \"2\"\n");
    // The crashing test stands between two that pass, so the output shows both that the earlier
    // result is kept and that the later test still runs.
    std::string b = dir.Write("tests/b.timeline", "build ../build.json\nframes 1\ncall Canvas TestContador.Derrumbar\n");
    std::string c = dir.Write("tests/c.timeline", "build ../build.json\nframes 1\n");
    Flushes buffer;
    std::ostream out(&buffer);
    std::ostringstream err;
    int exit = RunCli({"test", dir.path() + "/tests"}, out, err);
    EXPECT_EQ(exit, 1);
    // Signal 6 is SIGABRT. The line begins with the timeline's path alone, as no line number is
    // known for a process that died.
    const std::string crash = b + ": the test brought its process down (signal 6, Aborted)\n";
    EXPECT_EQ(buffer.str(), "PASS " + a + "\nFAIL " + b + "\n" + crash + "PASS " + c + "\n2 passed, 1 failed\n");
    // Guards the indexing below: there is one flush for each of the three tests, and the summary
    // line adds another.
    ASSERT_GE(buffer.seen.size(), 3u);
    EXPECT_EQ(buffer.seen[0], "PASS " + a + "\n");
    // The second snapshot ends with the crash message and has nothing of c yet, so b's result was
    // out before the next result was printed.
    EXPECT_EQ(buffer.seen[1], "PASS " + a + "\nFAIL " + b + "\n" + crash);
}

// A timeline that asks for more game time than --max-game-time fails at that line at once.
TEST(Cli, AnEndlessTimelineFailsAtItsLine) {
    TempDir dir;
    std::string build = aula::testing::WriteTestBuild(dir);
    // At 0.001 fps a frame lasts 1000 s, so 1000000 frames come to 1E+09 s, far past the 86400 s
    // allowed by default. The test can only finish quickly if the command is refused before its
    // frames are run.
    std::string endless = dir.Write("largo.timeline", "build build.json\nfps 0.001\nframes 1000000\nexpect scene 0\n");
    Outcome o = Cli({"test", endless});
    EXPECT_EQ(o.exit, 1);
    EXPECT_EQ(o.out, "FAIL " + endless + "\n" + endless +
                         ":3: \"frames 1000000\" would take the run to 1E+09 s of game time, past --max-game-time "
                         "86400 s; the test stops here\n0 passed, 1 failed\n");
    // The first run takes 1 s and the second asks for 1.5 s more, 2.5 s in all against a limit of
    // 2. The timescale of 0 in between shows that the requested seconds are counted even while
    // game time stands still.
    std::string shortRun = dir.Write("corto.timeline", "build build.json\nrun 1\ntimescale 0\nrun 1.5\n");
    o = Cli({"test", shortRun, "--max-game-time", "2"});
    EXPECT_EQ(o.exit, 1);
    EXPECT_TRUE(Has(o.out, shortRun + ":4: \"run 1.5\" would take the run to 2.5 s of game time, past --max-game-time 2 s"))
        << o.out;
    // The same limit holds for run, but there the message goes to err, since out carries only the
    // log.
    o = Cli({"run", build, "--script", shortRun, "--max-game-time", "2"});
    EXPECT_EQ(o.exit, 1);
    EXPECT_TRUE(Has(o.err, shortRun + ":4: \"run 1.5\" would take the run to 2.5 s")) << o.err;
    // With a limit of 3 the same 2.5 s fit and the run ends normally.
    o = Cli({"run", build, "--script", shortRun, "--max-game-time", "3"});
    EXPECT_EQ(o.exit, 0) << o.err;
    o = Cli({"test", shortRun, "--max-game-time", "0"});
    EXPECT_EQ(o.exit, 2);
    EXPECT_TRUE(Has(o.err, "aula test: --max-game-time takes seconds of game time (more than 0) (not \"0\")")) << o.err;
}

// What is not a regular file is never read as a scene, a build list or the stored settings: the
// command says so and exits 2 (a FIFO once held the start; a device was set aside and replaced).
TEST(Cli, WhatIsNotARegularFileIsRefused) {
    TempDir dir;
    std::string build = aula::testing::WriteTestBuild(dir);
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so a command
    // that opened it would hang this test instead of failing it.
    std::string fifo = dir.path() + "/fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // --for 0 asks for no frames, so even if the file were accepted the run would end at once.
    Outcome o = Cli({"run", build, "--settings", fifo, "--for", "0"});
    EXPECT_EQ(o.exit, 2);
    EXPECT_EQ(o.err, "aula run: Settings file " + fifo + " is a FIFO, not a regular file; nothing was changed\n");
    EXPECT_EQ(o.out, "");
    // The temporary folder itself stands in for a settings file.
    o = Cli({"run", build, "--settings", dir.path(), "--for", "0"});
    EXPECT_EQ(o.exit, 2);
    EXPECT_EQ(o.err, "aula run: Settings file " + dir.path() + " is a folder, not a regular file; nothing was changed\n");
    o = Cli({"run", fifo});
    EXPECT_EQ(o.exit, 2);
    EXPECT_EQ(o.err, fifo + ": expected a build list or a scene file (it is a device, a FIFO or a socket, not a regular "
                            "file)\n");
    // /dev/zero never ends, so reading it as a text would not come to a stop; it must be refused
    // by its kind before any reading.
    o = Cli({"run", "/dev/zero"});
    EXPECT_EQ(o.exit, 2);
    EXPECT_EQ(o.err, "/dev/zero: expected a build list or a scene file (it is a device, a FIFO or a socket, not a "
                     "regular file)\n");
    // check reports the refusal on out, as it does for other broken files, where run uses err.
    o = Cli({"check", fifo});
    EXPECT_EQ(o.exit, 2);
    EXPECT_TRUE(Has(o.out, fifo + ": expected a scene file (it is a device, a FIFO or a socket, not a regular file)\n"))
        << o.out;
}

// A build list that names itself, or another build list, as a scene is an error to check too.
TEST(Cli, CheckRejectsABuildListNamedAsAScene) {
    TempDir dir;
    aula::testing::WriteTestBuild(dir);
    // The list's second scene is the list itself, so the error must point at /scenes/1; the first
    // entry is a real scene and must not be blamed.
    std::string self = dir.Write("yo.json", R"({"aula": 1, "scenes": ["scenes/inicio.json", "yo.json"]})");
    // Here the entry is another, valid build list, which is still no scene.
    std::string other = dir.Write("otra.json", R"({"aula": 1, "scenes": ["build.json"]})");
    for (auto& [list, named, pointer] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {self, self, "/scenes/1"}, {other, dir.path() + "/build.json", "/scenes/0"}}) {
        Outcome o = Cli({"check", list});
        EXPECT_EQ(o.exit, 2);
        EXPECT_TRUE(Has(o.out, list + ": " + pointer + ": expected a scene file (\"" + named + "\" is a build list)\n"))
            << o.out;
        // run must refuse the same lists; only the code is compared, not the wording.
        o = Cli({"run", list, "--for", "0"});
        EXPECT_EQ(o.exit, 2);
    }
}

TEST(Cli, CheckWarnsAboutEventListsThatLeadBackToThemselves) {
    TempDir dir;
    // A presses B and B presses A, which closes a loop. C presses A but nothing leads back to C,
    // so it must not show up in the warning.
    std::string scene = dir.Write("ciclo.json", R"({"aula": 1, "name": "Ciclo", "objects": [{"name": "Canvas", "children": [
      {"name": "A", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "Canvas/B", "component": "Button"}, "method": "Press"}]}}]},
      {"name": "B", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "Canvas/A", "component": "Button"}, "method": "Press"}]}}]},
      {"name": "C", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "Canvas/A", "component": "Button"}, "method": "Press"}]}}]}]}]})");
    Outcome o = Cli({"check", scene});
    // A loop is a warning and not an error, so the scene still passes.
    EXPECT_EQ(o.exit, 0);
    // The loop is reported once, starting from A, and not a second time from B. The warning comes
    // before the summary, which counts no errors.
    EXPECT_EQ(o.out, scene + ": warning: event lists lead back to themselves: Canvas/A#Button.onClick -> "
                             "Canvas/B#Button.onClick -> Canvas/A#Button (a press there is cut short)\n"
                             "1 file checked, 0 with errors\n");
}
