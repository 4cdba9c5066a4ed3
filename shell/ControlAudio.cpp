#include "shell/ControlAudio.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

// The source on the same object; a scene that wires another one keeps it when there is none here.
void ControlAudio::Awake() {
    if (auto* source = GetComponent<AudioSource>()) _audioSource = source;
}

void ControlAudio::PlayAudio(int index) {
    if (index < 0 || index >= static_cast<int>(_clips.size())) {
        engine().log().Warning("ControlAudio.PlayAudio: cue " + std::to_string(index) + " is outside the " +
                               std::to_string(_clips.size()) + " clips");
        return;
    }
    // Stopping first makes a new cue cut off the previous one. The cue sounds once, even on a
    // looping source, and the source keeps its own clip.
    StopAudio();
    _audioSource->PlayOneShot(_clips[static_cast<size_t>(index)]);
    engine().trace().Emit("cue", std::to_string(index));
}

void ControlAudio::StopAudio() { _audioSource->Stop(); }

AULA_TYPE(ControlAudio) {
    type.Field("_audioSource", &ControlAudio::_audioSource)
        .Field("_audioNUVA", &ControlAudio::_audioNUVA)
        .Field("_clips", &ControlAudio::_clips)
        .Op("PlayAudio", static_cast<void (ControlAudio::*)(int)>(&ControlAudio::PlayAudio))
        .Op("StopAudio", &ControlAudio::StopAudio)
        .Op("PlayResourceAudio", &ControlAudio::PlayResourceAudio);
}
