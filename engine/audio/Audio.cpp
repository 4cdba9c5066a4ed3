#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

namespace aula {

double AudioSource::Now() const { return engine().time().unscaledTime; }

double AudioSource::Elapsed(const Voice& v) const { return (paused_ ? pausedAt_ : Now()) - v.start; }

bool AudioSource::Sounding(const Voice& v, bool looping) const {
    if (!v.clip) return false;
    return looping || Elapsed(v) < std::max(0.0f, v.clip->length);
}

// A source plays only while it is enabled on an active object, and only a clip it has.
bool AudioSource::CanPlay(const AudioClip* c, const char* what) {
    if (!isActiveAndEnabled()) {
        engine().log().Warning("AudioSource." + std::string(what) + " on '" + gameObject().Path() +
                               "': the source is disabled or its object inactive; nothing plays");
        return false;
    }
    if (!c) {
        engine().log().Warning("AudioSource." + std::string(what) + " on '" + gameObject().Path() +
                               "': no clip to play");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay(clip.get(), "Play")) return;
    if (paused_) UnPause();
    main_ = {clip, Now()};
    mainPlaying_ = true;
    engine().trace().Emit("sound", gameObject().Path() + ": " + clip->name);
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& c, float volumeScale) {
    if (!CanPlay(c.get(), "PlayOneShot")) return;
    if (paused_) UnPause();
    std::erase_if(oneShots_, [&](const Voice& v) { return !Sounding(v, false); });
    oneShots_.push_back({c, Now()});
    engine().trace().Emit("sound", gameObject().Path() + ": " + c->name);
}

void AudioSource::Stop() {
    // A sound cut short shows in the trace, so that "stop, then play" reads as such; stopping a
    // silent source stops nothing and says nothing.
    // A paused sound counts: it is held, and the stop ends it.
    const bool clip = mainPlaying_ && Sounding(main_, loop);
    const bool shots = std::any_of(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return Sounding(v, false); });
    if (clip || shots) engine().trace().Emit("stop", gameObject().Path() + (clip ? ": " + main_.clip->name : ""));
    mainPlaying_ = false;
    main_ = {};
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    pausedAt_ = Now();
}

void AudioSource::UnPause() {
    if (!paused_) return;
    // Everything that was held starts again where it stood.
    double held = Now() - pausedAt_;
    main_.start += held;
    for (auto& v : oneShots_) v.start += held;
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    if (mainPlaying_ && Sounding(main_, loop)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const Voice& v) { return Sounding(v, false); });
}

float AudioSource::time() const {
    if (!mainPlaying_ || !Sounding(main_, loop)) return 0;
    double t = Elapsed(main_);
    double length = main_.clip->length;
    if (loop && length > 0) t = std::fmod(t, length);
    return static_cast<float>(t);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// A disabled source is silent; enabling it again starts over (when it plays on enable).
void AudioSource::OnDisable() { Stop(); }

AULA_ASSET("clips", AudioClip) { asset.Field("length", &AudioClip::length).Field("file", &AudioClip::file); }

AULA_TYPE(AudioSource) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("pitch", &AudioSource::pitch)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause);
}

}  // namespace aula
