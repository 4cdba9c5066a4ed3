#include "shell/Desepeño.h"

#include "engine/reflect/Codec.h"

using namespace aula;

void Desepeño::Update() {
    // One line: the count, "/14", fourteen spaces, the truncated percentage.
    long long porcentaje = static_cast<long long>(aciertos) * 100 / 14;
    DesepenoText->text = std::to_string(aciertos) + "/14              " + std::to_string(porcentaje) + "%";
}

AULA_TYPE(Desepeño) {
    type.Field("DesepenoText", &Desepeño::DesepenoText).Field("aciertos", &Desepeño::aciertos);
}
