/*
 * Registers the cube record's fields under their names; the record itself holds data and has no
 * frame code.
 */
#include "activities/manipulation/CubeValidator.h"

#include "engine/reflect/Codec.h"

AULA_TYPE(CubeValidator) {
    type.Field("Select", &CubeValidator::Select)
        .Field("hitMaterial", &CubeValidator::hitMaterial)
        .Field("_WitheMaterial", &CubeValidator::_WitheMaterial)
        .Field("MaterialIndex", &CubeValidator::MaterialIndex)
        .Field("NameCube", &CubeValidator::NameCube);
}
