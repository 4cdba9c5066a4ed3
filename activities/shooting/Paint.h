#pragma once
// A second paintable surface with the same code (see PaintableSurface.h); nothing paints it.
#include "activities/shooting/PaintableSurface.h"

class Paint : public PaintableSurface {};
