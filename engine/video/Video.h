#pragma once
// Video clips and the player. Nothing is decoded: the player keeps the frame a viewer would see,
// advancing with game time at the clip's frame rate.
#include <cstdint>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace aula {

// Asset kind "videos".
class VideoClip : public Asset {
public:
    int64_t frameCount = 0;
    double frameRate = 30;
    double length() const { return frameRate > 0 ? static_cast<double>(frameCount) / frameRate : 0; }
};

class VideoPlayer : public Behaviour {
public:
    AssetRef<VideoClip> clip;  // putting another clip here moves the player to its frame 0
    bool playOnAwake = true;   // plays each time the player is enabled
    bool isLooping = false;
    EventList<> loopPointReached{this, "loopPointReached"};  // the clip's end was reached (each pass when looping)

    // Plays from the current frame (from frame 0 after the end). Without a clip the player waits
    // and starts the first clip it is given.
    void Play();
    void Pause();
    // Stops and goes back to frame 0; the clip is no longer prepared.
    void Stop();
    void Prepare();

    bool isPlaying() const;
    bool isPrepared() const;
    // The frame shown: 0 to frameCount - 1.
    int64_t frame() const;
    // Moves to a frame (clamped to the clip); the playing state does not change. Without a clip
    // the frame is kept for the next clip (scene files may set "frame" before "clip").
    void SetFrame(int64_t frame);
    uint64_t frameCount() const;
    // Seconds into the clip.
    double time() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Changed() const { return clip != current_; }
    void Sync();
    int64_t LastFrame() const;

    AssetRef<VideoClip> current_;  // the clip the position below belongs to
    double time_ = 0;
    bool playing_ = false;  // asked to play (without a clip: waiting for one)
    bool prepared_ = false;
    bool atEnd_ = false;     // stopped on the last frame of a clip that does not loop
    int64_t pendingFrame_ = 0;
};

}  // namespace aula
