/*
 * Registers LayoutEditor with an empty body: no fields, no operations.
 */
#include "shell/LayoutEditor.h"

#include "engine/reflect/Codec.h"

AULA_TYPE(LayoutEditor) {}
