/*
 * Hands scoring and the move to the next screen over to the shared riding helpers, which work on
 * the manager passed to them, and switches the motorcycle through its active flag. The type
 * registration lists the operations by name beside the fields.
 */
#include "activities/riding/BikeManager.h"

#include "activities/riding/Calificacion.h"
#include "engine/reflect/Codec.h"

void BikeManager::Score(bool answerSelected) { riding::Puntuar(*this, answerSelected); }

// The private flag is passed along because the helper is outside the class.
void BikeManager::GoToDesempeño() { riding::IrAlDesempeño(*this, avanzado_); }

// Needs _motorcycle to be assigned; the scores are left as they are.
void BikeManager::Pause() { _motorcycle->active = false; }

void BikeManager::Resume() { _motorcycle->active = true; }

AULA_TYPE(BikeManager) {
    type.Field("_rightAnswers", &BikeManager::_rightAnswers)
        .Field("_tries", &BikeManager::_tries)
        .Field("_totalRightsAnswers", &BikeManager::_totalRightsAnswers)
        .Field("_totalTries", &BikeManager::_totalTries)
        .Field("_textRigthAnwser", &BikeManager::_textRigthAnwser)
        .Field("_textTries", &BikeManager::_textTries)
        .Field("_motorcycle", &BikeManager::_motorcycle)
        .Field("_controlAudio", &BikeManager::_controlAudio)
        .Field("_controlNavegacion", &BikeManager::_controlNavegacion)
        .Field("_controlPuntaje", &BikeManager::_controlPuntaje)
        .Op("Score", &BikeManager::Score)
        .Op("GoToDesempeño", &BikeManager::GoToDesempeño)
        .Op("Pause", &BikeManager::Pause)
        .Op("Resume", &BikeManager::Resume);
}
