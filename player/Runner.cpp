#include "player/Runner.h"

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/scene/LiveFields.h"
#include "engine/ui/InputField.h"
#include "player/Frontend.h"
#include "player/Targets.h"

namespace aula {

namespace {

// The component type and its member that a command names; the registry has checked them.
const TypeInfo& TypeOf(Engine& engine, const Command& c) {
    const TypeInfo* type = engine.registry().Find(c.type);
    if (!type) throw CommandError("no component type " + QuoteText(c.type) + " is registered");
    return *type;
}

// "log \"Emparejados\"" from "expect log \"Emparejados\"".
std::string WhatWasExpected(const std::string& source) {
    size_t at = source.find_first_of(" \t");
    at = source.find_first_not_of(" \t", at);
    return at == std::string::npos ? source : source.substr(at);
}

std::optional<std::string> CheckCommand(const Command& c, const Registry& registry) {
    switch (c.kind) {
        case CommandKind::Call: {
            if (c.type.empty()) {
                std::string why = ArgMismatch(c.arg, ArgKind::Bool);
                return why.empty() ? std::nullopt : std::optional("SetActive " + why);
            }
            const TypeInfo* type = registry.Find(c.type);
            if (!type) return "no component type " + QuoteText(c.type) + " is registered";
            const OpInfo* op = type->FindOp(c.member);
            if (!op) return c.type + " has no operation " + QuoteText(c.member);
            std::string why = ArgMismatch(c.arg, op->arg);
            return why.empty() ? std::nullopt : std::optional(c.type + "." + c.member + " " + why);
        }
        case CommandKind::Set:
        case CommandKind::ExpectField: {
            const TypeInfo* type = registry.Find(c.type);
            if (!type) return "no component type " + QuoteText(c.type) + " is registered";
            if (!type->FindField(c.member)) return c.type + " has no field " + QuoteText(c.member);
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<TimelineError> CheckTimeline(const Timeline& timeline, const Registry& registry) {
    for (const Command& c : timeline.commands)
        if (auto why = CheckCommand(c, registry)) return TimelineError{timeline.file, c.line, *why};
    return std::nullopt;
}

bool StartScene(Engine& engine, int n, std::string& error) { return engine.LoadNow(n, &error); }

TimelineRunner::TimelineRunner(Engine& engine, RunOptions options)
    : engine_(engine), options_(options), fps_(options.fps), expectations_(engine) {}

RunReport TimelineRunner::Run(const Timeline& timeline) {
    RunReport report;
    file_ = timeline.file;
    if (auto error = CheckTimeline(timeline, engine_.registry())) {
        report.error = error;
        return report;
    }
    int line = 0;
    try {
        for (const Command& c : timeline.commands) {
            line = c.line;
            Execute(c, report);
        }
        EnsureStarted();  // a timeline of settings only still opens its scene
    } catch (const CommandError& e) {
        report.error = TimelineError{timeline.file, line, e.what()};
    } catch (const std::exception& e) {
        report.error = TimelineError{timeline.file, line, std::string("the command failed: ") + e.what()};
    }
    report.quit = Quit();
    report.sceneFailed = sceneFailed_;
    return report;
}

void TimelineRunner::Execute(const Command& c, RunReport& report) {
    Input& input = engine_.input();
    switch (c.kind) {
        case CommandKind::Build: return;  // the caller installed the build
        case CommandKind::Seed:
            if (!options_.keepSeed) engine_.random().Seed(static_cast<uint32_t>(c.whole));
            return;
        case CommandKind::Fps:
            if (!options_.keepFps) fps_ = static_cast<float>(c.number);
            return;
        default: break;
    }
    EnsureStarted();
    switch (c.kind) {
        case CommandKind::Run:
            if (!Quit()) engine_.Run(c.number, fps_, [this] { AfterFrame(); });
            break;
        case CommandKind::Frames: Frames(c.whole); break;
        case CommandKind::Timescale: engine_.time().timeScale = static_cast<float>(c.number); break;
        case CommandKind::Click: Click(c); break;
        case CommandKind::Press: input.PointerPress(c.point); break;
        case CommandKind::Move: input.PointerMove(c.point); break;
        case CommandKind::Release: input.PointerRelease(); break;
        case CommandKind::Touch: Touch(c); break;
        case CommandKind::Key: input.PressKey(c.path); break;
        case CommandKind::Hold: input.HoldKey(c.path); break;
        case CommandKind::Unhold: input.ReleaseKey(c.path); break;
        case CommandKind::Axis: input.SetAxis(c.path, static_cast<float>(c.number)); break;
        case CommandKind::Type: {
            Object& o = FindObject(engine_, c.path);
            InputField* field = o.GetComponent<InputField>();
            if (!field) throw CommandError(QuoteText(o.Path()) + " has no InputField");
            field->Type(c.text);
            break;
        }
        case CommandKind::Call: {
            Object& o = FindObject(engine_, c.path);
            if (c.type.empty()) {
                CallSetActive(o, c.arg);
                break;
            }
            const TypeInfo& type = TypeOf(engine_, c);
            CallOperation(FindComponent(o, type), *type.FindOp(c.member), c.arg);
            break;
        }
        case CommandKind::Set: {
            const TypeInfo& type = TypeOf(engine_, c);
            Component& comp = FindComponent(FindObject(engine_, c.path), type);
            try {
                SetFieldFromJson(comp, *type.FindField(c.member), c.value, *engine_.scene());
            } catch (const LoadError& e) {
                std::string where = e.pointer == "/" || e.pointer.empty() ? "" : " at " + e.pointer;
                throw CommandError("cannot set " + c.type + "." + c.member + " of " +
                                   QuoteText(comp.gameObject().Path()) + where + ": expected " + e.expected);
            }
            break;
        }
        case CommandKind::Screenshot: Screenshot(c); break;
        case CommandKind::ExpectPixel:
            if (auto found = Pixel(c))
                report.failures.push_back(file_ + ":" + std::to_string(c.line) + ": expected " + WhatWasExpected(c.source) +
                                          ", found " + *found);
            break;
        case CommandKind::Event: {
            Component& comp = FindComponentWithOp(FindObject(engine_, c.path), c.member);
            CallOperation(comp, *comp.Type()->FindOp(c.member), c.arg);
            break;
        }
        default:
            if (auto found = expectations_.Check(c))
                report.failures.push_back(file_ + ":" + std::to_string(c.line) + ": expected " + WhatWasExpected(c.source) +
                                          ", found " + *found);
            break;
    }
}

void TimelineRunner::EnsureStarted() {
    if (started_) return;
    started_ = true;
    std::string error;
    if (!StartScene(engine_, options_.scene, error)) {
        sceneFailed_ = true;
        throw CommandError(error);
    }
}

bool TimelineRunner::Quit() const {
    return engine_.app().QuitRequested() || (options_.stopped && options_.stopped());
}

void TimelineRunner::Frames(long count) {
    for (long i = 0; i < count && !Quit(); ++i) {
        engine_.Step(1.0 / fps_);
        AfterFrame();
    }
}

void TimelineRunner::AfterFrame() {
    if (options_.view) options_.view->Draw(engine_);
}

// Without a folder to write to the frame is not kept; one log line says so.
void TimelineRunner::Screenshot(const Command& c) {
    if (!options_.view) {
        engine_.log().Info("screenshot " + c.text + ": no frame is drawn in a headless run");
        return;
    }
    if (options_.screenshotDir.empty()) {
        engine_.log().Info("screenshot " + c.text + ": not written (no screenshot folder given)");
        return;
    }
    std::string path = options_.screenshotDir + "/" + c.text + ".png", error;
    if (!options_.view->SavePng(path, error)) throw CommandError("screenshot " + c.text + ": " + error);
}

std::optional<std::string> TimelineRunner::Pixel(const Command& c) {
    if (!options_.view) return std::string("no frame drawn (pixels are looked at under aula test --render)");
    std::optional<Rgb> p = options_.view->Pixel(c.point.x, c.point.y);
    if (!p) return std::string("no frame drawn yet");
    const int want[3] = {c.value[0].get<int>(), c.value[1].get<int>(), c.value[2].get<int>()};
    const int got[3] = {p->r, p->g, p->b}, tolerance = c.value[3].get<int>();
    for (int i = 0; i < 3; ++i)
        if (std::abs(want[i] - got[i]) > tolerance)
            return std::to_string(got[0]) + " " + std::to_string(got[1]) + " " + std::to_string(got[2]);
    return std::nullopt;
}

void TimelineRunner::Click(const Command& c) {
    Object& o = FindObject(engine_, c.path);
    std::optional<Vector2> point = ScreenPointOf(*engine_.scene(), o);
    if (!point)
        throw CommandError("cannot click " + QuoteText(c.path) +
                           ": neither a UI rectangle nor a raycaster places it on the screen");
    Input& input = engine_.input();
    input.PointerPress(*point);
    Frames(1);
    input.PointerMove(*point);
    input.PointerRelease();
    Frames(1);
}

void TimelineRunner::Touch(const Command& c) {
    Input& input = engine_.input();
    Vector2 at = c.point;
    if (!c.hasPoint) {
        bool down = false;
        for (int i = 0; i < input.touchCount() && !down; ++i) {
            const auto t = input.GetTouch(i);
            if (t.fingerId == c.whole) at = t.position, down = true;
        }
        if (!down)
            throw CommandError("finger " + std::to_string(c.whole) + " is not touching; give its position (touch " +
                               std::to_string(c.whole) + " <phase> X Y)");
    }
    input.SetTouch(c.whole, c.phase, at);
}

}  // namespace aula
