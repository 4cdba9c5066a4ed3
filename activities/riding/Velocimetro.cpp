/*
 * Shows the motorcycle's speed and gear as text, refreshed on each Update.
 */
#include "activities/riding/Velocimetro.h"

#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"

namespace Recursos::MODULO_4::Recuro_7::Scripts {

std::string Velocimetro::Lectura(float speed) {
    // Widening to double before the scaling keeps the product exact, so a tie stays a tie: 7.125
    // becomes 712.5, then 712, then 7.12.
    return aula::FormatNumber(aula::RoundHalfEven(static_cast<double>(speed) * 100) / 100);
}

void Velocimetro::Update() {
    aula::Require(GetComponent<aula::Text>(), "the speedometer's Text").text = Lectura(moto->speed());
    cambio->text = std::to_string(moto->gear());
}

AULA_TYPE_NAMED("Velocimetro", Velocimetro) {
    type.Field("moto", &Velocimetro::moto).Field("cambio", &Velocimetro::cambio);
}

}  // namespace Recursos::MODULO_4::Recuro_7::Scripts
