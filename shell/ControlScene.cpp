/*
 * Loads a scene by number, either at once, also making asset the engine's render pipeline, or from
 * a sequence that waits two seconds and leaves the pipeline as it is.
 */
#include "shell/ControlScene.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void ControlScene::LoadScene(int n) {
    engine().scenes().LoadScene(n);
    engine().renderPipeline = asset;
}

void ControlScene::LoadSceneWithDelay(int n) { StartSequence(Delay(n)); }

Sequence ControlScene::Delay(int n) {
    co_await Seconds(2);
    engine().scenes().LoadScene(n);
}

AULA_TYPE(ControlScene) {
    type.Field("asset", &ControlScene::asset)
        .Op("LoadScene", &ControlScene::LoadScene)
        .Op("LoadSceneWithDelay", &ControlScene::LoadSceneWithDelay)
        .Op("Delay", &ControlScene::Delay);
}
