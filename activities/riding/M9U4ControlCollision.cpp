/*
 * Passes each trigger entry straight to ShowText without checking the collider;
 * _m9U4ControlActivity must be set beforehand.
 */
#include "activities/riding/M9U4ControlCollision.h"

#include "activities/riding/M9U4ControlActivity.h"
#include "engine/reflect/Codec.h"

void M9U4ControlCollision::OnTriggerEnter(aula::Collider&) { _m9U4ControlActivity->ShowText(); }

AULA_TYPE(M9U4ControlCollision) { type.Field("_m9U4ControlActivity", &M9U4ControlCollision::_m9U4ControlActivity); }
