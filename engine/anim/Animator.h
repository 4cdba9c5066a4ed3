#pragma once
// Animation state machines. A controller names its states (one clip each, the first is the default
// state) and, optionally, the transitions its parameters drive. The animator keeps the playing
// state and its time, fires the clips' events by operation name, and moves along transitions.
// Nothing is drawn: poses are not computed.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/reflect/Registry.h"

namespace aula {

// A call made when the playing state's time passes `time` (seconds into the clip): the operation
// named `function`, with `arg` when given, on every component of the animator's object.
struct AnimationEvent {
    float time = 0;
    std::string function;
    Arg arg;  // int, float, bool or string; empty: the operation's default (0, false, "")
};

// Asset kind "animations".
class AnimationClip : public Asset {
public:
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
    std::string parameter;
    Mode mode = Mode::If;  // If / IfNot: a bool or trigger; the others compare an int or float
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // a state; empty: any state (never into the state already playing)
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    float exitTime = -1;                        // normalized time it waits for; negative: none
};

// Asset kind "controllers". Each clip name is a state name.
class AnimatorController : public Asset {
public:
    std::vector<std::string> clips;
    std::vector<AnimatorTransition> transitions;

    bool HasState(const std::string& state) const;
    // The first state, or empty when there is none.
    const std::string& DefaultState() const;
};

class Animator : public Behaviour {
public:
    AssetRef<AnimatorController> runtimeAnimatorController;  // swapping it plays the new default state
    float speed = 1;

    // Starts a state of the controller from its beginning (a state it lacks: one warning, nothing else).
    void Play(const std::string& state);

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    // Set until a transition that tests it is taken, or until reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;

    // The playing state (empty without a controller).
    const std::string& currentState() const;
    // Seconds of (speed-scaled) game time since the state started.
    float currentStateTime() const;
    // The playing state's clip length in seconds (0 without a state).
    float CurrentStateLength() const;
    // currentStateTime / CurrentStateLength: 1 is the end of the first pass.
    float normalizedTime() const;
    bool IsInState(const std::string& state) const;
    bool HasState(const std::string& state) const;

    // The clip of a state of the scene's "animations" (null when the scene has none of that name).
    AssetRef<AnimationClip> FindClip(const std::string& state) const;
    // The clips of the controller's states that the scene has, in state order.
    std::vector<AssetRef<AnimationClip>> animationClips() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Swapped() const { return runtimeAnimatorController != active_; }
    void Sync();
    void Enter(const std::string& state, bool traced);
    void Advance(float dt);
    void FireEvents(const AnimationClip& clip, double from, double to);
    void SendEvent(const AnimationEvent& event, const AnimationClip& clip);
    void TakeTransition();
    bool Holds(const AnimatorCondition& c) const;
    float LengthOf(const std::string& state) const;

    AssetRef<AnimatorController> active_;  // the controller the state below belongs to
    std::string state_;
    double stateTime_ = 0;
    uint64_t entries_ = 0;  // counts state entries: an event that changes state ends the old one's events
    bool live_ = false;     // OnEnable has run and OnDisable not yet
    bool playedBeforeEnable_ = false;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> bools_;
    std::set<std::string> triggers_;
    std::set<std::string> reported_;  // states and transitions already reported as broken
};

}  // namespace aula
