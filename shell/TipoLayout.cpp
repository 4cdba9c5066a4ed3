/*
 * Registers the TipoLayout enum, using the names its header pairs with values.
 */
#include "shell/TipoLayout.h"

AULA_REGISTER_ENUM(TipoLayout)
