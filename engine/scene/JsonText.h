#pragma once
// Reads the JSON text of scene files. A syntax error (or a number too large) is placed by line and
// column; a key given twice in one object and nesting deeper than kMaxJsonDepth are errors placed
// by the JSON pointer of the value.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/JsonValue.h"

namespace aula {

constexpr size_t kMaxJsonDepth = 256;

struct JsonTextError {
    std::string where;     // "line 3, column 15" or a JSON pointer
    std::string expected;  // what should have been there
};

// Fills out and returns true, or fills error and returns false. Never throws for bad input.
[[nodiscard]] bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonTextError& error);

// A document of scene-file JSON as ReadJsonText read it: compact (strings and numbers in flat
// buffers, no node allocated per value) and read through JsonValue. Keys in an object are unique.
class JsonDocument {
public:
    JsonDocument();
    explicit JsonDocument(nlohmann::json doc);  // nlohmann-json's document, as it is
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();
    JsonValue root() const;

private:
    friend bool ReadJsonText(std::string_view, JsonDocument&, JsonTextError&);
    struct Compact;
    std::unique_ptr<Compact> compact_;
    nlohmann::json json_;  // what the compact reader refused and ParseJsonText took
};

// The same as ParseJsonText (the same documents taken, the same errors at the same places), into
// a JsonDocument: a fast reader first, ParseJsonText for whatever it refuses.
[[nodiscard]] bool ReadJsonText(std::string_view text, JsonDocument& out, JsonTextError& error);

// "line L, column C" of the character at byte offset `at` (columns count characters, not bytes).
std::string LineColumn(std::string_view text, size_t at);

// One reference token of a JSON pointer, escaped ("a/b" -> "a~1b").
std::string EscapePointerToken(std::string_view token);

}  // namespace aula
