/*
 * Registers the piece's fields under its own type, including those it inherits, such as textBox.
 */
#include "activities/manipulation/GesturesUI.h"

#include "engine/reflect/Codec.h"

AULA_TYPE(GesturesUI) {
    type.Field("textBox", &GesturesUI::textBox)
        .Field("_Manager3D", &GesturesUI::_Manager3D)
        .Field("Dragging", &GesturesUI::Dragging)
        .Field("col", &GesturesUI::col)
        .Field("Select", &GesturesUI::Select);
}
