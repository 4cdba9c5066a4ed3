#pragma once
// What the audio sources play, heard through SDL2_mixer: a clip with a `file` (WAV or OGG) plays
// it; one without plays a generated tone of its length, told apart by the cue that started it
// (tap, right, wrong, riddle) so that a learner hears the cues. Volume and mute follow the
// source every frame; a source that stops playing (or a scene that goes) silences its sound.
// Without a sound device nothing is heard: one log line, and play goes on.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

struct Mix_Chunk;

namespace aula {
class Engine;
class Log;
class Scene;
class AudioSource;
class AudioClip;
struct TraceEvent;
}  // namespace aula

namespace aula::window {

class Sound {
public:
    ~Sound();
    // Opens the sound device; false (and one log line) when there is none.
    bool Open(Log& log);
    // Engine events: `cue N` says which role the next sound has; `sound PATH: CLIP` plays.
    void OnEvent(const TraceEvent& e, Engine& engine);
    // Once a frame: volumes and mutes, sounds whose source stopped, a scene that changed.
    void Update(Engine& engine);
    // The folder clip files are read from (the current scene file's).
    void SetFolder(const std::string& folder) { folder_ = folder; }
    // The samples of a generated tone: 16-bit stereo at the rate given, `seconds` long (at most 4).
    static std::vector<int16_t> Tone(int role, double seconds, int rate);

private:
    struct Chunk {
        std::weak_ptr<AudioClip> clip;
        int role = -1;
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& clip, int role, const std::string& folder, Log& log);
    void StopAll();

    bool open_ = false;
    int rate_ = 44100;
    int nextRole_ = -1;  // the role of the next sound (the last cue, until a sound takes it)
    struct Voice {
        Ref<AudioSource> source;
        int channel;
        Mix_Chunk* chunk;
    };
    std::vector<Voice> voices_;
    std::vector<std::unique_ptr<Chunk>> chunks_;
    const Scene* scene_ = nullptr;
    std::string folder_;
};

}  // namespace aula::window
