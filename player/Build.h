#pragma once
// Builds: the numbered scene files an app is made of, and its settings.
//
//   {"aula": 1, "scenes": ["scenes/launcher.json", "scenes/pares.json"],
//    "settings": {"webPage": "https://..."}}
//
// Scene paths are relative to the build file. A single scene file is a build of one scene.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/App.h"
#include "engine/scene/SceneLoader.h"

namespace aula {

class Engine;

struct Build {
    std::string file;                 // the build list, or the single scene file
    std::vector<std::string> scenes;  // scene files, by number, resolved against the build file
    BuildSettings settings;
    // A single scene file's document as LoadBuild read it: the first load of each install
    // builds from it instead of reading the file again. Null for a build list.
    std::shared_ptr<const JsonDocument> sceneDocument;
};

// True when the text is a build list (a JSON object with "scenes"), false for anything else
// (a scene file, or text that is not JSON at all).
bool LooksLikeBuildList(std::string_view text);

// Validates a build list: errors name the file, the JSON pointer and what was expected there.
// Every scene it names must be a readable file.
[[nodiscard]] std::optional<Build> ParseBuildList(std::string_view text, const std::string& file, FileError& error);

// Reads a build list, or takes a single scene file as a build of one scene.
[[nodiscard]] std::optional<Build> LoadBuild(const std::string& path, FileError& error);

// Makes the build the engine's: its scene manager loads scene n from the build's files, its app
// gets the build settings. A scene that fails to load leaves its error in the engine's log.
void InstallBuild(Engine& engine, const Build& build);

}  // namespace aula
