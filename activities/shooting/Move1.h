#pragma once
// A second, joystick-driven aim of the shooting reader: every frame the joystick turns its own
// object (pitch against the vertical deflection, yaw with the horizontal one, speedRotate degrees
// a frame at full deflection), and while its forward ray hits nothing the beam points 1000 units
// along its forward direction from the world origin.
#include <vector>

#include "activities/shooting/ParabolicShoot.h"
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/packages/PadDeflection.h"
#include "engine/render/Render.h"

class Move1 : public aula::Behaviour {
public:
    aula::Ref<Recursos::NUVA_UNIDAD_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts::ParabolicShoot> Ball;
    aula::Ref<aula::Joystick> joystick;
    float joystickY = 0;
    float joystickX = 0;
    float speedRotate = 0.8f;
    // Not read by its code.
    aula::Ref<aula::Camera> cam;
    std::vector<aula::Ref<aula::Object>> Targets;
    aula::Ref<aula::Object> Platform;
    float distancia = 0;
    aula::AssetRef<aula::Material> Blue;
    aula::AssetRef<aula::Material> Ring;
    aula::AssetRef<aula::Material> _light1;
    aula::AssetRef<aula::Material> _light2;
    aula::AssetRef<aula::Material> TrueLight;
    aula::AssetRef<aula::Material> FalseLight;
    aula::AssetRef<aula::Material> Withe;

    void Update() override;

private:
    bool told_ = false;
};
