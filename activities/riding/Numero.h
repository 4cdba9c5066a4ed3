#pragma once
// A number sign of the bike road (tagged "Numero", with a sprite renderer and a trigger): judged
// once, in its first frame after the motorcycle has passed it.
#include "activities/riding/BikeManager.h"
#include "engine/render/Render.h"

namespace Recursos::MODULO_4::Recuro_7::Scripts {

class Numero : public aula::Behaviour {
public:
    bool isEnable = true;
    bool isAnswer = false;
    bool isQualified = false;
    aula::AssetRef<aula::Sprite> original;
    aula::AssetRef<aula::Sprite> respuesta;
    aula::Ref<BikeManager> _bikeManager;

    void Start() override;
    void Update() override;
};

}  // namespace Recursos::MODULO_4::Recuro_7::Scripts
