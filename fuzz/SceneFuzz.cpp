// Scene files: every input builds a scene or is rejected with the usual error (the file, where,
// what was expected), and the engine is left untouched either way.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    aula::Engine engine(aula::Registry::Builtin());
    aula::FileError error;
    auto scene = aula::LoadSceneText(engine, text, "fuzz.json", 0, error);
    if (!scene && (error.file != "fuzz.json" || error.expected.empty())) __builtin_trap();
    if (engine.scene() != nullptr) __builtin_trap();
    return 0;
}
