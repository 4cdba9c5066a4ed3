/*
 * Supplies the expected word for each numbered blank; IngresoTextos does the judging and the
 * countdown.
 */
#include "activities/text/ControlIngresoTextos.h"

#include "engine/reflect/Codec.h"

namespace {
const TablaPalabras& Tabla() {
    // Keys are matched as text, so a field named with "_04" finds no word.
    static const TablaPalabras palabras = {
        {"1", "Cuatro"},   {"2", "Estaciones"}, {"3", "Primavera"},    {"4", "lámpara"}, {"5", "Invierno"},
        {"6", "Otoño"},    {"7", "Tonos"},      {"8", "Ocres"},        {"9", "Temperaturas"}, {"10", "Bajas"},
    };
    return palabras;
}
}  // namespace

ControlIngresoTextos::ControlIngresoTextos() : IngresoTextos(Tabla()) {}

AULA_TYPE(ControlIngresoTextos) { type.Base<IngresoTextos>(); }
