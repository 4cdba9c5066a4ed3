#pragma once
// The select button of the number-selection game: selects the number object whose name the
// look ray wrote into `numero`, by its click (BuscarElmento) or by the Space bar.
#include <string>

#include "engine/core/Object.h"

class BotonSeleccionar : public aula::Behaviour {
public:
    std::string numero;
    aula::Ref<aula::Object> Elemento;

    void Update() override;
    void BuscarElmento();
};
