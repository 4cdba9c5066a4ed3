/*
 * Keeps the tally of the number game. Start brings in the stored count once; after that each
 * Calificar call updates counts, labels, score, sound and health, and ends in IrDesempeño, which
 * decides whether to navigate.
 */
#include "activities/choice/ManagerNumeros.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void ManagerNumeros::Start() {
    int correcta = engine().settings().GetInt("Correcta");
    engine().log().Info(std::to_string(correcta));
    // With nothing stored the count is 0, which is still logged and added.
    _controlPuntaje->IncreaseScore(correcta);
}

void ManagerNumeros::Calificar(bool respuesta) {
    intentos = intentos + 1;
    textoIntentos->text = std::to_string(intentos);
    if (respuesta) {
        _controlPuntaje->IncreaseScore();
        _controlAudio->PlayAudio(Sonido::Bien);
        correctas = correctas + 1;
        textoCorrectas->text = std::to_string(correctas);
        _healthBarScript->health += vidaAciertos;
    } else {
        // The same amount is taken as a right answer gives: with vidaAciertos 10, health 50
        // becomes 40 instead of 60.
        _healthBarScript->health -= vidaAciertos;
        _controlAudio->PlayAudio(Sonido::Mal);
    }
    IrDesempeño();
}

void ManagerNumeros::IrDesempeño() {
    // Relies on both counts being raised before the call. With totals 2 and 5, a wrong number then
    // a right one give 2 judged and 1 right, so the first comparison moves on.
    if (intentos == totalIntentos || correctas == totalCorrectas) _controlNavegacion->Forward();
}

AULA_TYPE(ManagerNumeros) {
    type.Field("intentos", &ManagerNumeros::intentos)
        .Field("correctas", &ManagerNumeros::correctas)
        .Field("totalIntentos", &ManagerNumeros::totalIntentos)
        .Field("totalCorrectas", &ManagerNumeros::totalCorrectas)
        .Field("textoIntentos", &ManagerNumeros::textoIntentos)
        .Field("textoCorrectas", &ManagerNumeros::textoCorrectas)
        .Field("_controlNavegacion", &ManagerNumeros::_controlNavegacion)
        .Field("_controlAudio", &ManagerNumeros::_controlAudio)
        .Field("_controlPuntaje", &ManagerNumeros::_controlPuntaje)
        .Field("vidaAciertos", &ManagerNumeros::vidaAciertos)
        .Field("vida", &ManagerNumeros::vida)
        .Field("_healthBarScript", &ManagerNumeros::_healthBarScript)
        .Op("Calificar", &ManagerNumeros::Calificar)
        .Op("IrDesempeño", &ManagerNumeros::IrDesempeño);
}
