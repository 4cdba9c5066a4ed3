/*
 * Looks on disk for the files named by a scene's sprites, textures and clips, and stops at the
 * first that is not a regular file. The path overload reads and parses the scene, then hands the
 * document to the other overload, which does the search.
 */
#include "player/AssetFiles.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/storage/FileText.h"
#include "player/Timeline.h"

namespace aula {

bool CheckAssetFiles(const std::string& sceneFile, FileError& error) {
    namespace fs = std::filesystem;
    std::string text;
    if (ReadFileText(sceneFile, text) != FileText::Read) return true;
    // Parses without exceptions: text that is not JSON gives a discarded value, which has no
    // assets to look through.
    return CheckAssetFiles(sceneFile, nlohmann::json::parse(text, nullptr, false), error);
}

bool CheckAssetFiles(const std::string& sceneFile, const JsonValue& scene, FileError& error) {
    namespace fs = std::filesystem;
    const JsonValue assets = scene.Find("assets");
    if (!assets || !assets.is_object()) return true;
    const fs::path folder = fs::path(sceneFile).parent_path();
    for (const char* kind : {"sprites", "textures", "clips"}) {
        size_t i = 0;
        for (JsonValue entry : assets.Find(kind).elements()) {
            // Counted before the skips below, so the pointer gives the entry's real place in its
            // array.
            const size_t index = i++;
            const JsonValue fileName = entry.Find("file");
            if (!fileName || !fileName.is_string()) continue;
            const std::string file(fileName.str());
            std::error_code ec;
            if (!file.empty() && fs::is_regular_file(folder / file, ec)) continue;
            error = {sceneFile, "/assets/" + std::string(kind) + "/" + std::to_string(index) + "/file",
                     "a file next to the scene file (" + QuoteText((folder / file).string()) + " is not there)"};
            return false;
        }
    }
    return true;
}

}  // namespace aula
