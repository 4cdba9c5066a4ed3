/*
 * Turns a path or a text into a Build, the numbered scene files an engine loads from, and installs
 * it as the engine's scene provider. LoadBuild parses the file once and lets the document decide:
 * one with "scenes" is validated as a list, anything else becomes a build of one scene. The
 * validation helpers report a bad value by throwing BadBuild, which ParseBuildList and LoadBuild
 * catch and turn into a FileError with the file's name.
 */
#include "player/Build.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/JsonText.h"
#include "engine/storage/FileText.h"
#include "engine/app/App.h"
#include "engine/storage/Settings.h"

namespace aula {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// A bad value of a build list: its JSON pointer and what was expected there.
struct BadBuild {
    std::string where;
    std::string expected;
};

// Ends the validation at the first bad value from however deep a helper. Call it only beneath the
// try blocks of ParseBuildList and LoadBuild.
[[noreturn]] void FailAt(std::string where, std::string expected) {
    throw BadBuild{std::move(where), std::move(expected)};
}

// Declared here because SceneFileProblem needs it before its definition below.
bool LooksLikeBuildListText(std::string_view text);

// What keeps path from being a scene of a build ("" when nothing does). A build list is never a
// scene: naming one (itself included) would load a list of scene files as a scene.
std::string SceneFileProblem(const std::string& path) {
    std::string text;
    int number = 0;
    switch (FileText result = ReadFileText(path, text, &number)) {
        case FileText::Read: break;
        case FileText::Missing: return "a scene file that exists (there is no \"" + path + "\")";
        case FileText::Folder: return "a scene file (\"" + path + "\" is a folder)";
        case FileText::Failed: return "a readable scene file (\"" + path + "\" cannot be read)";
        default: return "a scene file (\"" + path + "\": " + FileTextProblem(result, number) + ")";
    }
    // This parses the whole file, but only to rule out a list. A file that is not JSON passes here
    // and fails when the scene is loaded.
    if (LooksLikeBuildListText(text)) return "a scene file (\"" + path + "\" is a build list)";
    return "";
}

// With the list "content/build.json", "scenes/a.json" becomes "content/scenes/a.json" and
// "../a.json" becomes "a.json". The folding works on the text of the path alone, without looking
// at the disk; an absolute path does not depend on the list's folder.
std::string Resolve(const std::string& buildFile, const std::string& scene) {
    fs::path p(scene);
    if (p.is_absolute()) return p.lexically_normal().string();
    return (fs::path(buildFile).parent_path() / p).lexically_normal().string();
}

void ReadSettings(const json& s, BuildSettings& out) {
    if (!s.is_object()) FailAt("/settings", "an object {\"webPage\": \"https://...\"}");
    for (auto& [k, v] : s.items()) {
        // The key is escaped because a "/" or "~" in it would otherwise change the meaning of the
        // pointer.
        if (k != "webPage") FailAt("/settings/" + EscapePointerToken(k), "the key \"webPage\" (not \"" + k + "\")");
        if (!v.is_string()) FailAt("/settings/webPage", "a string (the publisher's web page address)");
        out.webPage = v.get<std::string>();
    }
}

Build ReadBuildList(const json& doc, const std::string& file) {
    if (!doc.is_object()) FailAt("/", "a build list {\"aula\": 1, \"scenes\": [...]}");
    // Unknown keys are looked for first, so a list that also lacks "aula" is reported for its
    // unknown key.
    for (auto& [k, v] : doc.items())
        if (k != "aula" && k != "scenes" && k != "settings")
            FailAt("/" + EscapePointerToken(k),
                   "one of the keys \"aula\", \"scenes\", \"settings\" (not \"" + k + "\")");
    auto version = doc.find("aula");
    if (version == doc.end()) FailAt("/", "\"aula\": 1 (the format version)");
    // The type is tested before the value is taken: get would throw a JSON library exception on a
    // string, which the callers do not catch as BadBuild, and would cut 1.5 down to 1.
    if (!version->is_number_integer() || version->get<long long>() != 1)
        FailAt("/aula", "format version 1 (the only one this player reads)");
    auto scenes = doc.find("scenes");
    if (scenes == doc.end()) FailAt("/", "a \"scenes\" array");
    if (!scenes->is_array()) FailAt("/scenes", "an array of scene file paths");
    if (scenes->empty()) FailAt("/scenes", "at least one scene file");

    Build build;
    build.file = file;
    // The position in the array becomes the scene's number. A path listed twice is kept twice,
    // under two numbers.
    for (size_t i = 0; i < scenes->size(); ++i) {
        const json& s = (*scenes)[i];
        std::string where = "/scenes/" + std::to_string(i);
        if (!s.is_string() || s.get_ref<const std::string&>().empty())
            FailAt(where, "a scene file path (a string)");
        std::string path = Resolve(file, s.get<std::string>());
        if (std::string problem = SceneFileProblem(path); !problem.empty()) FailAt(where, problem);
        build.scenes.push_back(path);
    }
    // Settings are optional; without them the build keeps the defaults of BuildSettings.
    if (auto s = doc.find("settings"); s != doc.end()) ReadSettings(*s, build.settings);
    return build;
}

// Only the presence of "scenes" counts, not its type, so a list with a malformed "scenes" gets a
// list's error instead of being taken for a scene.
bool IsBuildList(const JsonDocument& doc) { return doc.root().is_object() && doc.root().contains("scenes"); }

bool LooksLikeBuildListText(std::string_view text) {
    JsonDocument doc;
    JsonTextError syntax;
    return ReadJsonText(text, doc, syntax) && IsBuildList(doc);
}

// On failure the error has no pointer, since the file as a whole is at fault.
bool ReadFile(const std::string& path, std::string& text, FileError& error) {
    int number = 0;
    switch (FileText result = ReadFileText(path, text, &number)) {
        case FileText::Read: return true;
        case FileText::Folder: error = {path, "", "a build list or a scene file (this is a folder)"}; break;
        case FileText::Missing:
        case FileText::Failed: error = {path, "", "a readable file (it cannot be opened)"}; break;
        default: error = {path, "", "a build list or a scene file (" + FileTextProblem(result, number) + ")"}; break;
    }
    return false;
}

}  // namespace

bool LooksLikeBuildList(std::string_view text) { return LooksLikeBuildListText(text); }

std::optional<Build> ParseBuildList(std::string_view text, const std::string& file, FileError& error) {
    json doc;
    JsonTextError syntax;
    if (!ParseJsonText(text, doc, syntax)) {
        // For a syntax error, where is the reader's position in the text, not a JSON pointer.
        error = {file, syntax.where, syntax.expected};
        return std::nullopt;
    }
    try {
        return ReadBuildList(doc, file);
    } catch (const BadBuild& bad) {
        error = {file, bad.where, bad.expected};
    }
    return std::nullopt;
}

std::optional<Build> LoadBuild(const std::string& path, FileError& error) {
    std::string text;
    if (!ReadFile(path, text, error)) return std::nullopt;
    // Parsed once: the document tells a build list from a scene file, and a scene file's
    // document is kept for its load.
    auto doc = std::make_shared<JsonDocument>();
    JsonTextError syntax;
    if (!ReadJsonText(text, *doc, syntax)) {
        error = {path, syntax.where, syntax.expected};
        return std::nullopt;
    }
    if (IsBuildList(*doc)) {
        try {
            return ReadBuildList(doc->root().ToJson(), path);  // a short list, read as ParseBuildList does
        } catch (const BadBuild& bad) {
            error = {path, bad.where, bad.expected};
        }
        return std::nullopt;
    }
    // A scene file: a build of that one scene (the loader checks it when it loads).
    Build build;
    build.file = path;
    build.scenes.push_back(path);
    build.sceneDocument = std::move(doc);
    return build;
}

void InstallBuild(Engine& engine, const Build& build) {
    // The provider keeps its own copy of the paths, so the Build may be gone by the time a scene
    // loads.
    auto scenes = build.scenes;
    // The extra level of pointer makes a slot that the lambda can empty although it is not
    // mutable, and that copies of the lambda share. The Build keeps its own pointer, so another
    // install starts with a full slot.
    auto first = std::make_shared<std::shared_ptr<const JsonDocument>>(build.sceneDocument);
    engine.scenes().SetProvider(
        [scenes, first](Engine& e, int n, std::string& error) -> std::unique_ptr<Scene> {
            FileError fileError;
            std::unique_ptr<Scene> scene;
            if (n == 0 && *first) {
                // Taken out of the slot before loading: the document lives through this load and
                // the provider then lets go of it. A failed load uses it up too, and the next try
                // reads the file.
                std::shared_ptr<const JsonDocument> doc = std::move(*first);
                first->reset();
                scene = LoadSceneDocument(e, *doc, scenes.front(), n, fileError);
            } else {
                scene = LoadSceneFile(e, scenes.at(static_cast<size_t>(n)), n, fileError);
            }
            if (!scene) error = fileError.Message();
            return scene;
        },
        static_cast<int>(scenes.size()));
    // Replaces the app's settings whole, so nothing of an earlier build's settings stays.
    engine.app().settings() = build.settings;
}

}  // namespace aula
