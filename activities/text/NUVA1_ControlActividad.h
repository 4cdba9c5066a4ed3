#pragma once
// The typed-answer text of the first NUVA unit: the same activity with its own words.
#include "activities/text/IngresoTextos.h"

class NUVA1_ControlActividad : public IngresoTextos {
public:
    NUVA1_ControlActividad();
};
