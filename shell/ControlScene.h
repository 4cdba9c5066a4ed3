#pragma once
// Loads a scene by build number, at once or after two seconds of game time.
#include "engine/core/Object.h"
#include "engine/render/Render.h"

class ControlScene : public aula::Behaviour {
public:
    aula::AssetRef<aula::RenderPipelineAsset> asset;

    void LoadScene(int n);
    void LoadSceneWithDelay(int n);
    aula::Sequence Delay(int n);
};
