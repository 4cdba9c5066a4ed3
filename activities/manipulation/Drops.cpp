/*
 * Registers the zone's one field under the name _Fruta.
 */
#include "activities/manipulation/Drops.h"

#include "engine/reflect/Codec.h"

AULA_TYPE(Drops) { type.Field("_Fruta", &Drops::_Fruta); }
