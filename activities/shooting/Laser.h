#pragma once
// The aiming beam: a line from the start marker to the point the aim rests on, redrawn every frame
// by the aiming behaviour. Both widths are 0.05 from the start.
#include "engine/core/Object.h"
#include "engine/render/Render.h"

namespace Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts {

class Laser : public aula::Behaviour {
public:
    aula::Ref<aula::Object> StartPoint;  // its transform: where the beam starts
    aula::Ref<aula::Object> EndPoint;    // not read
    aula::Ref<aula::LineRenderer> LaserLine;

    void Start() override;
    void LaserAction(aula::Vector3 pointRaycast);

private:
    bool told_ = false;
};

}  // namespace Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts
