#pragma once
// The cube-face activity's performance screen: the manager's right pairs over 9 and their
// truncated percentage, rewritten every frame while the screen is shown.
#include "engine/ui/Text.h"

namespace Recursos::NUVA_UNIDAD_4::AI_NUVA5_MOD4_CARA_CONOCIDA::Scripts {
class Manager3DCube;
}

class Desempeno : public aula::Behaviour {
public:
    int aciertos = 0;
    int progreso = 0;  // not updated: the label shows the percentage
    aula::Ref<aula::Text> AciertosText;
    aula::Ref<aula::Text> ProgresoText;
    aula::Ref<Recursos::NUVA_UNIDAD_4::AI_NUVA5_MOD4_CARA_CONOCIDA::Scripts::Manager3DCube> _Manager3DCube;

    void Start() override;
    void Update() override;

    static constexpr int kPares = 9;
};
