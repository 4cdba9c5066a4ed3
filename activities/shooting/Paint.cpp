/*
 * Registers Paint with the same shared fields as MyShaderBehavior.
 */
#include "activities/shooting/Paint.h"

AULA_TYPE(Paint) { RegisterPaintableSurface(type); }
