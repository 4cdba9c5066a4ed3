/*
 * Gives IngresoTextos the word table of this activity and registers the type with its base.
 */
#include "activities/text/NUVA1_ControlActividad.h"

#include "engine/reflect/Codec.h"

namespace {
const TablaPalabras& Tabla() {
    // Static, because IngresoTextos keeps a reference to it and not a copy.
    static const TablaPalabras palabras = {
        {"1", "lámpara"}, {"2", "bombillo"}, {"3", "dinero"}, {"4", "casa"},   {"5", "alegre"},
        {"6", "árbol"},   {"7", "camino"},   {"8", "sol"},    {"9", "anillo"}, {"10", "corona"},
    };
    return palabras;
}
}  // namespace

NUVA1_ControlActividad::NUVA1_ControlActividad() : IngresoTextos(Tabla()) {}

AULA_TYPE(NUVA1_ControlActividad) { type.Base<IngresoTextos>(); }
