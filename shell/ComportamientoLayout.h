#pragma once
// A screen's kind: while the screen is shown it re-imposes the bar's buttons every frame, and keeps
// the screen's own narration source in step with its `audio` flag.
#include "engine/core/Object.h"
#include "shell/BarNavegacion.h"
#include "shell/TipoLayout.h"

class ComportamientoLayout : public aula::Behaviour {
public:
    aula::Ref<BarNavegacion> _BarNavegacion;
    TipoLayout _escena = TipoLayout::Ninguna;
    bool audio = false;
    aula::Ref<aula::Object> _elementoInformacion;

    void Update() override;
};
