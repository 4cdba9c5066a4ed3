#pragma once
// What the riding games' signs and score keepers share.
//
// A sign (`palabraSkate`, `Numero`, `Words`) is passed once the rider's trigger touches it
// (`isQualified`) and judged in its own next frame: it shows its answer sprite, is never judged
// again, writes "+1" or "-1" and hands the answer to its score keeper.
//
// A score keeper (`Manager_Skate`, `BikeManager`) counts the try and the right answer, shows both,
// raises the shell's counter and plays the cue, and steps the navigator forward when a total is
// reached.
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "shell/ControlAudio.h"

namespace riding {

template <class Señal>
void PrepararSeñal(Señal& señal) {
    señal.isQualified = false;
    señal.isEnable = true;
    señal.original = aula::Require(señal.template GetComponent<aula::SpriteRenderer>(), "the sign's SpriteRenderer").sprite;
}

template <class Señal>
bool PorCalificar(const Señal& señal) {
    return señal.isEnable && señal.isQualified;
}

template <class Señal, class Marcador>
void CalificarSeñal(Señal& señal, Marcador& marcador) {
    aula::Require(señal.template GetComponent<aula::SpriteRenderer>(), "the sign's SpriteRenderer").sprite = señal.respuesta;
    señal.isEnable = false;
    señal.engine().log().Info(señal.isAnswer ? "+1" : "-1");
    marcador.Score(señal.isAnswer);
}

template <class Marcador>
void Puntuar(Marcador& m, bool answerSelected) {
    aula::Log& log = m.engine().log();
    m._tries += 1;
    m._textTries->text = std::to_string(m._tries);
    if (answerSelected) {
        log.Info("sound good");
        m._rightAnswers += 1;
        m._textRigthAnwser->text = std::to_string(m._rightAnswers);
        m._controlPuntaje->IncrementarPuntaje();
        m._controlAudio->PlayAudio(Sonido::Bien);
    } else {
        log.Info("sound bad");
        m._controlAudio->PlayAudio(Sonido::Mal);
    }
    m.GoToDesempeño();
}

// The performance screen comes once per activity. Both totals can be met one after the other
// (three right answers at the third try, then the fifth try), and the screen after the
// activity's is not the end of the list: a second step would carry the learner past the
// performance screen.
template <class Marcador>
void IrAlDesempeño(Marcador& m, bool& avanzado) {
    if (avanzado) return;
    if (m._rightAnswers == m._totalRightsAnswers || m._tries == m._totalTries) {
        avanzado = true;
        m.engine().log().Info("Go to performance");
        m._controlNavegacion->Forward();
    }
}

}  // namespace riding
