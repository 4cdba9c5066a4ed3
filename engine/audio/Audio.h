#pragma once
// Audio clips and sources. Nothing is heard: a source keeps the playing state a listener would
// hear, in real (unscaled) time, so a sound started while the game is paused still ends.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"

namespace aula {

// A sound of a given length in seconds (asset kind "clips").
class AudioClip : public Asset {
public:
    float length = 0;
    std::string file;  // a WAV or OGG sound, relative to the scene file; empty: none
};

class AudioSource : public Behaviour {
public:
    AssetRef<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` each time the source is enabled
    bool mute = false;
    // Kept for the behaviours that set them; nothing is heard, so they change nothing of the
    // playing state (a clip lasts its length at any pitch).
    float pitch = 1;
    float spatialBlend = 0;  // 0: flat, 1: fully 3D
    float minDistance = 1;   // within it the sound is at full volume

    // Starts `clip` from the beginning (restarting it when it plays already).
    void Play();
    // Plays c once over whatever plays, without touching `clip`.
    void PlayOneShot(const AssetRef<AudioClip>& c, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();

    // True from Play until the clip's length has passed (for ever when looping) or while a
    // one-shot sounds; false while paused and after Stop.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the playing (or paused) clip; 0 when it does not play.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        AssetRef<AudioClip> clip;
        double start = 0;  // real time at which it started (moved on by pauses)
    };
    double Now() const;
    double Elapsed(const Voice& v) const;
    bool Sounding(const Voice& v, bool looping) const;
    bool CanPlay(const AudioClip* c, const char* what);

    Voice main_;  // the clip started by Play (kept: `clip` may change while it plays)
    bool mainPlaying_ = false;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    double pausedAt_ = 0;
};

}  // namespace aula
