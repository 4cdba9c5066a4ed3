#pragma once
// The `expect` commands of timelines, judged against the engine's state after the last frame run.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "player/Timeline.h"

namespace aula {

class FrameView;

class Engine;
class Object;

// Numbers in expectations match within this much.
inline constexpr double kExpectTolerance = 1e-4;

class Expectations {
public:
    // The engine's log keeps every line from the first this looks at (it holds them), so that
    // `expect log` sees all lines written since the previous match however many there are.
    // With a view, `expect pixel X Y ...` looks at the frame it drew last.
    explicit Expectations(Engine& engine, FrameView* view = nullptr);

    // How many `expect log` checks are still to come: after the last one the log is no longer
    // held (a run with none keeps only its last lines).
    void LogChecksAhead(size_t count);

    // Nothing when the expectation holds, else what was found instead ("\"5/9\"", "no cue played").
    // Throws CommandError when it names an object, component or field that is not there.
    //  - log: a line written after the one the previous `expect log` matched equals the text;
    //    a match moves the starting point past it, a miss leaves it where it was
    //  - text: the object's Text, else its InputField's text
    //  - active: whether the object is active in the hierarchy (it and every ancestor)
    //  - cue: the last cue played; scene: the current scene's build number
    //  - setting: numbers compare with numbers, texts with texts; an absent key reads 0 or ""
    //  - field: the field in scene-file form compared with the value (numbers within tolerance)
    //  - position, rotation, scale: local, or world; rotations as Euler degrees read back, each
    //    angle compared with its nearest equivalent; velocity: a rigid body's (or a 2D body's)
    //  - tag, parent (its path, or none), exists (a live object at that path or id)
    //  - count: live objects whose path the pattern matches (PathMatches)
    //  - color: 0..255; a UI graphic's (slot 0), else the colour of the renderer's material in the
    //    slot (0 by default): its own copy once it has made one
    //  - sprite: an image's shown sprite (the override when set) or a sprite renderer's
    //  - pixel: a texture's pixel in 0..255 (FindTexture names it), within 1 (1/255 of a float
    //    channel) unless told; a pixel outside the texture is a failure that says its size
    //  - playing: an audio source is playing
    [[nodiscard]] std::optional<std::string> Check(const Expectation& expectation);

private:
    // Moves the log's hold past what `expect log` has matched, or lets it go after the last check.
    void LogChecked();
    using Found = std::optional<std::string>;
    Found Look(const cmd::ExpectLog& e);
    Found Look(const cmd::ExpectText& e);
    Found Look(const cmd::ExpectActive& e);
    Found Look(const cmd::ExpectCue& e);
    Found Look(const cmd::ExpectScene& e);
    Found Look(const cmd::ExpectSetting& e);
    Found Look(const cmd::ExpectField& e);
    // Objects and what they show (ExpectationsObjects.cpp).
    Found Look(const cmd::ExpectPosition& e);
    Found Look(const cmd::ExpectRotation& e);
    Found Look(const cmd::ExpectScale& e);
    Found Look(const cmd::ExpectVelocity& e);
    Found Look(const cmd::ExpectTag& e);
    Found Look(const cmd::ExpectParent& e);
    Found Look(const cmd::ExpectExists& e);
    Found Look(const cmd::ExpectCount& e);
    Found Look(const cmd::ExpectColor& e);
    Found Look(const cmd::ExpectSprite& e);
    Found Look(const cmd::ExpectPixel& e);
    Found Look(const cmd::ExpectPlaying& e);
    Found Look(const cmd::ExpectFramePixel& e);

    Engine& engine_;
    FrameView* view_ = nullptr;
    size_t logStart_ = 0;  // the number of the first log line the next `expect log` looks at
    size_t logChecksLeft_ = SIZE_MAX;  // unknown until told
};

// One line of what the object expectations read of an object, as their failures show it:
// "active=true tag=\"Player\" parent=\"Base\" position=[1, 0, 0] world=[2, 2, 1] rotation=[...]
// ... scale=[...] ..." and, when it has them, color=[...] (slot 0), sprite=..., playing=...,
// velocity=[...].
std::string ObjectState(Object& object);

// Equal, with numbers (whole or not) within tolerance, element by element and key by key.
bool JsonNear(const nlohmann::json& expected, const nlohmann::json& found, double tolerance = kExpectTolerance);

// A value for messages: texts in quotes, numbers with up to 7 significant digits.
std::string ShowJson(const nlohmann::json& value);

}  // namespace aula
