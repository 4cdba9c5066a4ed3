#pragma once
// A drop zone's record in the sorting activities: the fruit of the target with the same list
// index, written by the managers and read by nothing.
#include <string>

#include "engine/core/Component.h"

class Drops : public aula::Behaviour {
public:
    std::string _Fruta;
};
