#pragma once
// Moves to the next screen while an attempts label (written by other code) reads "5".
#include "engine/ui/Text.h"
#include "shell/ControlNavegacion.h"

class Reto1 : public aula::Behaviour {
public:
    aula::Ref<aula::Text> _Intentos;
    aula::Ref<ControlNavegacion> _controlNavegacion;

    void Update() override;
};
