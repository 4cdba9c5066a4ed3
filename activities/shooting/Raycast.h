#pragma once
// The aim of the shooting reader, on the aiming camera: every frame a ray along the camera's view
// finds what the crosshair rests on. An open target is tinted and becomes the ball's aim point
// (and, in the frame of a launch request, the target the shot is judged against); a miss aims
// `distancia` units along the crosshair's ray. The beam (Laser) is redrawn to the aim point.
// Its frame hook comes before the ball's, so a launch request is seen before the ball takes it.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Render.h"
#include "scene_fx/Fps_camera.h"

namespace Recursos::NUVA_UNIDAD_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts {
class ParabolicShoot;
}

namespace Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts {

class Raycast : public aula::Behaviour {
public:
    // The aimed open target's tint, and every target's tint otherwise.
    static constexpr aula::Color kAimed = aula::Color::From32(49, 159, 203, 255);
    static constexpr aula::Color kIdle = aula::Color::From32(255, 227, 150, 255);

    aula::Ref<Recursos::NUVA_UNIDAD_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts::ParabolicShoot> Ball;
    aula::Ref<Fps_camera> _Movecamera;  // not read
    std::vector<aula::Ref<aula::Object>> Targets;
    aula::Ref<aula::Object> Platform;
    float distancia = 0;
    aula::AssetRef<aula::Material> Blue;  // not read
    aula::AssetRef<aula::Material> Ring;
    aula::AssetRef<aula::Material> _light1;
    aula::AssetRef<aula::Material> _light2;
    aula::AssetRef<aula::Material> TrueLight;
    aula::AssetRef<aula::Material> FalseLight;
    aula::AssetRef<aula::Material> Withe;
    aula::Ref<aula::Object> _mira;
    aula::Vector3 miraVector;  // not read

    void Start() override;
    void Update() override;

private:
    void Aim(aula::Vector3 point);
    void Tint(aula::Object& o, aula::Color c);
    bool told_ = false;
};

}  // namespace Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts
