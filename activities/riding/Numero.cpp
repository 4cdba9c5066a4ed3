/*
 * Leaves the sign's preparation and judging to the shared riding functions, which receive the sign
 * itself.
 */
#include "activities/riding/Numero.h"

#include "activities/riding/Calificacion.h"
#include "engine/reflect/Codec.h"

namespace Recursos::MODULO_4::Recuro_7::Scripts {

void Numero::Start() { riding::PrepararSeñal(*this); }

void Numero::Update() {
    // Asked every frame; _bikeManager is dereferenced only when PorCalificar returns true, so a
    // sign not yet due does not use it.
    if (riding::PorCalificar(*this)) riding::CalificarSeñal(*this, *_bikeManager);
}

AULA_TYPE_NAMED("Numero", Numero) {
    type.Field("isEnable", &Numero::isEnable)
        .Field("isAnswer", &Numero::isAnswer)
        .Field("isQualified", &Numero::isQualified)
        .Field("original", &Numero::original)
        .Field("respuesta", &Numero::respuesta)
        .Field("_bikeManager", &Numero::_bikeManager);
}

}  // namespace Recursos::MODULO_4::Recuro_7::Scripts
