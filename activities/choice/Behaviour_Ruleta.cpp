#include "activities/choice/Behaviour_Ruleta.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Behaviour_Ruleta::Start() {
    _rb = GetComponent<Rigidbody>();
    _audioSource = GetComponent<AudioSource>();
    _angularVel = Vector3(0, vel, 0);
}

void Behaviour_Ruleta::Update() {
    float dt = engine().time().deltaTime;
    if (vel >= 300) {
        if (!_audioSource->isPlaying()) _audioSource->Play();
        vel -= 10;
        Girar(_angularVel * dt);
    } else if (vel >= 100) {
        vel -= 2.5f;
        Girar(Vector3(0, vel, 0) * dt);
    } else if (vel > 0) {
        vel -= 1;
        Girar(Vector3(0, vel, 0) * dt);
    } else if (_stateGiro) {
        // Held at rest. A spin that the hold cut short in its fast phase left its sound on (a
        // looping one would play for ever): the wheel at rest is silent.
        if (_audioSource->isPlaying()) _audioSource->Stop();
    } else {
        _audioSource->Stop();
        _stateRuleta = true;
        _stateGiro = true;
    }
}

void Behaviour_Ruleta::Girar(Vector3 grados) { _rb->MoveRotation(_rb->rotation() * Quaternion::Euler(grados)); }

AULA_TYPE(Behaviour_Ruleta) {
    type.Field("_rb", &Behaviour_Ruleta::_rb)
        .Field("_angularVel", &Behaviour_Ruleta::_angularVel)
        .Field("vel", &Behaviour_Ruleta::vel)
        .Field("time", &Behaviour_Ruleta::time)
        .Field("_stateRuleta", &Behaviour_Ruleta::_stateRuleta)
        .Field("_stateGiro", &Behaviour_Ruleta::_stateGiro)
        .Field("_audioSource", &Behaviour_Ruleta::_audioSource);
}
