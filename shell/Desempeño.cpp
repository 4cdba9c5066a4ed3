/*
 * Start combines the stored count with the scene's own and works out the percentage; Update then
 * only writes those results to the labels.
 */
#include "shell/Desempeño.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"
#include "engine/storage/Settings.h"

using namespace aula;

void Desempeño::Start() {
    // The count must be read before the next line deletes it.
    int guardados = engine().settings().GetInt("aciertos");
    engine().settings().DeleteAll();
    // Adds to the value set by the scene: 2 there and 5 stored give 7, which with a maximum of 8
    // is 87%.
    aciertos = aciertos + guardados;
    // Whole percent, truncated; 64-bit so that a large count cannot overflow.
    progreso = aciertosMax == 0 ? 0 : static_cast<int>(static_cast<long long>(aciertos) * 100 / aciertosMax);
}

void Desempeño::Update() {
    AciertosText->text = std::to_string(aciertos) + "/" + std::to_string(aciertosMax);
    ProgresoText->text = std::to_string(progreso) + "%";
}

AULA_TYPE(Desempeño) {
    type.Field("aciertos", &Desempeño::aciertos)
        .Field("aciertosMax", &Desempeño::aciertosMax)
        .Field("progreso", &Desempeño::progreso)
        .Field("AciertosText", &Desempeño::AciertosText)
        .Field("ProgresoText", &Desempeño::ProgresoText)
        .Field("_reto2", &Desempeño::_reto2);
}
