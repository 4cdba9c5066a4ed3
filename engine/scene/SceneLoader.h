#pragma once
// Scene files: UTF-8 JSON, one scene per file. Loading builds the whole scene or nothing.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace aula {

class Engine;
class JsonDocument;
class Registry;
class Scene;

// One clear message: the file, where in it (JSON pointer, or line and column for a syntax
// error), and what was expected there.
struct FileError {
    std::string file;
    std::string where;     // "/objects/0/components/1/fields/_clips/2" or "line 12, column 5"
    std::string expected;  // "an asset of kind AudioClip"
    std::string Message() const;  // "<file>: <where>: expected <expected>"
};

// Builds a scene from a file (or from text, labelled as file in errors). Returns null and fills
// error when anything is wrong; the engine is left untouched in that case. The scene is not begun.
std::unique_ptr<Scene> LoadSceneFile(Engine& engine, const std::string& path, int buildIndex, FileError& error);
std::unique_ptr<Scene> LoadSceneText(Engine& engine, std::string_view text, const std::string& file,
                                     int buildIndex, FileError& error);
// The same from a document already read (ReadJsonText), so that a caller that had to read the
// file anyway does not read it again.
std::unique_ptr<Scene> LoadSceneDocument(Engine& engine, const JsonDocument& doc, const std::string& file,
                                         int buildIndex, FileError& error);

// Validates a scene file against the registry without keeping anything. warnings, when given,
// receives what is valid but likely wrong (event lists that lead back to themselves).
[[nodiscard]] bool CheckSceneFile(const Registry& registry, const std::string& path, FileError& error,
                    std::vector<std::string>* warnings = nullptr);
[[nodiscard]] bool CheckSceneDocument(const Registry& registry, const JsonDocument& doc, const std::string& path,
                                      FileError& error, std::vector<std::string>* warnings = nullptr);

// The JSON Schema of scene files, produced from the registry.
nlohmann::json SceneSchema(const Registry& registry);

}  // namespace aula
