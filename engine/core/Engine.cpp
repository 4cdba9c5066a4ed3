/*
 * Drives one scene frame by frame. Step swaps in a requested scene, advances the clocks, runs as
 * many fixed steps as the game clock allows, then the pointer, update, scheduled-call, sequence
 * and late phases, and ends with the queued destroys and the input's end of frame. NewScene and
 * LoadNow both go through SwitchScene, which tears the old scene down before the next one begins.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/storage/Settings.h"

namespace aula {

Engine::Engine(const Registry& registry, uint32_t seed)
    : registry_(registry),
      input_(std::make_unique<Input>()),
      settings_(std::make_unique<Settings>()),
      random_(seed),
      app_(std::make_unique<App>(log_, trace_)) {
    settings_->SetObservers(&log_, &trace_);
}

// The scene goes first, while the log, input and app that its objects can reach through the engine
// still exist.
Engine::~Engine() { scene_.reset(); }

Scene& Engine::NewScene(const std::string& name, int buildIndex) {
    SwitchScene(std::make_unique<Scene>(*this, name, buildIndex));
    return *scene_;
}

void Engine::SwitchScene(std::unique_ptr<Scene> next) {
    if (scene_) scene_->Teardown();
    scene_ = std::move(next);
    if (scene_ && scene_->settings().timeScale) time_.timeScale = *scene_->settings().timeScale;
    if (scene_ && scene_->buildIndex() >= 0) trace_.Emit("scene", std::to_string(scene_->buildIndex()));
    if (scene_ && !scene_->Begun()) scene_->Begin();
}

bool Engine::LoadNow(int n, std::string* error) {
    std::string why;
    auto next = scenes_.Build(*this, n, why);
    // The current scene is touched only after a successful build, so a failed load leaves it
    // running.
    if (!next) {
        why = "Scene " + std::to_string(n) + " could not be loaded: " + why;
        if (error) *error = why;
        else log_.Error(why);
        return false;
    }
    SwitchScene(std::move(next));
    return true;
}

void Engine::Step(double realDelta) {
    // A requested scene that cannot load is one error line (LoadNow writes it); the current scene
    // goes on.
    if (auto n = scenes_.TakePending()) (void)LoadNow(*n);

    time_.unscaledDeltaTime = static_cast<float>(realDelta);
    time_.unscaledTime += realDelta;
    // Only game time is capped and scaled: with a maximum of 0.1 and a time scale of 0.5, a real
    // delta of 0.4 adds 0.05 here and 0.4 to unscaledTime.
    double gameDelta = std::min(realDelta, static_cast<double>(time_.maximumDeltaTime)) * time_.timeScale;
    time_.frameDelta = static_cast<float>(gameDelta);
    time_.deltaTime = time_.frameDelta;
    time_.time += gameDelta;
    time_.frameCount++;

    if (Scene* s = scene_.get()) {
        s->RunStarts();
        // The fixed clock catches up with the game clock in steps of fixedDeltaTime.
        const double step = time_.fixedDeltaTime;
        // With a step of 0.02 and game time at 0.05, a fixed clock at 0 runs two steps and stops
        // at 0.04; the rest waits for a later frame. The 1e-9 forgives rounding in the sums.
        while (time_.fixedTime + step <= time_.time + 1e-9) {
            time_.fixedTime += step;
            time_.inFixedStep = true;
            time_.deltaTime = time_.fixedDeltaTime;
            input_->BeginFixedStep();
            s->RunFixedStep(time_.fixedDeltaTime);
            input_->EndFixedStep();
            time_.inFixedStep = false;
            time_.deltaTime = time_.frameDelta;
        }
        s->RunPointerPhase();
        s->RunUpdates();
        s->RunScheduledCalls();
        s->RunSequences();
        s->RunLateUpdates();
        s->FlushDestroys();
    }
    input_->EndFrame();
}

void Engine::Run(double seconds, float fps, const std::function<void()>& afterFrame) {
    if (fps <= 0) fps = 60;
    const double dt = 1.0 / fps;
    // Part frames round up, so 0.11 s at 60 fps (6.6) runs 7 frames; the 1e-6 stops a product a
    // hair above 6 from adding a seventh.
    long frames = std::lround(std::ceil(seconds * fps - 1e-6));
    for (long i = 0; i < frames; ++i) {
        Step(dt);
        if (afterFrame) afterFrame();
    }
}

}  // namespace aula
