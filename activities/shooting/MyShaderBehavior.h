#pragma once
// A paintable surface (see PaintableSurface.h): the one projectiles and the click ray paint.
#include "activities/shooting/PaintableSurface.h"

class MyShaderBehavior : public PaintableSurface {};
