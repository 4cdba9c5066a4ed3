/*
 * Joins the skate game's counters and controls to the scoring functions in riding, which receive
 * the whole manager and work on it. Pausing and resuming only flip isActivated on the skate
 * controller; the score is not touched.
 */
#include "activities/riding/Manager_Skate.h"

#include "activities/riding/Calificacion.h"
#include "engine/reflect/Codec.h"

void Manager_Skate::Score(bool answerSelected) { riding::Puntuar(*this, answerSelected); }

// avanzado_ belongs to this object and so lasts between calls; it is handed over separately from
// the manager.
void Manager_Skate::GoToDesempeño() { riding::IrAlDesempeño(*this, avanzado_); }

void Manager_Skate::Pause() { _skateController->isActivated = false; }

void Manager_Skate::Resume() { _skateController->isActivated = true; }

// avanzado_ is not among the registered fields, unlike the counters and references.
AULA_TYPE(Manager_Skate) {
    type.Field("_rightAnswers", &Manager_Skate::_rightAnswers)
        .Field("_tries", &Manager_Skate::_tries)
        .Field("_totalRightsAnswers", &Manager_Skate::_totalRightsAnswers)
        .Field("_totalTries", &Manager_Skate::_totalTries)
        .Field("_controlAudio", &Manager_Skate::_controlAudio)
        .Field("_controlNavegacion", &Manager_Skate::_controlNavegacion)
        .Field("_controlPuntaje", &Manager_Skate::_controlPuntaje)
        .Field("_textRigthAnwser", &Manager_Skate::_textRigthAnwser)
        .Field("_textTries", &Manager_Skate::_textTries)
        .Field("_skateController", &Manager_Skate::_skateController)
        .Op("Score", &Manager_Skate::Score)
        .Op("GoToDesempeño", &Manager_Skate::GoToDesempeño)
        .Op("Pause", &Manager_Skate::Pause)
        .Op("Resume", &Manager_Skate::Resume);
}
