#pragma once
// The read-then-answer question of the bike word game. The question shows once the reading's
// scroll bar is at exactly 0. A wrong answer hides it, counts an attempt and sends the bar back to
// 1, so the text has to be scrolled through again; once five are counted, the next answer (right
// or wrong) resets the count and steps the navigator forward.
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "shell/ControlNavegacion.h"

class Scroll_bike : public aula::Behaviour {
public:
    aula::Ref<aula::Scrollbar> _Scrollbar;
    aula::Ref<aula::Object> pregunta;
    aula::Ref<aula::Text> _textoIntentos;
    int intentos = 0;
    aula::Ref<ControlNavegacion> _controlNavegacion;

    static constexpr int kIntentos = 5;

    void Update() override;
    void calificarPregunta(bool respuesta);
};
