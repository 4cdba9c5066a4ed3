/*
 * Finds the animator on its own object and keeps it together with its clips, whether Start or an
 * earlier caller asks first.
 */
#include "shell/GetAnimaciones.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void GetAnimaciones::Start() { TakeAnimator(); }

Animator* GetAnimaciones::animator() {
    if (!_animator) TakeAnimator();
    return _animator.Get();
}

void GetAnimaciones::TakeAnimator() {
    _animator = GetComponent<Animator>();
    if (!_animator) {
        // While no animator is found, each call to animator() searches again; the flag keeps that
        // to one warning.
        if (reportedMissing_) return;
        reportedMissing_ = true;
        engine().log().Warning("GetAnimaciones on '" + gameObject().Path() + "': the object has no animator");
        return;
    }
    // Replaces any clip list set by the scene.
    _animations = _animator->animationClips();
}

AULA_TYPE(GetAnimaciones) {
    type.Field("_animator", &GetAnimaciones::_animator)
        .Field("_animations", &GetAnimaciones::_animations)
        .Field("order", &GetAnimaciones::order);
}
