#pragma once
// Copying field values from a component to its copy (Instantiate): values are copied as they
// are, except references to objects and components inside what is being copied, which are
// retargeted to their copies. Assets stay shared. Runtime listeners of event lists are not
// copied (they belong to the code that added them); the scene-set calls are, retargeted.
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace aula {

// Originals to copies, for the objects and components of one copy.
class CopyMap {
public:
    void Add(const Tracked& original, Tracked& copy) { copies_[&original] = &copy; }
    // The copy of p when p is inside what is copied, else p itself.
    template <class T>
    T* Map(T* p) const {
        if (!p) return p;
        auto it = copies_.find(static_cast<const Tracked*>(p));
        if (it == copies_.end()) return p;
        T* mapped = dynamic_cast<T*>(it->second);
        return mapped ? mapped : p;
    }

private:
    std::unordered_map<const Tracked*, Tracked*> copies_;
};

template <class T>
void CopyValue(const T& from, T& to, const CopyMap&) {
    to = from;
}

template <class T>
void CopyValue(const Ref<T>& from, Ref<T>& to, const CopyMap& map) {
    if (T* target = from.Get()) to.Reset(map.Map(target));
    else to = from;  // unset, or a target already gone: reads the same in the copy
}

template <class T>
void CopyValue(const std::vector<T>& from, std::vector<T>& to, const CopyMap& map) {
    std::vector<T> out(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
        // Through a value of its own: std::vector<bool> has no element to bind a reference to.
        const T original = from[i];
        T x{};
        CopyValue(original, x, map);
        out[i] = std::move(x);
    }
    to = std::move(out);
}

inline void CopyValue(const PersistentCall& from, PersistentCall& to, const CopyMap& map) {
    to = from;
    CopyValue(from.object, to.object, map);
    CopyValue(from.component, to.component, map);
    CopyValue(from.objectArg, to.objectArg, map);
}

template <class... A>
void CopyValue(const EventList<A...>& from, EventList<A...>& to, const CopyMap& map) {
    CopyValue(from.calls, to.calls, map);
}

}  // namespace aula
