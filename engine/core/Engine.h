#pragma once
// One engine: time, input, log, trace, stored settings, random draws, the app, and the current
// scene. Objects reach it through their scene; two engines can run side by side. The app, input and
// stored settings are other modules' types: code that uses them includes their headers.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Fwd.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "engine/input/Input.h"

namespace aula {

class RenderPipelineAsset;

class Engine {
public:
    explicit Engine(const Registry& registry, uint32_t seed = 0);
    ~Engine();

    const Registry& registry() const { return registry_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Log& log() { return log_; }
    Trace& trace() { return trace_; }
    Input& input() { return *input_; }
    Settings& settings() { return *settings_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }
    App& app() { return *app_; }

    // The render-pipeline settings slot.
    std::shared_ptr<RenderPipelineAsset> renderPipeline;

    Scene* scene() { return scene_.get(); }
    // Makes a new empty scene current (tests build objects in code), replacing any other.
    Scene& NewScene(const std::string& name = "Test", int buildIndex = -1);
    // Replaces the current scene with scene n of the build at once. On failure it returns false
    // and gives the reason in *error, or writes it to the log when error is null.
    [[nodiscard]] bool LoadNow(int n, std::string* error = nullptr);

    // Runs one frame of realDelta seconds of real time.
    void Step(double realDelta);
    // Runs frames of 1/fps until `seconds` of game time have passed (real time at time scale 0);
    // afterFrame, when given, is called after each frame (a window draws it).
    void Run(double seconds, float fps = 60, const std::function<void()>& afterFrame = {});

private:
    void SwitchScene(std::unique_ptr<Scene> next);

    const Registry& registry_;
    Time time_;
    Log log_;
    Trace trace_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Settings> settings_;
    Random random_;
    SceneManager scenes_;
    std::unique_ptr<App> app_;
    std::unique_ptr<Scene> scene_;
};

}  // namespace aula
