#pragma once
// The shared score counter: right answers over the count that makes 100 %, shown as a count and a
// percentage.
#include "engine/ui/Text.h"

class ControlPuntaje : public aula::Behaviour {
public:
    double CantidadRespuestasCorrectas = 0;
    double respuesasCorrectas = 0;
    aula::Ref<aula::Text> textoProgreso;
    aula::Ref<aula::Text> textoAciertos;

    void IncrementarPuntaje();
    void IncreaseScore();
    void IncreaseScore(int score);
    void AsignScore();
    void Update() override { AsignScore(); }

private:
    bool reportedNoMaximum_ = false;
};
