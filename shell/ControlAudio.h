#pragma once
// The numbered sound cues of a scene. A cue's number is its index in _clips, with the same
// meaning in every scene; scene files and timelines name cues by number.
#include <vector>

#include "engine/audio/Audio.h"

// The cue table, by the meaning each number has in every scene.
enum class Sonido : int {
    Toque = 0,     // an object was tapped for selection
    Bien = 1,      // a right answer or an accomplished step
    Mal = 2,       // a wrong answer, a refused action, or no further screen
    Acertijo = 3,  // a riddle opens
};

class ControlAudio : public aula::Behaviour {
public:
    aula::Ref<aula::AudioSource> _audioSource;
    aula::Ref<aula::AudioSource> _audioNUVA;
    std::vector<aula::AssetRef<aula::AudioClip>> _clips;

    void Awake() override;
    void PlayAudio(int index);
    void PlayAudio(Sonido sonido) { PlayAudio(static_cast<int>(sonido)); }
    void StopAudio();
    void PlayResourceAudio() {}
};
