/*
 * Turns the words of a command line into one of five commands (run, test, check, schema, play) and
 * returns the exit code. RunCli picks the command by its first word; each command then parses the
 * rest into an Options, answers --help, and checks values and files before it starts any work.
 * Helpers that refuse something write the reason to err themselves, so a caller only has to pass
 * the exit code on. Command results go to out; check also reports broken files there, since those
 * reports are its result. Run drives an Engine in this process, while play hands a filled
 * PlayRequest to the installed front end.
 */
#include "player/Cli.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/FileText.h"
#include "engine/storage/Settings.h"
#include "engine/app/App.h"
#include "player/AssetFiles.h"
#include "player/Build.h"
#include "player/Frontend.h"
#include "player/Runner.h"
#include "player/SceneTest.h"
#include "player/Timeline.h"

namespace aula {

namespace fs = std::filesystem;

namespace {

// Shown after an error when no single command applies, that is when UsageError finds no entry in
// kHelp for the name it was given.
const char* const kTopUsage = "usage: aula <run|test|check|schema|play> [options]  (aula <command> --help)";

struct CommandHelp {
    const char* name;
    const char* usage;
    const char* about;
};

// These texts repeat by hand the option names, defaults and limits that the command functions use,
// so a new option has to be added both here and in that command's ParseOptions call. RunCli lists
// the usages in this order.
const CommandHelp kHelp[] = {
    {"run",
     "usage: aula run BUILD [--scene N] [--script TIMELINE] [--fps 60] [--for SECONDS] [--seed N] "
     "[--settings FILE] [--trace] [--max-game-time SECONDS]",
     "Runs a build (a build list, or a single scene file) headless and prints every log line as it is\n"
     "written (warnings and errors prefixed \"warning: \" and \"error: \").\n"
     "  --scene N          the scene to start in (default 0, or the timeline's build line)\n"
     "  --script TIMELINE  runs the timeline's commands (BUILD may then come from its build line)\n"
     "  --fps N            frames per second (default 60; wins over the timeline's fps)\n"
     "  --for SECONDS      without a script: how long to run (default 10); ends early if the app quits\n"
     "  --seed N           the seed of the random draws (default 0; wins over the timeline's seed)\n"
     "  --settings FILE    keeps the stored settings in FILE (default: in memory)\n"
     "  --trace            also prints engine events: [scene] 2, [show] Canvas/Actividad, [cue] 1, ...\n"
     "  --max-game-time SECONDS  a timeline that would run past this much game time fails there\n"
     "                     (default 86400, 24 hours)\n"
     "Exit: 0 done, 1 an expectation failed or a command could not act while running, 2 bad usage or a bad\n"
     "file (found before anything runs: a bad timeline line, a name the registry does not know)."},
    {"test", "usage: aula test [--render] [--screenshot DIR] [--max-game-time SECONDS] FILES...",
     "Runs scene tests: timeline files, or folders searched for *.timeline. Each test names its build on\n"
     "its first line (build BUILD [SCENE]). Prints PASS or FAIL and the path of each test as soon as it\n"
     "ends, the failures under it, and \"N passed, N failed\". Each test runs in a process of its own:\n"
     "one that crashes fails by name and the others still run (with --render, all in this one, which\n"
     "holds the drawing context).\n"
     "  --render           draws every frame offscreen, so that expect pixel can look at it\n"
     "  --screenshot DIR   with --render: screenshot NAME writes DIR/NAME.png\n"
     "  --max-game-time SECONDS  a test that would run past this much game time fails there (default 86400)\n"
     "Exit: 0 all passed, 1 a test failed, 2 bad usage or a bad file."},
    {"check", "usage: aula check FILES...",
     "Validates scene files, build lists (and the scene files they name) and timelines; folders are\n"
     "searched for *.json and *.timeline. Prints every error, then \"N files checked, N with errors\".\n"
     "Exit: 0 all valid, 2 an error or bad usage."},
    {"schema", "usage: aula schema", "Prints the JSON Schema of scene files."},
    {"play",
     "usage: aula play BUILD [--scene N] [--script TIMELINE] [--seed N] [--settings FILE] [--size WxH] "
     "[--screenshot DIR]",
     "Opens the window and plays the build in real time with the mouse, touches and keyboard.\n"
     "  --scene N          the scene to start in (default 0, or the timeline's build line)\n"
     "  --script TIMELINE  the timeline drives the window instead of the devices; play ends with it\n"
     "  --seed N           the seed of the random draws (default 0)\n"
     "  --settings FILE    keeps the stored settings in FILE (default: in memory)\n"
     "  --size WxH         the window's size in pixels (default 1280x720)\n"
     "  --screenshot DIR   screenshot NAME (timeline) and F12 write PNGs into DIR\n"
     "Keys: arrows or WASD move, Escape closes, F1 shows the inspector, F12 takes a screenshot.\n"
     "Exit: 0 done, 1 an expectation failed, 2 bad usage, a bad file, or no window could be opened."},
};

// Returns null for an unknown or empty name, which UsageError relies on to fall back to the
// general usage line.
const CommandHelp* HelpOf(const std::string& name) {
    for (const CommandHelp& h : kHelp)
        if (name == h.name) return &h;
    return nullptr;
}

// Returns kExitBad so that callers can write "return UsageError(...)". With the command "run" the
// text starts "aula run: " and ends with run's usage; with an empty command it starts "aula: " and
// ends with kTopUsage.
int UsageError(std::ostream& err, const std::string& command, const std::string& message) {
    const CommandHelp* h = HelpOf(command);
    err << "aula" << (h ? " " + command : "") << ": " << message << "\n" << (h ? h->usage : kTopUsage) << "\n";
    return kExitBad;
}

// Options after the command: "--name value", "--name=value" and switches; "--" ends them.
struct Options {
    // Words that are not options, in the order given: the BUILD or the FILES.
    std::vector<std::string> positional;
    // Keyed by the option's name with its dashes, as in "--fps", and still text; WholeOption and
    // NumberOption convert and check it later.
    std::map<std::string, std::string> values;
    std::set<std::string> switches;
    bool help = false;
};

// Sorts args into out by the two sets of names the command accepts. For run, {"run", "b.json",
// "--fps=30", "--trace"} gives the positional b.json, the value "--fps" -> "30" and the switch
// "--trace". On false the usage error is already written and exit holds the code to return; on
// true exit is left alone.
bool ParseOptions(const std::vector<std::string>& args, const std::string& command,
                  const std::set<std::string>& withValue, const std::set<std::string>& switches, Options& out,
                  std::ostream& err, int& exit) {
    bool onlyFiles = false;
    // Starts at 1 because args[0] is the command itself.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" and an empty word are too short to be options, so they count as positional.
        if (onlyFiles || a.size() < 2 || a[0] != '-') {
            out.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            onlyFiles = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so an unknown option later on the line is still
            // refused before the caller gets to look at help.
            out.help = true;
            continue;
        }
        std::string name = a, value;
        bool inlineValue = false;
        // Only words with two dashes are split, and at the first '=', so "--settings=a=b" gives
        // the value "a=b", while "-x=1" stays whole and is reported as unknown.
        if (auto eq = a.find('='); eq != std::string::npos && a.rfind("--", 0) == 0) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        if (withValue.count(name)) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    exit = UsageError(err, command, name + " needs a value");
                    return false;
                }
                // The next word is taken whatever it looks like. So "--for -1" reaches the range
                // check and is refused there as a number, not as an unknown option "-1".
                value = args[++i];
            }
            // A repeated option overwrites the earlier value: the last one wins.
            out.values[name] = value;
        } else if (switches.count(name) && !inlineValue) {
            out.switches.insert(name);
        } else {
            // A switch given a value, such as --trace=1, ends here too, and the message shows the
            // word as it was typed.
            exit = UsageError(err, command, "unknown option " + a);
            return false;
        }
    }
    return true;
}

int Help(std::ostream& out, const std::string& command) {
    // HelpOf's result is used without a null test, so command must be a name that stands in kHelp.
    const CommandHelp* h = HelpOf(command);
    out << h->usage << "\n\n" << h->about << "\n";
    return kExitOk;
}

// An absent option and a refused one both return nullopt; only bad tells them apart. It is set on
// refusal and never cleared, so a caller can pass one flag through several options, have each
// wrong one reported, and test it once at the end.
std::optional<int> WholeOption(const Options& o, const std::string& name, int min, int max, bool& bad,
                               std::ostream& err, const std::string& command) {
    auto it = o.values.find(name);
    if (it == o.values.end()) return std::nullopt;
    std::optional<int> v = ParseInt(it->second);
    if (!v || *v < min || *v > max) {
        UsageError(err, command, name + " takes a whole number from " + std::to_string(min) + " (not " +
                                     QuoteText(it->second) + ")");
        bad = true;
        return std::nullopt;
    }
    return v;
}

// Works as WholeOption does, with both bounds included. The accepted range is described by the
// caller's text, so that text has to be kept in step with min and max.
std::optional<double> NumberOption(const Options& o, const std::string& name, double min, double max, bool& bad,
                                   std::ostream& err, const std::string& command, const std::string& range) {
    auto it = o.values.find(name);
    if (it == o.values.end()) return std::nullopt;
    std::optional<double> v = ParseDouble(it->second);
    // The isfinite test is needed besides the bounds because a NaN compares false with both of
    // them and would pass as in range.
    if (!v || !std::isfinite(*v) || *v < min || *v > max) {
        UsageError(err, command, name + " takes " + range + " (not " + QuoteText(it->second) + ")");
        bad = true;
        return std::nullopt;
    }
    return v;
}

// Falls back to the default after a refused value as well, so the caller must look at bad before
// it uses the result. The lower bound of 0.001 is what turns 0 away.
double MaxGameTimeOption(const Options& o, bool& bad, std::ostream& err, const std::string& command) {
    auto v = NumberOption(o, "--max-game-time", 1e-3, 1e12, bad, err, command, "seconds of game time (more than 0)");
    return v.value_or(kDefaultMaxGameTime);
}

void PrintTrace(std::ostream& out, const TraceEvent& e) {
    // An event without text prints as "[quit]", with no space after the bracket. The endl flushes,
    // so each event is out before the engine goes on.
    out << "[" << e.kind << "]" << (e.text.empty() ? "" : " " + e.text) << std::endl;
}

// Detaches the output before the engine goes: the output ends with the last frame run, not with
// the teardown of the scene.
struct SinkScope {
    Engine& engine;
    ~SinkScope() {
        engine.log().SetSink(nullptr);
        engine.trace().SetSink(nullptr);
    }
};

// ---- aula run ----------------------------------------------------------------------------------

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    int exit = kExitOk;
    if (!ParseOptions(args, "run", {"--scene", "--script", "--fps", "--for", "--seed", "--settings", "--max-game-time"},
                      {"--trace"}, o, err, exit))
        return exit;
    // Answered before anything is required of the line, so "aula run --help" works without a
    // BUILD.
    if (o.help) return Help(out, "run");
    if (o.positional.size() > 1) return UsageError(err, "run", "one BUILD only (also given: " + o.positional[1] + ")");
    // Shared by the number options below and tested after the last of them, so one call reports
    // every bad number and not just the first.
    bool bad = false;
    auto scene = WholeOption(o, "--scene", 0, std::numeric_limits<int>::max(), bad, err, "run");
    auto seed = WholeOption(o, "--seed", 0, std::numeric_limits<int>::max(), bad, err, "run");
    auto fps = NumberOption(o, "--fps", 1e-3, kMaxFps, bad, err, "run", "frames per second (more than 0, at most 1000)");
    auto seconds = NumberOption(o, "--for", 0, kMaxRunSeconds, bad, err, "run", "seconds (0 to 3600)");
    auto maxGameTime = MaxGameTimeOption(o, bad, err, "run");
    if (bad) return kExitBad;
    // For example --for 20 with --max-game-time 10 is turned away here, before any file is read.
    if (seconds && *seconds > maxGameTime)
        return UsageError(err, "run", "--for goes past --max-game-time (" + FormatFloat(maxGameTime) + " s)");

    std::optional<Timeline> timeline;
    if (auto script = o.values.find("--script"); script != o.values.end()) {
        TimelineError error;
        timeline = LoadTimelineFile(script->second, error);
        if (!timeline) {
            err << error.Text() << "\n";
            return kExitBad;
        }
        if (o.values.count("--for")) return UsageError(err, "run", "--for is for runs without --script");
    }
    // Null without a script, and also when the script has no build line; then BUILD must come from
    // the command line.
    const cmd::Build* buildLine = timeline ? timeline->BuildLine() : nullptr;
    std::string buildPath;
    // The command line wins over the timeline's build line. A path typed there is used as it is,
    // while one from the build line is resolved with the help of the timeline's own file path.
    if (!o.positional.empty()) buildPath = o.positional[0];
    else if (buildLine) buildPath = ResolveTimelineBuild(timeline->file, buildLine->path);
    else return UsageError(err, "run", "no BUILD given (on the command line, or on the timeline's build line)");

    FileError buildError;
    std::optional<Build> build = LoadBuild(buildPath, buildError);
    if (!build) {
        err << buildError.Message() << "\n";
        return kExitBad;
    }
    // The timeline is checked against the registry while no engine exists yet, so a misspelt
    // component name ends the command with nothing printed to out.
    const Registry& registry = Registry::Builtin();
    if (timeline)
        if (auto error = CheckTimeline(*timeline, registry)) {
            err << error->Text() << "\n";
            return kExitBad;
        }

    // WholeOption has kept the seed between 0 and the largest int, so the cast cannot change its
    // value.
    Engine engine(registry, static_cast<uint32_t>(seed.value_or(0)));
    // Must be declared after engine: locals are destroyed in reverse order, so the sinks are
    // detached first on each return below. Declared before it, the destructor would touch an
    // engine that is already gone.
    SinkScope sinks(engine);
    // Set before the settings are opened and the build is installed, so that what those steps log
    // is printed too. The sinks hold out by reference, and out belongs to the caller and outlives
    // this function.
    engine.log().SetSink([&out](const LogLine& line) { PrintLogLine(out, line); });
    if (o.switches.count("--trace")) engine.trace().SetSink([&out](const TraceEvent& e) { PrintTrace(out, e); });
    // A refused settings file ends the command here, before the build is installed or a scene
    // starts.
    if (auto file = o.values.find("--settings"); file != o.values.end())
        if (auto refused = engine.settings().OpenFile(file->second, engine.log())) {
            err << "aula run: " << *refused << "\n";
            return kExitBad;
        }
    InstallBuild(engine, *build);
    build->sceneDocument.reset();  // the install holds it until the scene's first load

    RunOptions options;
    // --scene wins, then the build line's scene, then 0. The optional is tested and not its value,
    // so an explicit --scene 0 still overrides a build line that names scene 1; a negative scene
    // on the build line counts as none.
    options.scene = scene ? *scene : (buildLine && buildLine->scene >= 0 ? buildLine->scene : 0);
    options.fps = static_cast<float>(fps.value_or(60));
    // These two flags record that the number was typed, which options.fps alone cannot show: --fps
    // 60 and no --fps both give 60, but only the first is to win over the timeline's own fps.
    options.keepFps = fps.has_value();
    options.keepSeed = seed.has_value();
    options.maxGameTime = maxGameTime;

    if (timeline) {
        // The runner gets the starting scene through options and loads it itself, which is why
        // StartScene is called only on the path without a script.
        RunReport report = TimelineRunner(engine, options).Run(*timeline);
        // Failed expectations are printed before the error that stopped the run, since they came
        // earlier in it.
        for (auto& f : report.failures) err << f << "\n";
        if (report.error) {
            err << report.error->Text() << "\n";
            // Found while running (no such object by then), the run failed as a test does: exit 1.
            // A starting scene that cannot load is a bad file: exit 2, like errors found reading.
            return report.sceneFailed ? kExitBad : kExitFailed;
        }
        return report.failures.empty() ? kExitOk : kExitFailed;
    }
    std::string error;
    if (!StartScene(engine, options.scene, error)) {
        err << error << "\n";
        return kExitBad;
    }
    // Real time decides the length, so a behaviour that stops game time cannot make the run endless.
    const double length = seconds.value_or(10), dt = 1.0 / options.fps;
    while (!engine.app().QuitRequested() && engine.time().unscaledTime < length - 1e-6) engine.Step(dt);
    // Quitting early and reaching the length both count as done. The margin of 1e-6 in the loop
    // keeps rounding in the summed frame times from adding a frame: at 10 fps, --for 0.5 is meant
    // to be five steps of 0.1 s. With --for 0 no frame is stepped.
    return kExitOk;
}

// ---- aula test and aula check --------------------------------------------------------------------

// The files named, folders searched (sorted) for the extensions; false when a path does not exist.
bool Expand(const std::vector<std::string>& paths, const std::set<std::string>& extensions,
            std::vector<std::string>& files, const std::string& command, std::ostream& err) {
    // Keeps the order of the command line and sorts only within each folder. A file named directly
    // is taken whatever its extension; the extensions filter only what a folder search finds. On
    // false, files may be partly filled and the caller must not use it.
    for (const std::string& p : paths) {
        // The overloads that take ec report trouble through it instead of throwing; a path whose
        // state cannot be read tests false and falls through to the last branch.
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            std::vector<std::string> found;
            for (auto it = fs::recursive_directory_iterator(p, ec); !ec && it != fs::recursive_directory_iterator();
                 it.increment(ec))
                if (it->is_regular_file(ec) && extensions.count(it->path().extension().string()))
                    found.push_back(it->path().string());
            // A folder with nothing to offer is an error, so a mistyped folder cannot end as a run
            // of no tests that looks like success.
            if (found.empty()) {
                std::string names;
                // Joins the extensions in set order: for check this gives "*.json or *.timeline".
                for (auto& e : extensions) names += (names.empty() ? "*" : " or *") + e;
                UsageError(err, command, "no " + names + " files in " + p);
                return false;
            }
            // Directory iteration has no specified order, so without the sort the output could
            // differ between machines.
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else if (fs::exists(p, ec)) {
            files.push_back(p);
        } else {
            UsageError(err, command, "no such file or folder: " + p);
            return false;
        }
    }
    return true;
}

int Test(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    int exit = kExitOk;
    if (!ParseOptions(args, "test", {"--max-game-time", "--screenshot"}, {"--render"}, o, err, exit)) return exit;
    if (o.help) return Help(out, "test");
    bool bad = false;
    // Read before the FILES are looked at, so a bad limit is reported even when no file was given.
    const double maxGameTime = MaxGameTimeOption(o, bad, err, "test");
    if (bad) return kExitBad;
    if (o.positional.empty()) return UsageError(err, "test", "no FILES given");
    const bool render = o.switches.count("--render") > 0;
    std::string screenshotDir = o.values.count("--screenshot") ? o.values["--screenshot"] : "";
    if (!screenshotDir.empty() && !render) return UsageError(err, "test", "--screenshot needs --render");
    // May be null; that matters only with --render, and plain tests go on without a front end.
    const Frontend* frontend = InstalledFrontend();
    if (render && !frontend) {
        err << "aula test: --render needs the window, which this build does not have (SDL2 and OpenGL)\n";
        return kExitBad;
    }
    std::vector<std::string> files;
    if (!Expand(o.positional, {".timeline"}, files, "test", err)) return kExitBad;
    std::unique_ptr<FrameView> view;
    // One offscreen view is made before the loop and shared by all rendered tests. If it cannot be
    // made no test runs, and why holds the reason.
    if (render) {
        std::string why;
        view = frontend->offscreen(why);
        if (!view) {
            err << "aula test: cannot draw offscreen: " << why << "\n";
            return kExitBad;
        }
        if (!screenshotDir.empty()) {
            std::error_code ec;
            fs::create_directories(screenshotDir, ec);
        }
    }
    int passed = 0, failed = 0;
    bool badFile = false;
    for (const std::string& file : files) {
        // Drawing needs the one context this process holds, so rendered tests run here.
        SceneTestResult r = view ? RunSceneTest(file, maxGameTime, view.get(), screenshotDir)
                                 : RunSceneTestApart(file, maxGameTime);
        // The path goes on the PASS or FAIL line and the test's own lines follow it, so failures
        // always stand under the test they belong to.
        out << (r.passed ? "PASS " : "FAIL ") << file << "\n";
        for (auto& line : r.lines) out << line << "\n";
        out.flush();  // each line as soon as its test ends, whatever comes after
        (r.passed ? passed : failed)++;
        // Stays true once set: one bad file decides the exit code even if all later tests pass.
        badFile = badFile || r.badFile;
    }
    out << passed << " passed, " << failed << " failed" << std::endl;
    // A bad file outranks a failed test: four tests of which one passes and three have bad files
    // give 2, not 1.
    return badFile ? kExitBad : failed ? kExitFailed : kExitOk;
}

// Makes one key for different spellings of a path, so "scenes/../a.json" and "a.json" match.
// weakly_canonical also accepts paths that do not exist; if it fails, the path as written serves
// as the key.
std::string Canonical(const std::string& path) {
    std::error_code ec;
    auto c = fs::weakly_canonical(path, ec);
    return ec ? path : c.string();
}

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    int exit = kExitOk;
    if (!ParseOptions(args, "check", {}, {}, o, err, exit)) return exit;
    if (o.help) return Help(out, "check");
    if (o.positional.empty()) return UsageError(err, "check", "no FILES given");
    std::vector<std::string> files;
    if (!Expand(o.positional, {".json", ".timeline"}, files, "check", err)) return kExitBad;

    const Registry& registry = Registry::Builtin();
    // Canonical paths already dealt with, whether scene, build list or timeline. A scene that is
    // found in a folder and also named by a build list is therefore checked and counted once.
    std::set<std::string> seen;
    int checked = 0, withErrors = 0;
    auto report = [&](bool ok, const std::string& message) {
        // Called once for each file, so both totals count files and not messages.
        ++checked;
        if (!ok) {
            ++withErrors;
            out << message << "\n";
        }
    };
    // A scene file given by the caller comes with its document, parsed once for everything.
    auto checkScene = [&](const std::string& path, const JsonDocument* doc = nullptr) {
        // Marks the path as seen and leaves if it was there already. Callers must not insert a
        // scene's path themselves, or the scene would be skipped here as already checked.
        if (!seen.insert(Canonical(path)).second) return;
        FileError error;
        std::vector<std::string> warnings;
        // The asset files are looked at only when the scene itself is valid, because && stops at
        // the first failure; error then holds that one message.
        bool ok = doc ? CheckSceneDocument(registry, *doc, path, error, &warnings) &&
                            CheckAssetFiles(path, doc->root(), error)
                      : CheckSceneFile(registry, path, error, &warnings) && CheckAssetFiles(path, error);
        report(ok, error.Message());
        // Warnings are printed but do not count as errors, so a scene with warnings alone still
        // leaves the exit code at 0.
        for (const std::string& w : warnings) out << path << ": warning: " << w << "\n";
    };
    for (const std::string& file : files) {
        if (fs::path(file).extension() == ".timeline") {
            if (!seen.insert(Canonical(file)).second) continue;
            TimelineError error;
            auto timeline = LoadTimelineFile(file, error);
            // A timeline that reads well but fails the registry check is reset, so has_value below
            // covers both kinds of failure and error holds the message of whichever happened.
            if (timeline)
                if (auto e = CheckTimeline(*timeline, registry)) error = *e, timeline.reset();
            report(timeline.has_value(), error.Text());
            continue;
        }
        std::string text;
        JsonDocument doc;
        JsonTextError syntax;
        bool parsed = ReadFileText(file, text) == FileText::Read && ReadJsonText(text, doc, syntax);
        // The content decides, not the name: a JSON object with a "scenes" key is a build list,
        // and everything else is treated as a scene.
        if (parsed && doc.root().is_object() && doc.root().contains("scenes")) {
            if (!seen.insert(Canonical(file)).second) continue;
            FileError error;
            auto build = ParseBuildList(text, file, error);
            report(build.has_value(), error.Message());
            // The scenes of a valid list are checked as files of their own, so a list of two
            // scenes counts as three files. A list that fails to parse has no scenes to follow.
            if (build)
                for (const std::string& scene : build->scenes) checkScene(scene);
        } else {
            // A file that cannot be read or parsed is reported by the scene loader as before.
            checkScene(file, parsed ? &doc : nullptr);
        }
    }
    out << checked << (checked == 1 ? " file" : " files") << " checked, " << withErrors << " with errors"
        << std::endl;
    return withErrors ? kExitBad : kExitOk;
}

// ---- aula schema and aula play -------------------------------------------------------------------

int Schema(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    int exit = kExitOk;
    if (!ParseOptions(args, "schema", {}, {}, o, err, exit)) return exit;
    if (o.help) return Help(out, "schema");
    if (!o.positional.empty()) return UsageError(err, "schema", "takes no arguments (given: " + o.positional[0] + ")");
    // Indents by two spaces and leaves non-ASCII text as UTF-8. The replace handler puts a
    // replacement character where a string is not valid UTF-8; the default handler would throw.
    out << SceneSchema(Registry::Builtin()).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
    return kExitOk;
}

// "1280x720" to width and height (each 1 to 16384).
bool ParseSize(const std::string& text, int& width, int& height) {
    // For "1280x720" x is 4, so the parts are "1280" and "720". For "1280x" the second part is an
    // empty string, which substr allows. width and height are written only once both numbers have
    // passed.
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    std::optional<int> w = ParseInt(text.substr(0, x)), h = ParseInt(text.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384) return false;
    width = *w, height = *h;
    return true;
}

int Play(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    int exit = kExitOk;
    if (!ParseOptions(args, "play", {"--scene", "--script", "--seed", "--settings", "--size", "--screenshot"}, {}, o,
                      err, exit))
        return exit;
    if (o.help) return Help(out, "play");
    if (o.positional.size() > 1) return UsageError(err, "play", "one BUILD only (also given: " + o.positional[1] + ")");
    // Tested after the options but before any value or file is read, so without a window a wrong
    // option is still reported as such, while a missing build is not looked for.
    const Frontend* frontend = InstalledFrontend();
    if (!frontend) {
        err << "aula play: the window is not available in this build (built without SDL2 and OpenGL; aula run "
               "runs a build headless)\n";
        return kExitBad;
    }
    bool bad = false;
    auto scene = WholeOption(o, "--scene", 0, std::numeric_limits<int>::max(), bad, err, "play");
    auto seed = WholeOption(o, "--seed", 0, std::numeric_limits<int>::max(), bad, err, "play");
    if (bad) return kExitBad;
    PlayRequest request;
    if (auto size = o.values.find("--size"); size != o.values.end())
        if (!ParseSize(size->second, request.width, request.height))
            return UsageError(err, "play", "--size takes WIDTHxHEIGHT in pixels, e.g. 1280x720 (not " +
                                               QuoteText(size->second) + ")");
    if (auto script = o.values.find("--script"); script != o.values.end()) {
        TimelineError error;
        request.timeline = LoadTimelineFile(script->second, error);
        if (!request.timeline) {
            err << error.Text() << "\n";
            return kExitBad;
        }
        // Names are checked against the registry before the window opens, as run does before it
        // makes an engine.
        if (auto e = CheckTimeline(*request.timeline, Registry::Builtin())) {
            err << e->Text() << "\n";
            return kExitBad;
        }
    }
    const cmd::Build* buildLine = request.timeline ? request.timeline->BuildLine() : nullptr;
    std::string buildPath;
    if (!o.positional.empty()) buildPath = o.positional[0];
    else if (buildLine) buildPath = ResolveTimelineBuild(request.timeline->file, buildLine->path);
    else return UsageError(err, "play", "no BUILD given (on the command line, or on the timeline's build line)");
    FileError buildError;
    std::optional<Build> build = LoadBuild(buildPath, buildError);
    if (!build) {
        err << buildError.Message() << "\n";
        return kExitBad;
    }
    // The request takes its own copy of the build, and the front end works from the request alone.
    request.build = *build;
    request.scene = scene ? *scene : (buildLine && buildLine->scene >= 0 ? buildLine->scene : 0);
    // Passed on as an optional, so the front end can tell a typed --seed 0 from no seed at all.
    request.seed = seed;
    if (auto file = o.values.find("--settings"); file != o.values.end()) request.settingsFile = file->second;
    if (auto dir = o.values.find("--screenshot"); dir != o.values.end()) {
        request.screenshotDir = dir->second;
        std::error_code ec;
        fs::create_directories(request.screenshotDir, ec);
    }
    // What the front end returns becomes the exit code as it is.
    return frontend->play(request, out, err);
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return UsageError(err, "", "no command given");
    const std::string& command = args[0];
    // Only the first word is tested here; after a command, --help is that command's own option.
    if (command == "--help" || command == "-h") {
        out << kTopUsage << "\n\n";
        for (const CommandHelp& h : kHelp) out << "  " << h.usage << "\n";
        out << "\nExit codes: 0 success, 1 an expectation failed, 2 bad usage or a bad file.\n";
        return kExitOk;
    }
    // Turns an exception from any command into one line on err and exit 2, so that it does not
    // leave through main.
    try {
        if (command == "run") return Run(args, out, err);
        if (command == "test") return Test(args, out, err);
        if (command == "check") return Check(args, out, err);
        if (command == "schema") return Schema(args, out, err);
        if (command == "play") return Play(args, out, err);
    } catch (const std::exception& e) {
        err << "aula " << command << ": " << e.what() << "\n";
        return kExitBad;
    }
    // The empty command name makes UsageError print the general usage line, with the list of
    // commands that do exist.
    return UsageError(err, "", "unknown command " + QuoteText(command));
}

void PrintLogLine(std::ostream& out, const LogLine& line) {
    // Levels other than these two print without a prefix. The endl flushes each line, so what was
    // logged is visible even if the run ends abruptly afterwards.
    if (line.level == LogLevel::Warning) out << "warning: ";
    else if (line.level == LogLevel::Error) out << "error: ";
    out << line.text << std::endl;
}

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args;
    // Skips the program name. With no further words args is empty, and the other overload answers
    // "no command given".
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return RunCli(args, out, err);
}

}  // namespace aula
