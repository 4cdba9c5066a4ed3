#pragma once
// The speedometer of the number game, on a text label: every frame it shows the motorcycle's
// speed rounded to two decimals (halves to even: 7.125 reads 7.12; no trailing zeros: 3.5) and
// its gear in `cambio`.
#include "engine/packages/MotorcycleController.h"
#include "engine/ui/Text.h"

namespace Recursos::MODULO_4::Recuro_7::Scripts {

class Velocimetro : public aula::Behaviour {
public:
    aula::Ref<aula::MotorcycleController> moto;
    aula::Ref<aula::Text> cambio;

    void Update() override;
    // The speed as the label shows it.
    static std::string Lectura(float speed);
};

}  // namespace Recursos::MODULO_4::Recuro_7::Scripts
