/*
 * Judges one answer per calificar call. A right one leaves early through Forward; a wrong one
 * updates the attempt label, restarts the group and then compares the attempts with the limit.
 */
#include "activities/choice/PreguntaScript.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"
#include "engine/storage/Settings.h"

using namespace aula;

// Clears every key, not just "Correcta", so a setting needed later must be stored after this
// screen's first frame.
void PreguntaScript::Start() { engine().settings().DeleteAll(); }

void PreguntaScript::calificar(bool respuesta) {
    if (respuesta) {
        _controlAudio->PlayAudio(Sonido::Bien);
        correctas = correctas + 1;
        // ManagerNumeros::Start reads this key to add the count to its score.
        engine().settings().SetInt("Correcta", correctas);
        _controlNavegacion->Forward();
        return;
    }
    _controlAudio->PlayAudio(Sonido::Mal);
    intentos = intentos + 1;
    textoIntentos->text = std::to_string(intentos);
    // The question group is shown afresh: its enable reactions run again.
    if (Transform* grupo = transform().parent()) {
        // Off and then on, because a group that is already active has no change to react to. The
        // judge sits inside the group and is switched with it.
        grupo->gameObject().SetActive(false);
        grupo->gameObject().SetActive(true);
    } else {
        engine().log().Warning("PreguntaScript on '" + gameObject().Path() +
                               "' has no question group above it to show again");
    }
    // A totalIntentos of 0 or less is never reached: such a question moves on only when answered.
    if (intentos == totalIntentos) _controlNavegacion->Forward();
}

AULA_TYPE(PreguntaScript) {
    type.Field("_controlNavegacion", &PreguntaScript::_controlNavegacion)
        .Field("_controlAudio", &PreguntaScript::_controlAudio)
        .Field("correctas", &PreguntaScript::correctas)
        .Field("intentos", &PreguntaScript::intentos)
        .Field("totalIntentos", &PreguntaScript::totalIntentos)
        .Field("textoIntentos", &PreguntaScript::textoIntentos)
        .Op("calificar", &PreguntaScript::calificar);
}
