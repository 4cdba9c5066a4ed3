/*
 * Registers Parabole with its single number as a field.
 */
#include "activities/shooting/Parabole.h"

#include "engine/reflect/Codec.h"

AULA_TYPE(Parabole) { type.Field("value", &Parabole::value); }
