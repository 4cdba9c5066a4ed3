#pragma once
// A question screen's judge, on an object inside the question group (question and answer
// buttons). A right answer stores the count of right answers under "Correcta" and moves on; a
// wrong one counts an attempt and shows the group afresh, until the allowed attempts are used up.
// Its first frame clears the stored settings, so every question screen counts from zero.
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/ControlNavegacion.h"

class PreguntaScript : public aula::Behaviour {
public:
    aula::Ref<ControlNavegacion> _controlNavegacion;
    aula::Ref<ControlAudio> _controlAudio;
    int correctas = 0;
    int intentos = 0;
    int totalIntentos = 0;
    aula::Ref<aula::Text> textoIntentos;

    void Start() override;
    void calificar(bool respuesta);
};
