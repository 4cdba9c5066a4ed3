// Scene files: every input builds a scene or is rejected with the usual error (the file, where,
// what was expected), and the engine is left untouched either way. The loader reads the text with
// its fast reader; the same text read by nlohmann-json's reader and built from that document must
// come to the same: the same error, or a scene of the same objects.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    aula::Engine engine(aula::Registry::Builtin());
    aula::FileError error;
    auto scene = aula::LoadSceneText(engine, text, "fuzz.json", 0, error);
    if (!scene && (error.file != "fuzz.json" || error.expected.empty())) __builtin_trap();
    if (engine.scene() != nullptr) __builtin_trap();

    nlohmann::json slow;
    aula::JsonTextError syntax;
    aula::FileError slowError;
    std::unique_ptr<aula::Scene> slowScene;
    if (aula::ParseJsonText(text, slow, syntax))
        slowScene = aula::LoadSceneDocument(engine, aula::JsonDocument(std::move(slow)), "fuzz.json", 0, slowError);
    else
        slowError = {"fuzz.json", syntax.where, syntax.expected};
    if ((scene == nullptr) != (slowScene == nullptr)) __builtin_trap();
    if (!scene && error.Message() != slowError.Message()) __builtin_trap();
    if (scene) {
        auto objects = scene->AllObjects(), slowObjects = slowScene->AllObjects();
        if (objects.size() != slowObjects.size()) __builtin_trap();
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->Path() != slowObjects[i]->Path() ||
                objects[i]->components().size() != slowObjects[i]->components().size())
                __builtin_trap();
        auto& assets = scene->assets().All();
        auto& slowAssets = slowScene->assets().All();
        if (assets.size() != slowAssets.size()) __builtin_trap();
        for (size_t i = 0; i < assets.size(); ++i)
            if (assets[i]->name != slowAssets[i]->name) __builtin_trap();
    }
    return 0;
}
