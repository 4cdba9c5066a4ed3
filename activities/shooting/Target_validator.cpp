/*
 * Registers the target's fields under their names; there is no behaviour here, since other code
 * reads and sets the data.
 */
#include "activities/shooting/Target_validator.h"

#include "engine/reflect/Codec.h"

AULA_TYPE(Target_validator) {
    type.Field("_True", &Target_validator::_True)
        .Field("_light1", &Target_validator::_light1)
        .Field("_light2", &Target_validator::_light2)
        .Field("_Palabras", &Target_validator::_Palabras)
        .Field("_Mark", &Target_validator::_Mark)
        .Field("_trueOrder", &Target_validator::_trueOrder);
}
