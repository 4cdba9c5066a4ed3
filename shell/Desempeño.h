#pragma once
// A performance screen for the count handed over in the stored setting "aciertos": computed once,
// the first time the screen is shown, which also clears every stored setting.
#include "engine/ui/Text.h"

class Desempeño : public aula::Behaviour {
public:
    int aciertos = 0;
    int aciertosMax = 0;
    int progreso = 0;
    aula::Ref<aula::Text> AciertosText;
    aula::Ref<aula::Text> ProgresoText;
    aula::Ref<aula::Object> _reto2;

    void Start() override;
    void Update() override;
};
