/*
 * Registers ButtonInformacionCara, so scene files can create it by name.
 */
#include "shell/ButtonInformacionCara.h"

#include "engine/reflect/Codec.h"

AULA_TYPE(ButtonInformacionCara) { type.Base<ButtonInformacion>(); }
