/*
 * Looks up the Animator on the component's own object at every call and starts its "Catapult"
 * state; without one, each call logs a warning and plays nothing.
 */
#include "scene_fx/Animation_ctp.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Animation_ctp::AnimationPlay() {
    Animator* animator = GetComponent<Animator>();
    if (!animator) {
        engine().log().Warning("Animation_ctp on '" + gameObject().Path() + "': no Animator to play \"Catapult\" on");
        return;
    }
    animator->Play("Catapult");
}

AULA_TYPE(Animation_ctp) { type.Op("AnimationPlay", &Animation_ctp::AnimationPlay); }
