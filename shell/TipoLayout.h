#pragma once
// The kinds of screen in an activity scene; each decides which bar buttons show while it is shown.
#include "engine/reflect/Codec.h"

enum class TipoLayout : int { Ninguna = 0, Inicio = 1, Conozco = 2, Desempeño = 3, Actividad = 4, PopUp = 5 };

AULA_ENUM(TipoLayout, {{"Ninguna", TipoLayout::Ninguna},
                       {"Inicio", TipoLayout::Inicio},
                       {"Conozco", TipoLayout::Conozco},
                       {"Desempeño", TipoLayout::Desempeño},
                       {"Actividad", TipoLayout::Actividad},
                       {"PopUp", TipoLayout::PopUp}})
