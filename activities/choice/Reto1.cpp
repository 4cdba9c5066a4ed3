#include "activities/choice/Reto1.h"

#include "engine/reflect/Codec.h"

using namespace aula;

// In every frame in which the label reads "5" and this behaviour runs (its own screen, once left,
// normally stops it).
void Reto1::Update() {
    if (_Intentos->text == "5") _controlNavegacion->Forward();
}

AULA_TYPE(Reto1) {
    type.Field("_Intentos", &Reto1::_Intentos).Field("_controlNavegacion", &Reto1::_controlNavegacion);
}
