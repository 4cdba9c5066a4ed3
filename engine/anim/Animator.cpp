/*
 * Runs one animator's state frame by frame and turns the controller and clip data of scene files
 * into objects. Update first takes in a swapped controller through Sync, then adds the scaled
 * frame time, fires the events that time passed, and last takes at most one transition. Play and
 * transitions both end in Enter, which restarts the time and bumps entries_. Setters call Sync
 * before they write, while const getters answer as if the swap had already been applied. Events
 * run component code that may replay, disable or destroy the animator, so its state is checked
 * again after them. The codecs at the end define the JSON form.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

namespace aula {

// ---- controller ------------------------------------------------------------------------------

bool AnimatorController::HasState(const std::string& state) const {
    return std::find(clips.begin(), clips.end(), state) != clips.end();
}

const std::string& AnimatorController::DefaultState() const {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    // Otherwise it points into clips and lasts until that list changes.
    static const std::string none;
    return clips.empty() ? none : clips.front();
}

// ---- parameters ------------------------------------------------------------------------------

namespace {
// A missing name gives 0, 0.0f or false without inserting an entry, which operator[] would do;
// that also lets const getters use it.
template <class M>
auto ValueIn(const M& map, const std::string& name) -> typename M::mapped_type {
    auto it = map.find(name);
    return it == map.end() ? typename M::mapped_type{} : it->second;
}
}  // namespace

void Animator::SetInteger(const std::string& name, int value) {
    // Sync must come before the write: after a swap the maps still hold the old controller's
    // values, and a later Sync would clear the new value along with them.
    Sync();
    ints_[name] = value;
}
// A const getter cannot call Sync, so while a swap is pending it reports what Sync will leave
// behind: nothing set.
int Animator::GetInteger(const std::string& name) const { return Swapped() ? 0 : ValueIn(ints_, name); }
void Animator::SetBool(const std::string& name, bool value) {
    Sync();
    bools_[name] = value;
}
bool Animator::GetBool(const std::string& name) const { return Swapped() ? false : ValueIn(bools_, name); }
void Animator::SetFloat(const std::string& name, float value) {
    Sync();
    floats_[name] = value;
}
float Animator::GetFloat(const std::string& name) const { return Swapped() ? 0.0f : ValueIn(floats_, name); }
void Animator::SetTrigger(const std::string& name) {
    Sync();
    // A set holds a name once, so setting a trigger twice before a transition takes it still
    // counts as one.
    triggers_.insert(name);
}
void Animator::ResetTrigger(const std::string& name) {
    Sync();
    triggers_.erase(name);
}
bool Animator::GetTrigger(const std::string& name) const { return !Swapped() && triggers_.count(name) > 0; }

// ---- state -----------------------------------------------------------------------------------

// A controller put in the field since the last look: its parameters start afresh and it enters
// its default state.
void Animator::Sync() {
    // Compares the field with active_, so assigning the same controller again keeps state, time
    // and parameters.
    if (!Swapped()) return;
    active_ = runtimeAnimatorController;
    ints_.clear();
    floats_.clear();
    bools_.clear();
    triggers_.clear();
    state_.clear();
    stateTime_ = 0;
    // With a null controller the state stays empty, and Update stops at its early return. Default
    // entries are not traced; those from Play and transitions are.
    if (active_) Enter(active_->DefaultState(), false);
}

// Does not check that the controller has the state; callers either test HasState or pass the
// default state.
void Animator::Enter(const std::string& state, bool traced) {
    state_ = state;
    stateTime_ = 0;
    // Counted even when the same state is entered again. FireEvents compares this number, because
    // comparing names would miss a replay of the playing state.
    entries_++;
    // insert().second is true for the first insertion only, so a missing clip is reported once per
    // animator. The "clip " prefix keeps these keys apart from the "transition " ones.
    if (!state.empty() && !FindClip(state) && reported_.insert("clip " + state).second)
        engine().log().Warning("Animator on '" + gameObject().Path() + "': the scene has no animation clip '" +
                               state + "'; the state lasts 1 s");
    if (traced) engine().trace().Emit("anim", gameObject().Path() + "/" + state);
}

void Animator::Play(const std::string& state) {
    const std::string where = "Animator.Play on '" + gameObject().Path() + "': ";
    // Tested before Sync, so a refused call leaves a pending swap pending and does not set
    // playedBeforeEnable_.
    if (!isActiveAndEnabled()) {
        engine().log().Warning(where + "the animator is disabled or its object inactive; '" + state +
                               "' is not played");
        return;
    }
    Sync();
    if (!active_) {
        engine().log().Warning(where + "no controller; '" + state + "' is not played");
        return;
    }
    if (!active_->HasState(state)) {
        engine().log().Warning(where + "controller '" + active_->name + "' has no state '" + state + "'");
        return;
    }
    // Played while the object is being activated, before this animator's own enable hook.
    if (!live_) playedBeforeEnable_ = true;
    // Restarts the state even if it is already playing. If OnEnable has yet to run, the flag just
    // set stops it from replacing this state with the default one.
    Enter(state, true);
}

const std::string& Animator::currentState() const {
    static const std::string none;
    // Names the state Sync will enter, so a caller sees the new default state right after the
    // swap, before a frame has run.
    if (Swapped()) return runtimeAnimatorController ? runtimeAnimatorController->DefaultState() : none;
    return state_;
}

// Time is summed as a double and narrowed here, so long-running states lose less precision between
// frames.
float Animator::currentStateTime() const { return Swapped() ? 0.0f : static_cast<float>(stateTime_); }

float Animator::CurrentStateLength() const { return LengthOf(currentState()); }

// Not clamped or wrapped: 2.5 s into a looping 1 s clip gives 2.5, and 3 s into a 2 s clip that
// does not loop gives 1.5.
float Animator::normalizedTime() const {
    float length = CurrentStateLength();
    // A clip of zero length counts as finished, which avoids the division and lets an exit time up
    // to 1 pass at once. Without a state the result is 0.
    if (length <= 0) return currentState().empty() ? 0.0f : 1.0f;
    return currentStateTime() / length;
}

bool Animator::IsInState(const std::string& state) const { return !state.empty() && currentState() == state; }

bool Animator::HasState(const std::string& state) const {
    // Asks the field rather than active_, so the answer fits a new controller before Sync has run.
    return runtimeAnimatorController && runtimeAnimatorController->HasState(state);
}

AssetRef<AnimationClip> Animator::FindClip(const std::string& state) const {
    // A state and its clip share one name. The lookup is repeated on each use and nothing is
    // cached, so clips added to the scene later are found.
    return scene().assets().Find<AnimationClip>(state);
}

std::vector<AssetRef<AnimationClip>> Animator::animationClips() const {
    std::vector<AssetRef<AnimationClip>> out;
    if (runtimeAnimatorController)
        for (auto& name : runtimeAnimatorController->clips)
            if (auto clip = FindClip(name)) out.push_back(clip);
    return out;
}

float Animator::LengthOf(const std::string& state) const {
    if (state.empty()) return 0;
    auto clip = FindClip(state);
    // A state without a clip borrows the default length of AnimationClip, 1 s, which is the figure
    // Enter's warning states.
    return clip ? clip->length : AnimationClip{}.length;
}

// ---- hooks -----------------------------------------------------------------------------------

void Animator::OnEnable() {
    // Takes in a controller that was assigned while the animator was disabled. Without a swap the
    // parameters survive disabling and enabling.
    Sync();
    live_ = true;
    // The flag serves one enable only: a state played during activation is kept, and the next
    // enable starts the default state again.
    if (playedBeforeEnable_) playedBeforeEnable_ = false;
    else if (active_) Enter(active_->DefaultState(), false);
}

void Animator::OnDisable() {
    // Also stops the rest of the current frame when an event disables the animator: FireEvents and
    // Update both test live_ after calls. State and time stay readable.
    live_ = false;
    playedBeforeEnable_ = false;
}

void Animator::Update() {
    Sync();
    if (!active_ || state_.empty()) return;
    // An event may destroy this animator. The Ref tells afterwards whether it still exists, and
    // must be tested before live_, which is a member.
    Ref<Animator> self(this);
    Advance(engine().time().deltaTime * speed);
    if (self && live_) TakeTransition();
}

void Animator::Advance(float dt) {
    double from = stateTime_;
    // A negative speed runs time backwards down to 0: 0.3 s with a step of -0.5 gives 0, not -0.2.
    // Standing still or going back fires no events.
    stateTime_ = std::max(0.0, stateTime_ + dt);
    if (stateTime_ <= from) return;
    // The clip stays alive here while the calls its events make run.
    if (auto clip = FindClip(state_)) FireEvents(*clip, from, stateTime_);
}

// Events whose time lies in [from, to): once per pass of a looping clip, once for the others
// (an event after the end of a clip that does not loop never fires).
void Animator::FireEvents(const AnimationClip& clip, double from, double to) {
    if (clip.events.empty()) return;
    // Sorts indexes and leaves the clip's own list alone. The sort is stable, so events with equal
    // times fire in the order they are listed.
    std::vector<size_t> order(clip.events.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return clip.events[a].time < clip.events[b].time; });
    const double length = clip.length;
    // A looping clip of zero length is treated as one that does not loop, because the pass numbers
    // below divide by the length.
    const bool loops = clip.loop && length > 0;
    // For a looping 1 s clip and a step from 0.9 to 1.1, the passes are 0 and 1: an event at 0.95
    // fires in pass 0, and one at 0 fires in pass 1, at 1.0.
    long firstPass = loops ? static_cast<long>(std::floor(from / length)) : 0;
    long lastPass = loops ? static_cast<long>(std::floor(to / length)) : 0;
    // Passes beyond the cap are dropped, not postponed, since the next step starts from this
    // step's end.
    lastPass = std::min(lastPass, firstPass + 1000);  // a huge step does not hang the frame
    const uint64_t entry = entries_;
    Ref<Animator> self(this);
    for (long pass = firstPass; pass <= lastPass; ++pass) {
        for (size_t i : order) {
            if (i >= clip.events.size()) return;  // a call changed the clip's events
            // A copy, because the call may change the event list and leave a reference dangling.
            const AnimationEvent e = clip.events[i];
            if (!loops && e.time > length) continue;
            double at = pass * length + e.time;
            // The half-open range makes neighbouring steps meet without gap or overlap: an event
            // exactly at `to` waits for the next step, and one at time 0 fires in the first.
            if (at < from || at >= to) continue;
            SendEvent(e, clip);
            // self comes first because the other two tests read members. Entering a state, even
            // the same one, drops the remaining events of the old entry.
            if (!self || entries_ != entry || !live_) return;
        }
    }
}

namespace {
// Builds a typed value for an event without an argument, so that the operation receives the kind
// it declares. The casts give the null pointers their type.
Arg DefaultArg(ArgKind kind) {
    switch (kind) {
        case ArgKind::Int: return 0;
        case ArgKind::Float: return 0.0f;
        case ArgKind::Bool: return false;
        case ArgKind::String: return std::string();
        case ArgKind::Object: return static_cast<Object*>(nullptr);
        case ArgKind::Component: return static_cast<Component*>(nullptr);
        case ArgKind::None: break;
    }
    return {};
}
}  // namespace

void Animator::SendEvent(const AnimationEvent& event, const AnimationClip& clip) {
    // Path and scene are fetched up front: a call may destroy the object and this animator, and
    // the error report at the end then has to work from locals.
    const std::string path = gameObject().Path();
    Scene& s = scene();
    // Components may come and go while the calls run.
    std::vector<Ref<Component>> targets;
    for (auto& c : gameObject().components()) targets.emplace_back(c.get());
    int receivers = 0;
    for (auto& ref : targets) {
        // Null when an earlier call in this loop destroyed the component. Components added by a
        // call are not in the list and miss this event.
        Component* c = ref.Get();
        const OpInfo* op = c && c->Type() ? c->Type()->FindOp(event.function) : nullptr;
        if (!op) continue;
        // Counted before the call runs, so the error below means that nobody has the operation,
        // whatever the call itself did.
        receivers++;
        Arg arg = event.arg.Empty() ? DefaultArg(op->arg) : event.arg;
        s.Guard(*c, event.function.c_str(), [&] {
            // A sequence is not invoked directly; its start result goes to the component's
            // StartSequence, a member of Behaviour.
            if (!op->sequence) op->invoke(*c, arg);
            else if (auto* b = dynamic_cast<Behaviour*>(c)) b->StartSequence(op->start(*c, arg));
        });
    }
    // Not filtered through reported_: a looping clip with such an event logs on each pass.
    if (receivers == 0)
        s.engine().log().Error("Animator on '" + path + "': no component has the operation '" + event.function +
                               "' called by animation '" + clip.name + "'");
}

bool Animator::Holds(const AnimatorCondition& c) const {
    using Mode = AnimatorCondition::Mode;
    // Bools and triggers share one namespace here: either one makes If hold, and IfNot needs both
    // to be unset or false.
    if (c.mode == Mode::If) return ValueIn(bools_, c.parameter) || triggers_.count(c.parameter) > 0;
    if (c.mode == Mode::IfNot) return !ValueIn(bools_, c.parameter) && triggers_.count(c.parameter) == 0;
    // An integer hides a float of the same name. A parameter that was never set reads as 0, so
    // "less" than 1 holds from the start.
    float v = ints_.count(c.parameter) ? static_cast<float>(ints_.at(c.parameter)) : ValueIn(floats_, c.parameter);
    switch (c.mode) {
        case Mode::Equals: return v == c.threshold;
        case Mode::NotEqual: return v != c.threshold;
        case Mode::Greater: return v > c.threshold;
        case Mode::Less: return v < c.threshold;
        // If and IfNot have returned above; this covers them for the switch.
        default: return false;
    }
}

// The first transition out of the playing state whose conditions hold (one a frame).
void Animator::TakeTransition() {
    for (size_t i = 0; i < active_->transitions.size(); ++i) {
        const AnimatorTransition& t = active_->transitions[i];
        // Without `from`, a transition into the playing state is skipped, or it would restart that
        // state on each frame while its conditions hold. With `from` named, a state may lead back
        // to itself.
        if (t.from.empty() ? t.to == state_ : t.from != state_) continue;
        // Waits for at least this many passes: with 1 and a 0.5 s clip, 0.48 s gives 0.96 and
        // waits, 0.5 s passes. An exit time of 0 does not wait.
        if (t.exitTime >= 0 && normalizedTime() < t.exitTime) continue;
        // all_of is true for an empty list, so a transition without conditions depends on state
        // and exit time alone.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return Holds(c); })) continue;
        if (!active_->HasState(t.to)) {
            // The check is reached on each frame the conditions hold, so the list index is
            // remembered to warn once. The search then goes on to later transitions.
            if (reported_.insert("transition " + std::to_string(i)).second)
                engine().log().Warning("Animator on '" + gameObject().Path() + "': controller '" + active_->name +
                                       "' has a transition to '" + t.to + "', which is not one of its states");
            continue;
        }
        // Consumes the triggers this transition names, and only now that it is taken; other
        // triggers stay set, and bools are untouched.
        for (auto& c : t.conditions) triggers_.erase(c.parameter);
        Enter(t.to, true);
        return;
    }
}

// ---- scene files -----------------------------------------------------------------------------

namespace {
// Refusing additional properties matches what OnlyKeys does while reading.
json ObjectSchema(json properties, json required) {
    return {{"type", "object"},
            {"properties", std::move(properties)},
            {"required", std::move(required)},
            {"additionalProperties", false}};
}

// Needs an object, which callers check first. The unknown key joins the error path, as in
// "/transitions/0/when".
void OnlyKeys(const JsonValue& j, std::initializer_list<const char*> keys, ReadContext& c) {
    for (auto [k, v] : j.items())
        if (std::none_of(keys.begin(), keys.end(), [&](const char* n) { return k == n; })) {
            PathScope s(c, std::string(k));
            std::string names;
            for (const char* n : keys) names += (names.empty() ? "" : ", ") + std::string("\"") + n + "\"";
            c.Fail("only " + names);
        }
}

template <class T>
void ReadKey(const JsonValue& j, const char* key, T& out, ReadContext& c) {
    // An absent key leaves the member's default, which carries meaning: no "from" stays empty (any
    // state), no "exitTime" stays -1 (no wait).
    if (!j.contains(key)) return;
    PathScope s(c, key);
    Codec<T>::Read(j[key], out, c);
}

// Reading, writing and the schema share this table. A new mode needs a row here, a case in Holds
// and a mention in the error text of the condition codec.
const std::vector<std::pair<const char*, AnimatorCondition::Mode>> kModes = {
    {"if", AnimatorCondition::Mode::If},         {"ifNot", AnimatorCondition::Mode::IfNot},
    {"equals", AnimatorCondition::Mode::Equals}, {"notEqual", AnimatorCondition::Mode::NotEqual},
    {"greater", AnimatorCondition::Mode::Greater}, {"less", AnimatorCondition::Mode::Less}};
}  // namespace

// {"time": 0.5, "function": "Ocultar2", "arg": 2.3}
template <>
struct Codec<AnimationEvent> {
    static void Read(const JsonValue& j, AnimationEvent& v, ReadContext& c) {
        if (!j.is_object() || !j.contains("time") || !j.contains("function"))
            c.Fail("an event {\"time\": seconds, \"function\": \"Name\"}");
        OnlyKeys(j, {"time", "function", "arg"}, c);
        ReadKey(j, "time", v.time, c);
        ReadKey(j, "function", v.function, c);
        // Leaves the argument empty, which makes SendEvent use the operation's default.
        if (!j.contains("arg")) return;
        PathScope s(c, "arg");
        const JsonValue a = j["arg"];
        // Integers are tested before numbers in general because they are both: 2 is kept as an
        // int, 2.3 as a float.
        if (a.is_boolean()) v.arg = a.get<bool>();
        else if (a.is_number_integer()) v.arg = a.get<int>();
        else if (a.is_number()) v.arg = a.get<float>();
        else if (a.is_string()) v.arg = a.get<std::string>();
        else c.Fail("a number, true or false, or a string");
    }
    static json Write(const AnimationEvent& v) {
        json e = {{"time", v.time}, {"function", v.function}};
        std::visit(
            [&](auto& x) {
                using V = std::decay_t<decltype(x)>;
                // An empty argument writes no "arg" and so reads back as empty; object and
                // component pointers are left out too.
                if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, bool> ||
                              std::is_same_v<V, std::string>)
                    e["arg"] = x;
            },
            v.arg.value);
        return e;
    }
    static json Schema() {
        return ObjectSchema({{"time", {{"type", "number"}}},
                             {"function", {{"type", "string"}}},
                             {"arg", {{"type", json::array({"number", "boolean", "string"})}}}},
                            json::array({"time", "function"}));
    }
};

// {"parameter": "Index", "mode": "equals", "value": 2}
template <>
struct Codec<AnimatorCondition> {
    static void Read(const JsonValue& j, AnimatorCondition& v, ReadContext& c) {
        if (!j.is_object() || !j.contains("parameter") || !j.contains("mode"))
            c.Fail("a condition {\"parameter\": \"Name\", \"mode\": \"equals\", \"value\": 1}");
        OnlyKeys(j, {"parameter", "mode", "value"}, c);
        ReadKey(j, "parameter", v.parameter, c);
        {
            PathScope s(c, "mode");
            const JsonValue m = j["mode"];
            auto it = std::find_if(kModes.begin(), kModes.end(),
                                   [&](auto& p) { return m.is_string() && m.get<std::string>() == p.first; });
            // Relies on Fail not returning, since `it` is dereferenced on the next line. A mode
            // that is not a string ends here as well.
            if (it == kModes.end()) c.Fail("one of if, ifNot, equals, notEqual, greater, less");
            v.mode = it->second;
        }
        ReadKey(j, "value", v.threshold, c);
    }
    static json Write(const AnimatorCondition& v) {
        for (auto& [n, m] : kModes)
            if (m == v.mode) return {{"parameter", v.parameter}, {"mode", n}, {"value", v.threshold}};
        // Reached only for a mode that has no row in kModes.
        return json();
    }
    static json Schema() {
        json names = json::array();
        for (auto& [n, m] : kModes) names.push_back(n);
        return ObjectSchema({{"parameter", {{"type", "string"}}}, {"mode", {{"enum", names}}}, {"value", {{"type", "number"}}}},
                            json::array({"parameter", "mode"}));
    }
};

// {"from": "Idle", "to": "Bien", "conditions": [...], "exitTime": 1}; no "from": any state.
template <>
struct Codec<AnimatorTransition> {
    static void Read(const JsonValue& j, AnimatorTransition& v, ReadContext& c) {
        if (!j.is_object() || !j.contains("to")) c.Fail("a transition {\"from\": \"State\", \"to\": \"State\"}");
        OnlyKeys(j, {"from", "to", "conditions", "exitTime"}, c);
        ReadKey(j, "from", v.from, c);
        ReadKey(j, "to", v.to, c);
        // Reading the list uses the codec for a single condition, so that specialization has to
        // stand above this one.
        ReadKey(j, "conditions", v.conditions, c);
        ReadKey(j, "exitTime", v.exitTime, c);
    }
    static json Write(const AnimatorTransition& v) {
        json t = {{"to", v.to}, {"conditions", Codec<std::vector<AnimatorCondition>>::Write(v.conditions)}};
        // "from" and "exitTime" are left out when they say nothing, and reading then restores the
        // defaults with the same meaning.
        if (!v.from.empty()) t["from"] = v.from;
        if (v.exitTime >= 0) t["exitTime"] = v.exitTime;
        return t;
    }
    static json Schema() {
        return ObjectSchema({{"from", {{"type", "string"}}},
                             {"to", {{"type", "string"}}},
                             {"conditions", Codec<std::vector<AnimatorCondition>>::Schema()},
                             {"exitTime", {{"type", "number"}}}},
                            json::array({"to"}));
    }
};

AULA_ASSET("animations", AnimationClip) {
    asset.Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("events", &AnimationClip::events);
}

AULA_ASSET("controllers", AnimatorController) {
    asset.Field("clips", &AnimatorController::clips).Field("transitions", &AnimatorController::transitions);
}

// These names are what events and scene files use. Setters that take a name and a value are not
// listed, as an operation carries a single argument.
AULA_TYPE(Animator) {
    type.Field("runtimeAnimatorController", &Animator::runtimeAnimatorController)
        .Field("speed", &Animator::speed)
        .Op("Play", &Animator::Play)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace aula
