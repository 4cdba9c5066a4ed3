/*
 * Plays a parsed timeline against an engine and reports how it went. Run first checks the names in
 * the commands against the registry, then executes the commands in order, sending each to its Do
 * overload or, for expectations, to Expect. Seed, fps, settings and build commands may come before
 * the scene is loaded; the first command of another kind loads it. An expectation that does not
 * hold is added to the failures and the run goes on, while an exception from a command ends it.
 * Every frame run here is followed by AfterFrame, which lets the view, if there is one, draw it.
 */
#include "player/Runner.h"

#include <algorithm>
#include <stdexcept>

#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/core/Scene.h"
#include "engine/packages/OnScreenAxes.h"
#include "engine/packages/PadDeflection.h"
#include "engine/reflect/Codec.h"
#include "engine/scene/LiveFields.h"
#include "engine/ui/InputField.h"
#include "engine/input/Input.h"
#include "engine/storage/Settings.h"
#include "player/Frontend.h"
#include "player/Targets.h"

namespace aula {

namespace {

// The component type a command names; the registry has checked it.
const TypeInfo& TypeNamed(Engine& engine, const std::string& name) {
    const TypeInfo* type = engine.registry().Find(name);
    if (!type) throw CommandError("no component type " + QuoteText(name) + " is registered");
    return *type;
}

// "log \"Emparejados\"" from "expect log \"Emparejados\"".
std::string WhatWasExpected(const std::string& source) {
    // In "expect log x" the first blank is at 6 and the rest starts at 7, giving "log x". With no
    // blank both searches end at npos and the source is returned whole.
    size_t at = source.find_first_of(" \t");
    at = source.find_first_not_of(" \t", at);
    return at == std::string::npos ? source : source.substr(at);
}

// The overload of the operation the argument chooses; throws when none takes it.
const OpInfo& Operation(const TypeInfo& type, const std::string& name, const ArgLiteral& arg) {
    std::string why;
    const OpInfo* op = PickOperation(type, name, arg, why);
    if (!op) throw CommandError(why);
    return *op;
}

// A command that would take the run past --max-game-time: a failed test, not a bad file.
struct PastTimeLimit : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Why = std::optional<std::string>;

// Gives the reason a type or field name is wrong, or nothing when both are known.
Why CheckField(const std::string& typeName, const std::string& fieldName, const Registry& registry) {
    const TypeInfo* type = registry.Find(typeName);
    if (!type) return "no component type " + QuoteText(typeName) + " is registered";
    if (!type->FindField(fieldName)) return typeName + " has no field " + QuoteText(fieldName);
    return std::nullopt;
}

// The names a command uses, checked against the registry; only call, set and expect field name any.
struct NameCheck {
    const Registry& registry;

    Why operator()(const cmd::Call& c) const {
        // An empty type stands for SetActive on the object itself. That is not an operation in the
        // registry, so only its argument is checked, which must be a bool.
        if (c.type.empty()) {
            std::string why = ArgMismatch(c.arg, ArgKind::Bool);
            return why.empty() ? std::nullopt : Why("SetActive " + why);
        }
        const TypeInfo* type = registry.Find(c.type);
        if (!type) return "no component type " + QuoteText(c.type) + " is registered";
        std::string why;
        if (!PickOperation(*type, c.op, c.arg, why)) return why;
        return std::nullopt;
    }
    Why operator()(const cmd::Set& c) const { return CheckField(c.type, c.field, registry); }
    Why operator()(const Expectation& e) const {
        if (auto* f = std::get_if<cmd::ExpectField>(&e)) return CheckField(f->type, f->field, registry);
        return std::nullopt;
    }
    // Takes the commands that have no overload of their own, since an exact non-template match is
    // preferred. A new command that names types or fields needs its own overload, or its names go
    // unchecked here.
    template <class Other>
    Why operator()(const Other&) const {
        return std::nullopt;
    }
};

}  // namespace

// Returns the first wrong name with its line. Run calls this before executing anything, so a
// misspelt name near the end is reported without playing what comes before it.
std::optional<TimelineError> CheckTimeline(const Timeline& timeline, const Registry& registry) {
    for (const Command& c : timeline.commands)
        if (auto why = std::visit(NameCheck{registry}, c.body)) return TimelineError{timeline.file, c.line, *why};
    return std::nullopt;
}

bool StartScene(Engine& engine, int n, std::string& error) { return engine.LoadNow(n, &error); }

TimelineRunner::TimelineRunner(Engine& engine, RunOptions options)
    : engine_(engine), options_(options), fps_(options.fps), expectations_(engine, options.view) {}

RunReport TimelineRunner::Run(const Timeline& timeline) {
    RunReport report;
    file_ = timeline.file;
    if (auto error = CheckTimeline(timeline, engine_.registry())) {
        report.error = error;
        return report;
    }
    // The log drops old lines in a long run, so the number of log checks to come is announced
    // before the first command can write any.
    expectations_.LogChecksAhead(static_cast<size_t>(std::count_if(
        timeline.commands.begin(), timeline.commands.end(),
        [](const Command& c) {
            const Expectation* e = c.As<Expectation>();
            return e && std::holds_alternative<cmd::ExpectLog>(*e);
        })));
    int line = 0;
    // PastTimeLimit is caught ahead of std::exception, from which it derives. It counts as a
    // failed test, while the other two handlers report an error in the timeline.
    try {
        for (const Command& c : timeline.commands) {
            // Set before Execute so that the handlers below know where an exception came from. A
            // scene that fails to load after the loop is reported at the last command's line, or
            // at 0 for an empty timeline.
            line = c.line;
            Execute(c, report);
        }
        EnsureStarted();  // a timeline of settings only still opens its scene
    } catch (const PastTimeLimit& e) {
        report.failures.push_back(file_ + ":" + std::to_string(line) + ": " + e.what());
    } catch (const CommandError& e) {
        report.error = TimelineError{timeline.file, line, e.what()};
    } catch (const std::exception& e) {
        report.error = TimelineError{timeline.file, line, std::string("the command failed: ") + e.what()};
    }
    // Filled in after a failure or an error too; only a timeline refused by CheckTimeline returns
    // without them.
    report.quit = Quit();
    report.sceneFailed = sceneFailed_;
    return report;
}

void TimelineRunner::Execute(const Command& c, RunReport& report) {
    // WithinTime quotes this command's source in its message. The pointer looks into the timeline,
    // which must outlive the run.
    current_ = &c;
    std::visit(
        [&](const auto& body) {
            using T = std::decay_t<decltype(body)>;
            // These commands do not load the scene, so a seed or setting written at the top is in
            // place when the scene's objects first start.
            constexpr bool beforeStart = std::is_same_v<T, cmd::Build> || std::is_same_v<T, cmd::Seed> ||
                                         std::is_same_v<T, cmd::Fps> || std::is_same_v<T, cmd::Setting>;
            if constexpr (!beforeStart) EnsureStarted();
            if constexpr (std::is_same_v<T, Expectation>) Expect(c, body, report);
            else Do(body);
        },
        c.body);
}

void TimelineRunner::Do(const cmd::Seed& c) {
    // With keepSeed the seed the engine already has wins over the timeline's; keepFps does the
    // same for the frame rate below.
    if (!options_.keepSeed) engine_.random().Seed(static_cast<uint32_t>(c.seed));
}

void TimelineRunner::Do(const cmd::Fps& c) {
    if (!options_.keepFps) fps_ = static_cast<float>(c.fps);
}

void TimelineRunner::Do(const cmd::Setting& c) {
    Settings& settings = engine_.settings();
    // Integers are tested first because is_number is true for them as well: 3 is stored as an int,
    // 0.5 as a float. A value that is neither a number nor a text makes the last get throw, which
    // Run reports as a failed command.
    if (c.value.is_number_integer()) settings.SetInt(c.key, c.value.get<int>());
    else if (c.value.is_number()) settings.SetFloat(c.key, c.value.get<float>());
    else settings.SetString(c.key, c.value.get<std::string>());
}

void TimelineRunner::Do(const cmd::Run& c) {
    // Checked before the first frame, so a wait that would pass the limit is refused whole instead
    // of being cut short.
    WithinTime(c.seconds);
    if (!Quit()) engine_.Run(c.seconds, fps_, [this] { AfterFrame(); });
}

void TimelineRunner::Do(const cmd::Frames& c) {
    // Frames become seconds at the current rate: 120 frames at 60 a second count as 2 s.
    WithinTime(static_cast<double>(c.count) / fps_);
    Frames(c.count);
}

void TimelineRunner::Do(const cmd::Timescale& c) { engine_.time().timeScale = static_cast<float>(c.scale); }

void TimelineRunner::Do(const cmd::Press& c) { engine_.input().PointerPress(c.point); }
void TimelineRunner::Do(const cmd::Move& c) { engine_.input().PointerMove(c.point); }
void TimelineRunner::Do(const cmd::Release&) { engine_.input().PointerRelease(); }
void TimelineRunner::Do(const cmd::Key& c) { engine_.input().PressKey(c.key); }
void TimelineRunner::Do(const cmd::Hold& c) { engine_.input().HoldKey(c.key); }
void TimelineRunner::Do(const cmd::Unhold& c) { engine_.input().ReleaseKey(c.key); }
void TimelineRunner::Do(const cmd::Axis& c) { engine_.input().SetAxis(c.name, static_cast<float>(c.value)); }

void TimelineRunner::Do(const cmd::Type& c) {
    Object& o = FindObject(engine_, c.path);
    InputField* field = o.GetComponent<InputField>();
    if (!field) throw CommandError(QuoteText(o.Path()) + " has no InputField");
    // A field that is not interactable takes nothing, as for a learner, and Type writes one
    // line saying so; the timeline goes on.
    (void)field->Type(c.text);
}

void TimelineRunner::Do(const cmd::Call& c) {
    Object& o = FindObject(engine_, c.path);
    if (c.type.empty()) {
        CallSetActive(o, c.arg);
        return;
    }
    const TypeInfo& type = TypeNamed(engine_, c.type);
    CallOperation(FindComponent(o, type), Operation(type, c.op, c.arg), c.arg);
}

void TimelineRunner::Do(const cmd::Set& c) {
    const TypeInfo& type = TypeNamed(engine_, c.type);
    Component& comp = FindComponent(FindObject(engine_, c.path), type);
    try {
        // FindField is used without a null check because CheckTimeline has already refused fields
        // the type does not have.
        SetFieldFromJson(comp, *type.FindField(c.field), c.value, *engine_.scene());
    } catch (const LoadError& e) {
        // A pointer to the root adds nothing, so the place is named only when the bad value sits
        // deeper inside the JSON.
        std::string where = e.pointer == "/" || e.pointer.empty() ? "" : " at " + e.pointer;
        throw CommandError("cannot set " + c.type + "." + c.field + " of " + QuoteText(comp.gameObject().Path()) +
                           where + ": expected " + e.expected);
    }
}

void TimelineRunner::Do(const cmd::Event& c) {
    // The command gives only an operation, so the component is found by that, and the overload is
    // then chosen from the component's own type.
    Component& comp = FindComponentWithOp(FindObject(engine_, c.path), c.op);
    CallOperation(comp, Operation(*comp.Type(), c.op, c.arg), c.arg);
}

void TimelineRunner::Do(const cmd::Stick& c) {
    Object& o = FindObject(engine_, c.path);
    const float h = static_cast<float>(c.horizontal), v = static_cast<float>(c.vertical);
    // An object with both kinds gets its deflection through PadDeflection only.
    if (PadDeflection* pad = o.GetComponent<PadDeflection>()) {
        pad->SetDeflection(h, v);
    } else if (OnScreenStick* stick = o.GetComponent<OnScreenStick>()) {
        stick->SetHorizontal(h);
        stick->SetVertical(v);
    } else {
        throw CommandError(QuoteText(o.Path()) + " has no Joystick, TouchPad or OnScreenStick");
    }
}

void TimelineRunner::Do(const cmd::OnScreen& c) {
    OnScreenAxes::In(*engine_.scene()).SetAxis(c.name, static_cast<float>(c.value));
}

void TimelineRunner::Do(const cmd::Dump& c) {
    Object& o = FindObject(engine_, c.path);
    engine_.trace().Emit("state", o.Path() + ": " + ObjectState(o));
}

void TimelineRunner::Expect(const Command& c, const Expectation& e, RunReport& report) {
    if (auto found = expectations_.Check(e))
        report.failures.push_back(file_ + ":" + std::to_string(c.line) + ": expected " + WhatWasExpected(c.source) +
                                  ", found " + *found);
}

void TimelineRunner::EnsureStarted() {
    if (started_) return;
    // Set before loading, so a scene that failed to load is not tried again. sceneFailed_ tells
    // that case apart from other command errors in the report.
    started_ = true;
    std::string error;
    if (!StartScene(engine_, options_.scene, error)) {
        sceneFailed_ = true;
        throw CommandError(error);
    }
}

bool TimelineRunner::Quit() const {
    // The stopped callback is optional and must be tested before it is called.
    return engine_.app().QuitRequested() || (options_.stopped && options_.stopped());
}

// Both clocks must stay within the limit: unscaled time, and game time at the current scale. With
// a limit of 60, game time at 50 and a scale of 2, waiting 6 s would reach 62 and is refused. A
// negative scale counts as 0, and 1e-9 absorbs rounding when a run ends exactly on the limit.
void TimelineRunner::WithinTime(double seconds) const {
    const Time& t = engine_.time();
    const double frame = t.unscaledTime + seconds, game = t.time + seconds * std::max(0.0f, t.timeScale);
    const double limit = options_.maxGameTime;
    if (frame <= limit + 1e-9 && game <= limit + 1e-9) return;
    throw PastTimeLimit(QuoteText(current_ ? current_->source : std::string()) + " would take the run to " + FormatFloat(std::max(frame, game)) +
                        " s of game time, past --max-game-time " + FormatFloat(limit) + " s; the test stops here");
}

void TimelineRunner::Do(const cmd::Click& c) {
    // A click takes two frames, one with the pointer down and one after its release. The check
    // comes before the press, so a refused click leaves no pointer down.
    WithinTime(2 / fps_);
    Object& o = FindObject(engine_, c.path);
    std::optional<Vector2> point = ScreenPointOf(*engine_.scene(), o);
    if (!point)
        throw CommandError("cannot click " + QuoteText(c.path) +
                           ": neither a UI rectangle nor a raycaster places it on the screen");
    Input& input = engine_.input();
    // The frame between press and release lets the engine see the pointer down. The point is not
    // looked up again, so the release lands where the press did even if the object has moved. If
    // the app quits in that frame, the release is still sent.
    input.PointerPress(*point);
    Frames(1);
    input.PointerMove(*point);
    input.PointerRelease();
    Frames(1);
}

void TimelineRunner::Do(const cmd::Touch& c) {
    Input& input = engine_.input();
    Vector2 at = c.point.value_or(Vector2{});
    // Without a position the finger stays where it is now, which works only while it is touching;
    // otherwise the command fails and asks for one.
    if (!c.point) {
        bool down = false;
        for (int i = 0; i < input.touchCount() && !down; ++i) {
            const auto t = input.GetTouch(i);
            if (t.fingerId == c.finger) at = t.position, down = true;
        }
        if (!down)
            throw CommandError("finger " + std::to_string(c.finger) + " is not touching; give its position (touch " +
                               std::to_string(c.finger) + " <phase> X Y)");
    }
    input.SetTouch(c.finger, c.phase, at);
}

void TimelineRunner::Frames(long count) {
    // Quit is asked before each frame, so a quit requested during one frame prevents the next.
    for (long i = 0; i < count && !Quit(); ++i) {
        engine_.Step(1.0 / fps_);
        AfterFrame();
    }
}

void TimelineRunner::AfterFrame() {
    // Headless runs have no view, and then frames are run without being drawn.
    if (options_.view) options_.view->Draw(engine_);
}

// Without a folder to write to the frame is not kept; one log line says so.
void TimelineRunner::Do(const cmd::Screenshot& c) {
    // A missing view or folder is only noted in the log, so the same timeline still runs headless.
    // Those notes are ordinary log lines and count towards the line numbers of `expect log`.
    if (!options_.view) {
        engine_.log().Info("screenshot " + c.name + ": no frame is drawn in a headless run");
        return;
    }
    if (options_.screenshotDir.empty()) {
        engine_.log().Info("screenshot " + c.name + ": not written (no screenshot folder given)");
        return;
    }
    std::string path = options_.screenshotDir + "/" + c.name + ".png", error;
    // Here a picture was asked for and could not be written, so the command fails and the run
    // ends.
    if (!options_.view->SavePng(path, error)) throw CommandError("screenshot " + c.name + ": " + error);
}

}  // namespace aula
