#pragma once
// Event lists: persistent calls set in the scene (target, method name, optional static argument),
// invoked in order, then runtime listeners.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace aula {

struct PersistentCall {
    Ref<Object> object;        // the target object
    Ref<Component> component;  // the target component; empty for an object operation (SetActive)
    std::string method;
    Arg arg;                   // static argument (no value: the event's own argument, if any)
    Ref<Object> objectArg;     // a static object argument
    bool hasObjectArg = false;
    Log* log = nullptr;        // where a failed call is reported
};

// Runs one persistent call; a failure is one error line in the target's log, never fatal.
void InvokePersistent(const PersistentCall& call, const Arg& eventArg);

// How many times one event list may be running at once: a button whose click presses itself, or
// two that press each other, would otherwise go round until the stack gives out.
inline constexpr int kMaxEventDepth = 8;

// The one error line of a refused re-entry, in the owner's log (else the log of its calls).
void ReportEventReentry(const Component* owner, const char* name, const std::vector<PersistentCall>& calls);

template <class... A>
class EventList {
public:
    std::vector<PersistentCall> calls;

    EventList() = default;
    // A list named for its error lines: the component that holds it and the field's name.
    EventList(const Component* owner, const char* name) : owner_(owner), name_(name) {}

    void AddListener(std::function<void(A...)> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(A... args) const {
        if (depth_ == 0) refusalReported_ = false;
        if (depth_ >= kMaxEventDepth) {
            // Refused, and the frame goes on: one line for each outermost invocation.
            if (!refusalReported_) ReportEventReentry(owner_, name_, calls);
            refusalReported_ = true;
            return;
        }
        struct Depth {
            int& depth;
            explicit Depth(int& d) : depth(d) { ++depth; }
            ~Depth() { --depth; }
        } inside(depth_);
        Arg eventArg = ToArg(args...);
        for (const auto& c : calls) InvokePersistent(c, eventArg);
        auto snapshot = listeners_;
        for (auto& f : snapshot) f(args...);
    }

private:
    static Arg ToArg() { return {}; }
    template <class V>
    static Arg ToArg(V v) {
        return Arg(v);
    }
    std::vector<std::function<void(A...)>> listeners_;
    const Component* owner_ = nullptr;
    const char* name_ = "event list";
    mutable int depth_ = 0;
    mutable bool refusalReported_ = false;
};

}  // namespace aula
