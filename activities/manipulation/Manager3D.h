#pragma once
// The 3D sorting activity fed by GesturesUI pieces. Its judgement runs as a timed sequence,
// started by name from the piece's click: a right drop brings the fruit back to its place and
// turns the box green; a wrong one shows the dragged fruit, still and upright, in the wrongly
// chosen box, which turns red. Either way the zone and the piece disappear.
#include "activities/manipulation/Manager3DBase.h"

class Manager3D : public Manager3DBase {
public:
    aula::Sequence FruitValidator();
};
