/*
 * Copies the cube manager's count into two labels by reading it every frame, so the manager needs
 * no knowledge of this screen.
 */
#include "shell/Desempeno.h"

#include "activities/manipulation/Manager3DCube.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Desempeno::Start() {
    aciertos = 0;
    progreso = 0;
}

// With 5 right pairs the labels read "5/9" and "55%", since 500 / 9 truncates to 55.
void Desempeno::Update() {
    aciertos = _Manager3DCube->aciertos;
    AciertosText->text = std::to_string(aciertos) + "/" + std::to_string(kPares);
    // Whole percent, truncated; 64-bit so that a large count cannot overflow.
    ProgresoText->text = std::to_string(static_cast<long long>(aciertos) * 100 / kPares) + "%";
}

AULA_TYPE(Desempeno) {
    type.Field("aciertos", &Desempeno::aciertos)
        .Field("progreso", &Desempeno::progreso)
        .Field("AciertosText", &Desempeno::AciertosText)
        .Field("ProgresoText", &Desempeno::ProgresoText)
        .Field("_Manager3DCube", &Desempeno::_Manager3DCube);
}
