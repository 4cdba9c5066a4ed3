/*
 * Registers MyShaderBehavior with the fields that paintable surfaces share.
 */
#include "activities/shooting/MyShaderBehavior.h"

AULA_TYPE(MyShaderBehavior) { RegisterPaintableSurface(type); }
