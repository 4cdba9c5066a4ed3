#pragma once
// A word sign of the skate street: it turns slowly (10 degrees a second of frame time about its
// own vertical axis) and is judged once, in its first frame after the skater has passed it.
#include "engine/core/Object.h"
#include "engine/render/Render.h"

class Manager_Skate;

class palabraSkate : public aula::Behaviour {
public:
    bool isEnable = true;
    bool isAnswer = false;
    bool isQualified = false;
    aula::AssetRef<aula::Sprite> original;
    aula::AssetRef<aula::Sprite> respuesta;
    aula::Ref<Manager_Skate> _managerSkate;

    static constexpr float kGiro = 10;  // degrees a second

    void Start() override;
    void Update() override;
};
