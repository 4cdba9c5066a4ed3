#pragma once
// Static events of behaviour types (a type-wide "OnHit" that any code may subscribe to) live in
// the scene, never in a global: each scene keeps its own handler lists, keyed by the owning type
// and the event's name, and drops them all when it ends.
//
//   class ParabolicShoot : public aula::Behaviour {
//   public:
//       static constexpr aula::StaticEvent<ParabolicShoot> OnHit{"OnHit"};  // a key, no state
//   };
//   ParabolicShoot::OnHit.In(scene()).Add(*this, [this] { ... });   // subscribe
//   ParabolicShoot::OnHit.In(scene()).Invoke();                      // raise
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"

namespace aula {

class Scene;

class SceneEventBase {
public:
    virtual ~SceneEventBase() = default;
    virtual void Clear() = 0;
};

// The handlers of one static event in one scene. Adding and removing never disturb a raise in
// progress: a raise calls the handlers there were when it began (those removed meanwhile are
// skipped), so a handler may subscribe or leave from inside it.
template <class... A>
class SceneEvent : public SceneEventBase {
public:
    using Handler = std::function<void(A...)>;

    // Returns an id to leave with.
    uint64_t Add(Handler handler) { return Push(std::move(handler), {}, false); }
    // A handler that belongs to owner: it is dropped once the owner is destroyed.
    uint64_t Add(const Tracked& owner, Handler handler) { return Push(std::move(handler), owner.Token(), true); }
    void Remove(uint64_t id) {
        for (auto& e : entries_)
            if (e->id == id) e->removed = true;
        std::erase_if(entries_, [](const auto& e) { return e->removed; });
    }
    // Someone is subscribed (raise "if anyone subscribed").
    bool HasSubscribers() const {
        for (auto& e : entries_)
            if (Live(*e)) return true;
        return false;
    }
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries_) n += Live(*e);
        return n;
    }
    void Invoke(A... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (Live(*e)) e->handler(args...);
        std::erase_if(entries_, [](const auto& e) { return e->owned && e->owner.expired(); });
    }
    void Clear() override {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        std::weak_ptr<char> owner;
        bool owned;
        bool removed = false;
    };
    static bool Live(const Entry& e) { return !e.removed && !(e.owned && e.owner.expired()); }
    uint64_t Push(Handler handler, std::weak_ptr<char> owner, bool owned) {
        auto e = std::make_shared<Entry>(Entry{++lastId_, std::move(handler), std::move(owner), owned});
        entries_.push_back(e);
        return e->id;
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t lastId_ = 0;
};

// Every static event of one scene.
class StaticEvents {
public:
    template <class Owner, class... A>
    SceneEvent<A...>& Get(std::string_view name) {
        const std::type_index owner = typeid(Owner), signature = typeid(SceneEvent<A...>);
        for (auto& s : slots_)
            if (s.owner == owner && s.name == name) {
                if (s.signature != signature) throw std::logic_error("static event " + std::string(name) + " taken with another signature");
                return static_cast<SceneEvent<A...>&>(*s.event);
            }
        slots_.push_back({owner, std::string(name), signature, std::make_unique<SceneEvent<A...>>()});
        return static_cast<SceneEvent<A...>&>(*slots_.back().event);
    }
    // Drops every handler of every event (the scene ends). A raise in progress calls no more.
    void Clear() {
        for (auto& s : slots_) s.event->Clear();
    }
    size_t EventCount() const { return slots_.size(); }

private:
    struct Slot {
        std::type_index owner;
        std::string name;
        std::type_index signature;
        std::unique_ptr<SceneEventBase> event;
    };
    std::vector<Slot> slots_;
};

// The key of a static event of behaviour type Owner with handlers taking A...: a constant that
// names the event; its handlers are found in a scene.
template <class Owner, class... A>
struct StaticEvent {
    const char* name;
    SceneEvent<A...>& In(Scene& scene) const;
};

}  // namespace aula
