#pragma once
// The numbered sound cues of a scene: 0 tap, 1 right, 2 wrong or refused, 3 a riddle opens.
#include <vector>

#include "engine/audio/Audio.h"

class ControlAudio : public aula::Behaviour {
public:
    aula::Ref<aula::AudioSource> _audioSource;
    aula::Ref<aula::AudioSource> _audioNUVA;
    std::vector<aula::AssetRef<aula::AudioClip>> _clips;

    void Awake() override;
    void PlayAudio(int index);
    void StopAudio();
    void PlayResourceAudio() {}
};
