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
    return CheckAssetFiles(sceneFile, nlohmann::json::parse(text, nullptr, false), error);
}

bool CheckAssetFiles(const std::string& sceneFile, const nlohmann::json& scene, FileError& error) {
    namespace fs = std::filesystem;
    if (!scene.is_object() || !scene.contains("assets") || !scene["assets"].is_object()) return true;
    const fs::path folder = fs::path(sceneFile).parent_path();
    for (const char* kind : {"sprites", "textures", "clips"}) {
        const auto& list = scene["assets"].value(kind, nlohmann::json::array());
        if (!list.is_array()) continue;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_object() || !list[i].contains("file") || !list[i]["file"].is_string()) continue;
            const std::string file = list[i]["file"].get<std::string>();
            std::error_code ec;
            if (!file.empty() && fs::is_regular_file(folder / file, ec)) continue;
            error = {sceneFile, "/assets/" + std::string(kind) + "/" + std::to_string(i) + "/file",
                     "a file next to the scene file (" + QuoteText((folder / file).string()) + " is not there)"};
            return false;
        }
    }
    return true;
}

}  // namespace aula
