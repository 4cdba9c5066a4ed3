#pragma once
// Paints where its object points: every frame a ray along its forward direction (the log says
// whether it hits); when the primary button or a touch goes down, a surface it hits that carries
// MyShaderBehavior gets the splash stamped at the hit point.
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/render/Render.h"

class ClickScript : public aula::Behaviour {
public:
    aula::Ref<aula::Camera> mainCamera;  // not read
    aula::AssetRef<aula::Texture2D> splashTexture;

    void Update() override;
};
