#pragma once
// A steady spin about the world vertical axis through the object's own position, 8 degrees a
// second of game time. The sorting activity switches it off on a fruit shown in a wrong box.
#include "engine/core/Object.h"

class Rotate1 : public aula::Behaviour {
public:
    float angle1 = 5;  // not read

    void Update() override;
};
