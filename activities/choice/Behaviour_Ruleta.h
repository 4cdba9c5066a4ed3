#pragma once
// The colour roulette of the light panel: a wheel that turns fast, slows down frame by frame
// (by 10, then 2.5, then 1 a frame), plays its spinning sound in the fast phase and, at rest,
// raises the flags that let the activity take an answer. The activity starts a new spin by
// raising `vel` and clearing `_stateGiro`, and holds the wheel with `vel` 0 and `_stateGiro` set.
#include "engine/audio/Audio.h"
#include "engine/physics/Rigidbody.h"

class Behaviour_Ruleta : public aula::Behaviour {
public:
    aula::Ref<aula::Rigidbody> _rb;
    aula::Vector3 _angularVel;  // the fast phase's turn rate, fixed before the first frame
    float vel = 0;
    int time = 0;
    bool _stateRuleta = false;  // at rest: an answer may be taken
    bool _stateGiro = false;    // the rest has been registered
    aula::Ref<aula::AudioSource> _audioSource;

    void Start() override;
    void Update() override;

private:
    // Turns by Euler degrees about the wheel's own axes, after its current rotation, through
    // the rigid body (moves of frames with no physics step between them add up).
    void Girar(aula::Vector3 grados);
};
