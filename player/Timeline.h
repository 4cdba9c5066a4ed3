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
#include <variant>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace aula {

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

// One struct per command, each holding only what that command means. Object paths are as in
// scene files: names from a root joined by "/", or "#id" for the object a scene file gave that id.
namespace cmd {

struct Build {
    std::string path;  // the build file, as written
    int scene = -1;    // -1: not given
};
struct Seed {
    int seed = 0;
};
struct Fps {
    double fps = 60;
};
struct Run {
    double seconds = 0;
};
struct Frames {
    int count = 0;
};
struct Timescale {
    double scale = 1;
};
struct Click {
    std::string path;
};
struct Press {
    Vector2 point;
};
struct Move {
    Vector2 point;
};
struct Release {};
struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    std::optional<Vector2> point;  // none: where the finger is
};
struct Key {
    std::string key;
};
struct Hold {
    std::string key;
};
struct Unhold {
    std::string key;
};
struct Axis {
    std::string name;
    double value = 0;
};
struct Type {
    std::string path;  // an input field
    std::string text;
};
struct Call {
    std::string path;
    std::string type;  // empty for the object's own SetActive
    std::string op;
    ArgLiteral arg;
};
struct Set {
    std::string path;
    std::string type;
    std::string field;
    nlohmann::json value;
};
struct Event {
    std::string path;
    std::string op;  // of the object's first component that has one
    ArgLiteral arg;
};
// An on-screen joystick's (or touch pad's, or on-screen stick's) deflection, each in [-1, 1].
struct Stick {
    std::string path;
    double horizontal = 0, vertical = 0;
};
// One of the scene's on-screen named axes (apart from the device axes of `axis`), in [-1, 1].
struct OnScreen {
    std::string name;
    double value = 0;
};
// Writes the drawn frame to NAME.png in the screenshot folder (under the window or --render).
struct Screenshot {
    std::string name;
};
// Writes what the object-looking expectations see of an object to the trace (`state`).
struct Dump {
    std::string path;
};
// Seeds a stored setting: an int, a float or a string, as written.
struct Setting {
    std::string key;
    nlohmann::json value;  // a whole number, a number or a text
};

struct ExpectLog {
    std::string text;
};
struct ExpectText {
    std::string path;
    std::string text;
};
struct ExpectActive {
    std::string path;
    bool active = true;
};
struct ExpectCue {
    int cue = 0;
};
struct ExpectScene {
    int scene = 0;
};
struct ExpectSetting {
    std::string key;
    nlohmann::json value;  // a whole number, a number or a text
};
struct ExpectField {
    std::string path;
    std::string type;
    std::string field;
    nlohmann::json value;
};

// An object's vector within a tolerance (none given: the expectations' own).
struct PathVector {
    std::string path;
    Vector3 value;
    std::optional<double> tolerance;
};
// Position, rotation and scale: local, or in world space.
struct PoseVector : PathVector {
    bool world = false;
};
struct ExpectPosition : PoseVector {};
struct ExpectRotation : PoseVector {};  // Euler degrees as read back, each compared by its nearest equivalent
struct ExpectScale : PoseVector {};     // the world form is the lossy scale
struct ExpectVelocity : PathVector {};  // a rigid body's (a 2D body's as x, y, 0)

struct ExpectTag {
    std::string path;
    std::string tag;
};
struct ExpectParent {
    std::string path;
    std::optional<std::string> parent;  // none: a root object
};
struct ExpectExists {
    std::string path;
    bool exists = true;
};
// How many live objects have a path the pattern matches (`*`: any run of characters in one name).
struct ExpectCount {
    std::string pattern;
    int count = 0;
};
// A colour in 0..255: a UI graphic's, or the colour of a renderer's material in a slot.
struct ExpectColor {
    std::string path;
    std::optional<int> slot;  // none: slot 0 (a UI graphic's one colour, a renderer's first material)
    Color value;              // in 0..255 per channel
    std::optional<double> tolerance;
};
struct ExpectSprite {
    std::string path;
    std::optional<std::string> sprite;  // none: no sprite shown
};
// A texture's pixel in 0..255 (a texture asset, or "<object path>/<property>" of a renderer's
// material); float pixels match within 1/255 (a tolerance of 1) unless told.
struct ExpectPixel {
    std::string texture;
    int x = 0, y = 0;
    Color value;
    std::optional<double> tolerance;
};
struct ExpectPlaying {
    std::string path;
    bool playing = true;
};
// A pixel of the drawn frame (under the window or --render), in reference pixels (1280x720) from
// the bottom left, channels 0..255 within the tolerance (default 8: software and hardware drawing
// differ a little at edges and in blending).
struct ExpectFramePixel {
    float x = 0, y = 0;
    int r = 0, g = 0, b = 0;
    int tolerance = 8;
};

}  // namespace cmd

// What an `expect` command looks at.
using Expectation =
    std::variant<cmd::ExpectLog, cmd::ExpectText, cmd::ExpectActive, cmd::ExpectCue, cmd::ExpectScene,
                 cmd::ExpectSetting, cmd::ExpectField, cmd::ExpectPosition, cmd::ExpectRotation, cmd::ExpectScale,
                 cmd::ExpectVelocity, cmd::ExpectTag, cmd::ExpectParent, cmd::ExpectExists, cmd::ExpectCount,
                 cmd::ExpectColor, cmd::ExpectSprite, cmd::ExpectPixel, cmd::ExpectPlaying, cmd::ExpectFramePixel>;

using CommandBody = std::variant<cmd::Build, cmd::Seed, cmd::Fps, cmd::Run, cmd::Frames, cmd::Timescale, cmd::Click,
                                 cmd::Press, cmd::Move, cmd::Release, cmd::Touch, cmd::Key, cmd::Hold, cmd::Unhold,
                                 cmd::Axis, cmd::Type, cmd::Call, cmd::Set, cmd::Event, cmd::Stick, cmd::OnScreen,
                                 cmd::Setting, cmd::Dump, cmd::Screenshot, Expectation>;

struct Command {
    int line = 0;
    std::string source;  // the command as written, for messages
    CommandBody body;

    template <class T>
    const T* As() const {
        return std::get_if<T>(&body);
    }
};

struct Timeline {
    std::string file;
    std::vector<Command> commands;
    // The `build` command, when the timeline names its build.
    const cmd::Build* BuildLine() const;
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
[[nodiscard]] std::optional<Timeline> ParseTimeline(std::string_view text, const std::string& file, TimelineError& error);
// Reads and parses a timeline file (an unreadable file is an error on line 0).
[[nodiscard]] std::optional<Timeline> LoadTimelineFile(const std::string& path, TimelineError& error);

// Text in double quotes with \" and \\ escaped (control bytes as \xNN), for messages.
std::string QuoteText(std::string_view text);

}  // namespace aula
