#pragma once
// Keeps a screen's elements hidden while the screen's narration plays (its length rounded to whole
// seconds) and shows them when it ends; leaving the screen gives them back the visibility they
// had in the scene.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"

class ControlElementos : public aula::Behaviour {
public:
    aula::Ref<aula::AudioSource> _audioSource;
    float samples = 0;
    int _counter = 0;
    std::vector<aula::Ref<aula::Object>> _elementos;
    std::vector<bool> statesDefault;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ActiveElements();

private:
    float NarrationLength();
    aula::Sequence Tick();
    void Warn(const std::string& what);

    aula::SequenceHandle tick_;
};
