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

template <class... A>
class EventList {
public:
    std::vector<PersistentCall> calls;

    void AddListener(std::function<void(A...)> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(A... args) const {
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
};

}  // namespace aula
