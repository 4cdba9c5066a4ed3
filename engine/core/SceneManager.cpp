/*
 * Range-checks a build number before the provider makes its scene.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Scene.h"

namespace aula {

std::unique_ptr<Scene> SceneManager::Build(Engine& engine, int n, std::string& error) const {
    // Calling an empty provider_ would throw; with count_ 3, only 0 to 2 pass.
    if (!provider_ || n < 0 || n >= count_) {
        error = "scene " + std::to_string(n) + " is not in the build list (" + std::to_string(count_) +
                " scenes)";
        return nullptr;
    }
    return provider_(engine, n, error);
}

}  // namespace aula
