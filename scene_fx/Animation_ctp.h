#pragma once
// The catapult: AnimationPlay, bound to a button or an animation event, plays the animator state
// "Catapult" on its own object.
#include "engine/core/Object.h"

class Animation_ctp : public aula::Behaviour {
public:
    void AnimationPlay();
};
