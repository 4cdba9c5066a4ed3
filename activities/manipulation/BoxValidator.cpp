/*
 * Gives an object with a UI image its start position, name and collider, and registers the
 * record's fields by name.
 */
#include "activities/manipulation/BoxValidator.h"

#include "engine/reflect/Codec.h"
#include "engine/ui/Image.h"

using namespace aula;

void BoxValidator::Start() {
    // Returning here leaves the fruit name and positions of an object without an image as they
    // were set.
    if (!GetComponent<Image>()) return;
    Vector3 p = transform().position();
    PositionInitial2D = {p.x, p.y};
    _Fruta = gameObject().name;
    _BoxCollider2D = GetComponent<BoxCollider2D>();
}

AULA_TYPE(BoxValidator) {
    type.Field("Place", &BoxValidator::Place)
        .Field("_Fruta", &BoxValidator::_Fruta)
        .Field("PositionInitial2D", &BoxValidator::PositionInitial2D)
        .Field("PositionInitial3d", &BoxValidator::PositionInitial3d)
        .Field("_BoxCollider2D", &BoxValidator::_BoxCollider2D)
        .Field("Cambio", &BoxValidator::Cambio)
        .Field("_Rortate", &BoxValidator::_Rortate);
}
