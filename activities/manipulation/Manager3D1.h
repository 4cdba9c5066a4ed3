#pragma once
// The 3D sorting activity fed by GesturesUI2 pieces. It judges in a plain call; the dropped
// piece stays on its zone, right or wrong, and the zone disappears. A right drop brings the fruit
// back to its place, turns the box green and counts into the performance record (Desepeño); a
// wrong one turns the box red and leaves the fruit hidden.
#include "activities/manipulation/Manager3DBase.h"

class Manager3D1 : public Manager3DBase {
public:
    void FruitValidator();
};
