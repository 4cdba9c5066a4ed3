#pragma once
// Holds one number for a scene; no behaviour of its own.
#include "engine/core/Component.h"

class Parabole : public aula::Behaviour {
public:
    float value = 0;
};
