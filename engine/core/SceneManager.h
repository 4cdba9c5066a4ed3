#pragma once
// Scenes by build number. A load request replaces the current scene at the start of the next frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Fwd.h"

namespace aula {

class SceneManager {
public:
    // Builds scene n into a new scene object, or gives an error text.
    using Provider = std::function<std::unique_ptr<Scene>(Engine&, int n, std::string& error)>;
    void SetProvider(Provider p, int sceneCount) { provider_ = std::move(p), count_ = sceneCount; }
    int sceneCountInBuildSettings() const { return count_; }
    // Requests scene n; the last request of a frame wins.
    void LoadScene(int n) { pending_ = n; }
    std::optional<int> Pending() const { return pending_; }
    std::optional<int> TakePending() {
        auto p = pending_;
        pending_.reset();
        return p;
    }
    std::unique_ptr<Scene> Build(Engine& engine, int n, std::string& error) const;

private:
    Provider provider_;
    int count_ = 0;
    std::optional<int> pending_;
};

}  // namespace aula
