#pragma once
// The `expect` commands of timelines, judged against the engine's state after the last frame run.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

#include "player/Timeline.h"

namespace aula {

class Engine;

// Numbers in expectations match within this much.
inline constexpr double kExpectTolerance = 1e-4;

class Expectations {
public:
    explicit Expectations(Engine& engine) : engine_(engine) {}

    // Nothing when the expectation holds, else what was found instead ("\"5/9\"", "no cue played").
    // Throws CommandError when it names an object, component or field that is not there.
    //  - log: a line written after the one the previous `expect log` matched equals the text;
    //    a match moves the starting point past it, a miss leaves it where it was
    //  - text: the object's Text, else its InputField's text
    //  - active: whether the object is active in the hierarchy (it and every ancestor)
    //  - cue: the last cue played; scene: the current scene's build number
    //  - setting: numbers compare with numbers, texts with texts; an absent key reads 0 or ""
    //  - field: the field in scene-file form compared with the value (numbers within tolerance)
    [[nodiscard]] std::optional<std::string> Check(const Command& expectation);

private:
    [[nodiscard]] std::optional<std::string> Log(const std::string& text);
    [[nodiscard]] std::optional<std::string> Setting(const std::string& key, const nlohmann::json& expected);
    [[nodiscard]] std::optional<std::string> Field(const Command& c);

    Engine& engine_;
    size_t logStart_ = 0;  // the first log line the next `expect log` looks at
};

// Equal, with numbers (whole or not) within tolerance, element by element and key by key.
bool JsonNear(const nlohmann::json& expected, const nlohmann::json& found, double tolerance = kExpectTolerance);

// A value for messages: texts in quotes, numbers with up to 7 significant digits.
std::string ShowJson(const nlohmann::json& value);

}  // namespace aula
