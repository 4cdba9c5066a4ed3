#pragma once
// A tumbling spin: every frame 50 degrees a second about its own up axis, then 50 about its own
// right axis.
#include "engine/core/Object.h"

class Virus : public aula::Behaviour {
public:
    void Update() override;
};
