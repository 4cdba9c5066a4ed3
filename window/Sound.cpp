/*
 * Turns engine trace events into SDL_mixer playback. A "cue" event leaves a role behind, the next
 * "sound" event takes it, resolves the source and clip named in its text, gets a cached chunk (a
 * loaded file or a generated tone) and notes the channel it plays on as a voice. Update, called
 * once a frame, then keeps each voice in step with its source. Until Open succeeds, sound events
 * and updates do nothing.
 */
#include "window/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace aula::window {

namespace {
constexpr double kPi = 3.14159265358979;
constexpr double kMaxToneSeconds = 4;
}  // namespace

Sound::~Sound() {
    if (!open_) return;
    // The order matters: channels stop before the chunks they read are freed, and chunks go before
    // the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& c : chunks_)
        if (c->chunk) Mix_FreeChunk(c->chunk);
    Mix_CloseAudio();
}

bool Sound::Open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log.Info(std::string("sound: no sound device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    int channels = 0;
    Uint16 format = 0;
    // The device may run at another rate than the one asked for, and raw samples are not
    // resampled, so tones are generated at the rate read back here.
    Mix_QuerySpec(&rate_, &format, &channels);
    Mix_AllocateChannels(32);
    open_ = true;
    return true;
}

// Tap: a short high note. Right: three rising notes. Wrong: a low falling note. Riddle: a trill.
// Any other sound: a soft middle note. Each starts and ends softly.
std::vector<int16_t> Sound::Tone(int role, double seconds, int rate) {
    // A clip of 60 s gives a 4 s tone and one of 0 s gives 0.05 s, so the buffer is neither huge
    // nor empty.
    const double length = std::clamp(seconds, 0.05, kMaxToneSeconds);
    const size_t frames = static_cast<size_t>(length * rate);
    std::vector<int16_t> out(frames * 2);
    double phase = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate, part = t / length;
        double f = 440, loud = 0.18;
        switch (role) {
            case 0: f = 1200, loud = 0.22; break;
            case 1: f = part < 1.0 / 3 ? 523.25 : part < 2.0 / 3 ? 659.25 : 783.99, loud = 0.25; break;
            case 2: f = 220 - 70 * part, loud = 0.28; break;
            case 3: f = std::fmod(t * 8, 1.0) < 0.5 ? 660 : 880, loud = 0.2; break;
            default: f = 330, loud = 0.12; break;
        }
        // Summing the phase step by step keeps the wave continuous where the frequency changes;
        // sin(2 * pi * f * t) would jump there and click.
        phase += 2 * kPi * f / rate;
        // Rises over the first 10 ms and falls over the last 50 ms: at t = 0.005 in a long tone
        // the factor is 0.5.
        const double fade = std::min({1.0, t / 0.01, (length - t) / 0.05});
        const auto v = static_cast<int16_t>(std::sin(phase) * loud * std::max(0.0, fade) * 32767);
        out[i * 2] = v, out[i * 2 + 1] = v;
    }
    return out;
}

Mix_Chunk* Sound::ChunkOf(const std::shared_ptr<AudioClip>& clip, int role, const std::string& folder, Log& log) {
    for (auto& c : chunks_)
        if (c->clip.lock() == clip && c->role == role) return c->chunk;
    auto c = std::make_unique<Chunk>();
    c->clip = clip, c->role = role;
    if (!clip->file.empty()) {
        std::string path = folder.empty() ? clip->file : folder + "/" + clip->file;
        c->chunk = Mix_LoadWAV(path.c_str());
        if (!c->chunk) log.Warning("sound " + path + " cannot be read (" + Mix_GetError() + "); a tone plays instead");
    }
    if (!c->chunk) {
        // Mix_QuickLoad_RAW does not copy, so the samples live in the Chunk beside the pointer to
        // them.
        c->samples = Tone(role, clip->length, rate_);
        c->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c->samples.data()),
                                     static_cast<Uint32>(c->samples.size() * sizeof(int16_t)));
    }
    chunks_.push_back(std::move(c));
    return chunks_.back()->chunk;
}

void Sound::OnEvent(const TraceEvent& e, Engine& engine) {
    if (e.kind == "cue") {
        nextRole_ = std::atoi(e.text.c_str());
        return;
    }
    if (e.kind != "sound" || !open_) return;
    const int role = nextRole_;
    // Spent even if the lookups below fail, so a cue cannot colour a later, unrelated sound.
    nextRole_ = -1;
    Scene* scene = engine.scene();
    // Splits at the last ": ", so a path may contain one but a clip name may not.
    size_t colon = e.text.rfind(": ");
    if (!scene || colon == std::string::npos) return;
    Object* o = scene->FindPath(e.text.substr(0, colon));
    AudioSource* source = o ? o->GetComponent<AudioSource>() : nullptr;
    const std::string name = e.text.substr(colon + 2);
    std::shared_ptr<AudioClip> clip = source && source->clip && source->clip->name == name
                                          ? source->clip
                                          : scene->assets().Find<AudioClip>(name);
    if (!source || !clip) return;
    Mix_Chunk* chunk = ChunkOf(clip, role, folder_, engine.log());
    if (!chunk) return;
    // Only the source's own clip can loop; a clip found by name plays once. With all channels busy
    // the sound is dropped.
    int channel = Mix_PlayChannel(-1, chunk, source->loop && clip == source->clip ? -1 : 0);
    if (channel < 0) return;
    Mix_Volume(channel, source->mute ? 0 : static_cast<int>(std::clamp(source->volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    voices_.push_back({Ref<AudioSource>(source), channel, chunk});
}

void Sound::StopAll() {
    for (auto& v : voices_)
        if (Mix_GetChunk(v.channel) == v.chunk) Mix_HaltChannel(v.channel);
    voices_.clear();
}

void Sound::Update(Engine& engine) {
    if (!open_) return;
    if (engine.scene() != scene_) StopAll(), scene_ = engine.scene();
    std::erase_if(voices_, [](Voice& v) {
        const bool ours = Mix_Playing(v.channel) && Mix_GetChunk(v.channel) == v.chunk;
        AudioSource* s = v.source.Get();
        // A channel that has moved on to another chunk is forgotten, not halted, or someone else's
        // sound would be cut.
        if (!ours) return true;
        if (!s || !s->isPlaying()) {
            Mix_HaltChannel(v.channel);
            return true;
        }
        Mix_Volume(v.channel, s->mute ? 0 : static_cast<int>(std::clamp(s->volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        return false;
    });
}

}  // namespace aula::window
