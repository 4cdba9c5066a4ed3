#pragma once
// Sits on an animated object: its state machine (integer parameter "Index" selects the animation,
// 0 is rest), the clips of its controller, and the order in which ControlAnimaciones plays them.
#include <vector>

#include "engine/anim/Animator.h"

class GetAnimaciones : public aula::Behaviour {
public:
    aula::Ref<aula::Animator> _animator;
    std::vector<aula::AssetRef<aula::AnimationClip>> _animations;
    std::vector<int> order;

    void Start() override;
    // The object's state machine. A scene editor took it before anything ran; here it is taken on
    // first use when that comes before the first frame. Null (one log line) when the object has none.
    aula::Animator* animator();

private:
    void TakeAnimator();
    bool reportedMissing_ = false;
};
