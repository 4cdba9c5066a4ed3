/*
 * Spins a word sign and hands its judging to the riding helpers that the bike game's word signs
 * use too, passing its skate manager along.
 */
#include "activities/riding/palabraSkate.h"

#include "activities/riding/Calificacion.h"
#include "activities/riding/Manager_Skate.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void palabraSkate::Start() { riding::PrepararSeñal(*this); }

void palabraSkate::Update() {
    if (riding::PorCalificar(*this)) riding::CalificarSeñal(*this, *_managerSkate);
    // Scaling by the frame time makes the turn independent of the frame rate: a frame of 0.02 s
    // adds 0.2 degrees, and a full turn takes 36 s.
    transform().Rotate({0, kGiro * engine().time().deltaTime, 0});
}

AULA_TYPE(palabraSkate) {
    type.Field("isEnable", &palabraSkate::isEnable)
        .Field("isAnswer", &palabraSkate::isAnswer)
        .Field("isQualified", &palabraSkate::isQualified)
        .Field("original", &palabraSkate::original)
        .Field("respuesta", &palabraSkate::respuesta)
        .Field("_managerSkate", &palabraSkate::_managerSkate);
}
