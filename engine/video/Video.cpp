/*
 * Runs a video clip as a clock: Update adds the frame's delta to time_, and the frame number is
 * derived from that time. The clip field can be replaced from outside, so the methods that change
 * playback call Sync first to reset the state for a new clip, while the const getters answer as if
 * that had already happened. Reaching the end either wraps the time or stops playback, and then
 * fires loopPointReached.
 */
#include "engine/video/Video.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

namespace aula {

// A clip put in the field since the last look starts at its frame 0.
void VideoPlayer::Sync() {
    if (!Changed()) return;
    // Must come before SetFrame below, which calls Sync again and has to find the clip already
    // taken over.
    current_ = clip;
    time_ = 0;
    atEnd_ = false;
    prepared_ = playing_ && clip;
    if (clip && pendingFrame_ != 0) {
        int64_t f = pendingFrame_;
        pendingFrame_ = 0;
        SetFrame(f);
    }
}

int64_t VideoPlayer::LastFrame() const { return clip ? std::max<int64_t>(0, clip->frameCount - 1) : 0; }

void VideoPlayer::Play() {
    Sync();
    if (!isActiveAndEnabled()) {
        engine().log().Warning("VideoPlayer.Play on '" + gameObject().Path() +
                               "': the player is disabled or its object inactive; nothing plays");
        return;
    }
    if (clip && clip->frameRate <= 0)
        engine().log().Warning("VideoPlayer.Play on '" + gameObject().Path() + "': clip '" + clip->name +
                               "' has no frame rate; it stays on its frame");
    // Only a clip that ran to its end starts over; after Pause, playback goes on from time_.
    if (atEnd_) {
        time_ = 0;
        atEnd_ = false;
    }
    playing_ = true;
    prepared_ = clip != nullptr;
}

void VideoPlayer::Pause() {
    Sync();
    playing_ = false;
    prepared_ = clip != nullptr;
}

void VideoPlayer::Stop() {
    Sync();
    playing_ = false;
    prepared_ = false;
    atEnd_ = false;
    time_ = 0;
}

void VideoPlayer::Prepare() {
    Sync();
    if (!clip) {
        engine().log().Warning("VideoPlayer.Prepare on '" + gameObject().Path() + "': no clip to prepare");
        return;
    }
    prepared_ = true;
}

bool VideoPlayer::isPlaying() const { return clip && playing_ && (Changed() || !atEnd_); }

// Gives the value Sync would store in prepared_ for a clip it has not seen yet.
bool VideoPlayer::isPrepared() const { return Changed() ? playing_ && clip : prepared_; }

int64_t VideoPlayer::frame() const {
    if (Changed() || !clip) return 0;
    // A hair over the frame's start time counts as that frame (times add up in floats).
    auto f = static_cast<int64_t>(std::floor(time_ * clip->frameRate + 1e-6));
    // At the end time_ rests on the clip's length, so the clamp holds the result on the last
    // frame: 49 for 50 frames.
    return std::clamp<int64_t>(f, 0, LastFrame());
}

void VideoPlayer::SetFrame(int64_t f) {
    Sync();
    if (!clip) {
        // Without a clip there is no frame count to clamp to; Sync applies the number once a clip
        // is set.
        pendingFrame_ = f;
        return;
    }
    f = std::clamp<int64_t>(f, 0, LastFrame());
    time_ = clip->frameRate > 0 ? static_cast<double>(f) / clip->frameRate : 0;
    // Lets Play go on from the chosen frame after the end instead of rewinding to 0.
    atEnd_ = false;
}

uint64_t VideoPlayer::frameCount() const {
    return clip ? static_cast<uint64_t>(std::max<int64_t>(0, clip->frameCount)) : 0;
}

double VideoPlayer::time() const { return Changed() ? 0 : time_; }

void VideoPlayer::OnEnable() {
    Sync();
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
    Sync();
    if (!playing_ || !clip || atEnd_ || clip->frameRate <= 0) return;
    time_ += engine().time().deltaTime;
    const double length = clip->length();
    if (time_ < length) return;
    if (isLooping && length > 0) {
        // Keeps the overshoot so that looping does not drift: 2.1 s in a clip of 2 s goes on at
        // 0.1 s.
        time_ = std::fmod(time_, length);
    } else {
        // Stays on the last frame; Play starts over.
        time_ = length;
        atEnd_ = true;
        playing_ = false;
    }
    // Comes last, so what a listener changes, such as calling Play again, is not overwritten here.
    // It fires once per update, even when a long frame spans several loops.
    loopPointReached.Invoke();
}

AULA_ASSET("videos", VideoClip) {
    asset.Field("frameCount", &VideoClip::frameCount).Field("frameRate", &VideoClip::frameRate);
}

AULA_TYPE(VideoPlayer) {
    type.Field("clip", &VideoPlayer::clip)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Property("frame", &VideoPlayer::frame, &VideoPlayer::SetFrame)
        .Field("loopPointReached", &VideoPlayer::loopPointReached)
        .Op("Play", &VideoPlayer::Play)
        .Op("Pause", &VideoPlayer::Pause)
        .Op("Stop", &VideoPlayer::Stop)
        .Op("Prepare", &VideoPlayer::Prepare);
}

}  // namespace aula
