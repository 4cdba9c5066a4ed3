/*
 * Plays the clip chosen by the stored "Recurso" index and mirrors the player's position on a bar.
 * Update copies the volume and schedules the close near the end, while CloseVideo clears the
 * stored settings and goes back to scene 0.
 */
#include "shell/InterfazVideo.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"
#include "engine/storage/Settings.h"

using namespace aula;

VideoClip* InterfazVideo::ClipOfResource() {
    int recurso = engine().settings().GetInt("Recurso");
    // The negative check comes before the cast to an unsigned index; an empty entry in the list
    // counts as no clip.
    if (recurso >= 0 && recurso < static_cast<int>(_VideoClips.size()) && _VideoClips[static_cast<size_t>(recurso)])
        return _VideoClips[static_cast<size_t>(recurso)].get();
    // Update asks again every frame, so without the flag the warning would be repeated each time.
    if (!reportedMissingClip_) {
        reportedMissingClip_ = true;
        engine().log().Warning("InterfazVideo: no video clip for resource " + std::to_string(recurso) + " (" +
                               std::to_string(_VideoClips.size()) + " clips)");
    }
    return nullptr;
}

void InterfazVideo::Start() {
    if (ClipOfResource()) _video->clip = _VideoClips[static_cast<size_t>(engine().settings().GetInt("Recurso"))];
}

void InterfazVideo::Update() {
    if (auto* source = _video->GetComponent<AudioSource>()) source->volume = _volumen->value();
    uint64_t frames = _video->frameCount();
    // A player that reports no frames yet shows 0 instead of dividing by zero; frame 50 of 100
    // gives 0.5.
    _slider->SetValue(frames > 0 ? static_cast<float>(static_cast<double>(_video->frame()) / static_cast<double>(frames)) : 0.0f);
    // The end test below uses this clip's own length: of 100 frames, 97 + 2 falls short and 98 + 2
    // reaches it.
    VideoClip* clip = ClipOfResource();
    if (!clip) return;
    // Near the end of the clip the close is scheduled once; restarting does not cancel it.
    if (_video->frame() + 2 >= clip->frameCount && !IsInvoking("CloseVideo")) Invoke("CloseVideo", 3);
}

void InterfazVideo::CloseVideo() {
    _video->Stop();
    _video->Prepare();
    _video->SetFrame(0);
    _slider->SetValue(0);
    // Removes every stored setting, not only "Recurso", before scene 0 is requested.
    engine().settings().DeleteAll();
    engine().scenes().LoadScene(0);
}

// Only moves the position; a paused video stays paused.
void InterfazVideo::RestartVideo() {
    _video->SetFrame(0);
    _slider->SetValue(0);
}

AULA_TYPE(InterfazVideo) {
    type.Field("_video", &InterfazVideo::_video)
        .Field("_volumen", &InterfazVideo::_volumen)
        .Field("_slider", &InterfazVideo::_slider)
        .Field("_VideoClips", &InterfazVideo::_VideoClips)
        .Op("CloseVideo", &InterfazVideo::CloseVideo)
        .Op("RestartVideo", &InterfazVideo::RestartVideo);
}
