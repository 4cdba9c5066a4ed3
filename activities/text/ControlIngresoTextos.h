#pragma once
// The typed-answer text of the four seasons.
#include "activities/text/IngresoTextos.h"

class ControlIngresoTextos : public IngresoTextos {
public:
    ControlIngresoTextos();
};
