/*
 * Judges a dropped piece by a direct call, where GesturesUI starts a named sequence, then destroys
 * this component but not its object.
 */
#include "activities/manipulation/GesturesUI2.h"

#include "engine/reflect/Codec.h"

void GesturesUI2::Judge() {
    _Manager3D->FruitValidator();
    Destroy(this);
}

AULA_TYPE(GesturesUI2) {
    type.Field("textBox", &GesturesUI2::textBox)
        .Field("_Manager3D", &GesturesUI2::_Manager3D)
        .Field("Dragging", &GesturesUI2::Dragging)
        .Field("col", &GesturesUI2::col)
        .Field("enabledBehavior", &GesturesUI2::enabledBehavior)
        .Field("Select", &GesturesUI2::Select);
}
