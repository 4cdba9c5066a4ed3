/*
 * Registers ButtonInformacion1 with the fields and operations inherited from ButtonInformacion.
 */
#include "shell/ButtonInformacion1.h"

#include "engine/reflect/Codec.h"

AULA_TYPE(ButtonInformacion1) { type.Base<ButtonInformacion>(); }
