#pragma once
// Timelines: scripted input and expectations for a headless run, one command a line.
//
//   build content/build.json 3     # optional first command: the build and its starting scene
//   run 2.5 | click Canvas/Bar/Siguiente
//   expect text Canvas/Puntaje "6/9"
//
// The whole file is parsed before anything runs; a bad line is one error naming the line and
// what was expected there.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace aula {

enum class CommandKind {
    Build, Seed, Fps, Run, Frames, Timescale,
    Click, Press, Move, Release, Touch, Key, Hold, Unhold, Axis,
    Type, Call, Set, Event,
    ExpectLog, ExpectText, ExpectActive, ExpectCue, ExpectScene, ExpectSetting, ExpectField,
    Screenshot, ExpectPixel,
};

// A literal argument of `call` and `event`, read by the operation's argument kind when it runs:
// a bare word is an object path for object and component arguments and a text for strings.
struct ArgLiteral {
    enum class Kind { None, Int, Number, Bool, String, Word };
    Kind kind = Kind::None;
    int whole = 0;        // Int
    double number = 0;    // Int and Number
    bool flag = false;    // Bool
    std::string text;     // String and Word
};

struct Command {
    CommandKind kind = CommandKind::Run;
    int line = 0;
    std::string source;   // the command as written, for messages
    std::string path;     // object path; the build file for `build`; the name of a key or axis;
                          // the key of `expect setting`
    std::string type;     // component type of call, set and expect field
    std::string member;   // operation or field name; the operation of `event`
    std::string text;     // type, expect log, expect text; the name of a screenshot
    double number = 0;    // seconds, fps, time scale, axis value
    int whole = 0;        // seed, frames, finger, cue, scene, the scene of `build` (-1: not given)
    Vector2 point;        // press, move, touch; expect pixel (reference pixels)
    bool hasPoint = false;
    TouchPhase phase = TouchPhase::Began;
    bool flag = false;    // expect active
    nlohmann::json value; // set, expect field, expect setting; expect pixel: [R, G, B, tolerance]
    ArgLiteral arg;       // call, event
};

struct Timeline {
    std::string file;
    std::vector<Command> commands;
    // The `build` command, when the timeline names its build.
    const Command* BuildLine() const;
};

// "<file>:<line>: <message>"; for a bad line the message reads "expected ..., found ...".
struct TimelineError {
    std::string file;
    int line = 0;
    std::string message;
    std::string Text() const;
};

// Limits that keep a timeline from running away with the process.
inline constexpr double kMaxRunSeconds = 3600;
inline constexpr int kMaxFrames = 1000000;
inline constexpr double kMaxFps = 1000;
inline constexpr double kMaxTimeScale = 100;
inline constexpr int kMaxValueDepth = 64;

// Parses a whole timeline; on the first bad line returns nothing and fills error.
std::optional<Timeline> ParseTimeline(std::string_view text, const std::string& file, TimelineError& error);
// Reads and parses a timeline file (an unreadable file is an error on line 0).
std::optional<Timeline> LoadTimelineFile(const std::string& path, TimelineError& error);

// Text in double quotes with \" and \\ escaped (control bytes as \xNN), for messages.
std::string QuoteText(std::string_view text);

}  // namespace aula
