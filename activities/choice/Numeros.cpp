/*
 * Turns the number in each Update and polls seleccionado there, so a selection takes effect at the
 * next update rather than at the moment the flag is set.
 */
#include "activities/choice/Numeros.h"

#include "activities/choice/ManagerNumeros.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Numeros::Start() {
    imagenOriginal = Require(GetComponent<SpriteRenderer>(), "the number's sprite renderer").sprite;
}

void Numeros::Update() {
    // Scaled by the frame's time, so the speed does not depend on the frame rate: a 0.02 s frame
    // turns 0.2 degrees.
    transform().Rotate(Vector3::Up(), kGradosPorSegundo * engine().time().deltaTime);
    if (!calificado && seleccionado) {
        _managerNumeros->Calificar(respuesta);
        // seleccionado stays set, so without this flag the following frames would judge the number
        // again.
        calificado = true;
        Require(GetComponent<SpriteRenderer>(), "the number's sprite renderer").sprite = imagenRespuesta;
    }
}

AULA_TYPE(Numeros) {
    type.Field("imagenOriginal", &Numeros::imagenOriginal)
        .Field("imagenRespuesta", &Numeros::imagenRespuesta)
        .Field("calificado", &Numeros::calificado)
        .Field("habilitado", &Numeros::habilitado)
        .Field("respuesta", &Numeros::respuesta)
        .Field("seleccionado", &Numeros::seleccionado)
        .Field("_managerNumeros", &Numeros::_managerNumeros);
}
