/*
 * Update shows the question while the bar rests at 0, and calificarPregunta takes the answer and
 * sets the bar for the next round.
 */
#include "activities/riding/Scroll_bike.h"

#include "engine/reflect/Codec.h"

void Scroll_bike::Update() {
    if (_Scrollbar->value() == 0) pregunta->SetActive(true);
}

void Scroll_bike::calificarPregunta(bool respuesta) {
    // Tested before this answer is counted: the fifth wrong one raises the count to 5, and the
    // sixth answer enters here.
    if (intentos == kIntentos) {
        pregunta->SetActive(false);
        _Scrollbar->SetValue(0);
        _textoIntentos->text = "0";
        intentos = 0;
        _controlNavegacion->Forward();
    }
    if (!respuesta) {
        pregunta->SetActive(false);
        intentos += 1;
        _textoIntentos->text = std::to_string(intentos);
        // Left at 0, the bar would make the next Update show the question again.
        _Scrollbar->SetValue(1);
    }
}

AULA_TYPE(Scroll_bike) {
    type.Field("_Scrollbar", &Scroll_bike::_Scrollbar)
        .Field("pregunta", &Scroll_bike::pregunta)
        .Field("_textoIntentos", &Scroll_bike::_textoIntentos)
        .Field("intentos", &Scroll_bike::intentos)
        .Field("_controlNavegacion", &Scroll_bike::_controlNavegacion)
        .Op("calificarPregunta", &Scroll_bike::calificarPregunta);
}
