#pragma once
// A running scene: its objects, assets, systems, and the phases of one frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SceneSettings.h"
#include "engine/core/StaticEvents.h"
#include "engine/storage/Settings.h"

namespace aula {

class Engine;

// How a copy made by Scene::Instantiate is placed.
struct CopyOptions {
    Object* parent = nullptr;         // null: a root
    std::optional<bool> active;       // its own active flag; the original's unless given
    std::optional<Vector3> position;  // world pose; unless given, the original's world pose for a
    std::optional<Quaternion> rotation;  // root, its local pose under a parent
};

// A per-scene service with a part in the frame (physics worlds, the pointer event system).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(float dt) {}  // after the fixed hooks of each fixed step
    virtual void PointerPhase() {}       // after the fixed steps, before the frame hooks
};

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    AssetStore& assets() { return assets_; }
    const AssetStore& assets() const { return assets_; }
    // Gravity and time scale from the scene file.
    SceneSettings& settings() { return settings_; }
    const SceneSettings& settings() const { return settings_; }

    // A new active object (under parent, or a root). Hooks of components added to it run at once
    // once the scene has begun.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Destruction takes effect at the end of the frame: disable hooks, then destroy hooks.
    void Destroy(Object* object);
    void Destroy(Component* component);
    void DestroyImmediate(Object* object);
    void DestroyImmediate(Component* component);

    // A deep copy of original: its children, components and field values, named
    // "<name>(Clone)" (children keep their names). References inside the copy to original or to
    // anything below it point at the copies instead; others stay as they are. Placed as the
    // options say; when it is active in the hierarchy its creation and enable hooks run at once,
    // object by object, component by component, as an activation would. Components of types that
    // are not registered are left out (one log line each). Null, with one log line, when original
    // or the parent is destroyed or of another scene.
    Object* Instantiate(const Object& original, const CopyOptions& options);
    Object* Instantiate(const Object& original, Object* parent = nullptr);
    Object* Instantiate(const Object& original, Vector3 position, Quaternion rotation, Object* parent = nullptr);
    // Destroys after delay seconds of game time: at the end of the first frame whose game time
    // reaches it (a delay of 0 or less: this frame). Nothing happens if it is destroyed before.
    void Destroy(Object* object, float delay);
    void Destroy(Component* component, float delay);

    // First active object with this exact name, in hierarchy order.
    Object* Find(std::string_view name) const;
    // An object by path of names from a root ("Canvas/Bar/Cerrar"), active or not.
    Object* FindPath(std::string_view path) const;
    std::vector<Object*> Roots() const;
    // The same without a copy (for walks that run every frame, such as drawing).
    const std::vector<Object*>& RootList() const { return roots_; }
    // Every live object in hierarchy order (depth first).
    std::vector<Object*> AllObjects() const;
    template <class T>
    T* FindObjectOfType() const {
        for (Object* o : AllObjects())
            if (o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    template <class S>
    S& System() {
        for (auto& [type, sys] : systems_)
            if (type == typeid(S)) return static_cast<S&>(*sys);
        auto sys = std::make_unique<S>(*this);
        S& ref = *sys;
        systems_.emplace_back(typeid(S), std::move(sys));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        for (auto& [type, sys] : systems_)
            if (type == typeid(S)) return static_cast<S*>(sys.get());
        return nullptr;
    }

    // Runs creation and enable hooks of the objects active at load (the engine does this when the
    // scene becomes current; a test may for a scene it loaded itself).
    void Begin();
    bool Begun() const { return begun_; }
    // One fixed step: fixed hooks, then the systems' step (the engine's frame, or a test's).
    void RunFixedStep(float dt);

    // Counters that caches over the scene compare against to know when to redo their work: one
    // changes with transforms, the other with the structure (objects activated, deactivated,
    // re-parented, reordered among their siblings, created or destroyed; components added,
    // enabled, disabled or destroyed). The transform counter moves on at the first change after it
    // (or a transform's lastMoved) was read, not at every change: moving a transform in a frame
    // hook then writes no shared counter.
    uint64_t transformEpoch() const { return transformEpochSeen_ = true, transformEpoch_; }
    uint64_t structureEpoch() const { return structureEpoch_; }
    // A third counter, for caches of which objects and components there are and in what order:
    // it changes with the structure except when objects are only activated or deactivated or
    // behaviours only enabled or disabled.
    uint64_t membersEpoch() const { return membersEpoch_; }
    // Bytes held for the scene's objects and components (BlockPool.h): they grow with the most
    // there have been at once, not with how many were ever made.
    size_t objectMemory() const { return pool_.reserved(); }

    // The static events of behaviour types in this scene (cleared when it ends).
    StaticEvents& staticEvents() { return staticEvents_; }

    SequenceScheduler& sequences() { return sequences_; }
    CallScheduler& calls() { return calls_; }

    // The hook boundary: runs f; an exception becomes one error line naming the hook.
    template <class F>
    void Guard(const Component& c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportError(c, hook, e.what());
        }
    }
    void ReportError(const Component& c, const char* hook, const char* what);

private:
    // The engine drives the frame; objects, transforms and behaviours report their changes. Nothing
    // else reaches these (behaviours go through Object and Behaviour).
    friend class Engine;
    friend class Object;
    friend class Transform;
    friend class Behaviour;

    // Disable and destroy hooks of everything; sequences and scheduled calls die.
    void Teardown();
    // The phases of one frame, in the engine's order.
    void RunStarts();
    void RunPointerPhase();
    void RunUpdates();
    void RunScheduledCalls();
    void RunSequences();
    void RunLateUpdates();
    void FlushDestroys();

    uint64_t NoteTransformMoved() {
        if (transformEpochSeen_) ++transformEpoch_, transformEpochSeen_ = false;
        return transformEpoch_;
    }
    void NoteStructureChanged() { ++structureEpoch_, ++membersEpoch_; }
    void NoteActivationChanged() { ++structureEpoch_; }
    void OnActivated(Object& root);
    void OnDeactivated(Object& root);
    void OnComponentAdded(Component& c);
    void OnBehaviourEnabledChanged(Behaviour& b);
    void Detach(Object& object);
    void AttachRoot(Object& object) { roots_.push_back(&object); }

    // Marks root and every object below it that is active itself as active in the hierarchy,
    // appending them to out in hierarchy order.
    void MarkActive(Object& root, std::vector<Object*>& out);
    // Creation and enable hooks of the behaviours of objects, in order, while each stays active.
    void AwakeAndEnableAll(const std::vector<Object*>& objects);
private:
    // Activates root and below: active-in-hierarchy flags, then creation and enable hooks.
    void ActivateSubtree(Object& root, bool announce);
    void QueueDueTimedDestroys();
    struct TimedDestroy {
        double due;
        std::weak_ptr<char> alive;
        Object* object;
        Component* component;
    };
    std::vector<TimedDestroy> timedDestroys_;
    void CollectSubtree(Object& root, std::vector<Object*>& out) const;
    void AwakeAndEnable(Behaviour& b);
    void Disable(Behaviour& b);
    void DestroyNow(Object& object);
    void DestroyNow(Component& component);
    void QueueStart(Behaviour& b);
    // A behaviour takes frame hooks while started, enabled and active in the hierarchy. Between
    // hooks, "its enable hook has run and its disable hook not yet" is exactly "enabled and active".
    // The answer is kept in a byte of the scene's own (frameLive_, at the behaviour's frameSlot_),
    // written whenever either flag changes, so that the frame loops read a dense array and touch a
    // behaviour only to call it.
    void NoteFrameHooks(const Behaviour& b) { frameLive_[b.frameSlot_] = b.started_ && b.enableRan_; }
    struct HookEntry {
        Behaviour* behaviour;  // null once destroyed, until the list is compacted
        uint32_t slot;
        int order;  // its type's execution order: the lists are sorted by it, ties in creation order
    };
    // Puts a behaviour in the hook lists it takes, at its place by execution order. While a list
    // is being run, joiners wait until it is done (they take no hook before their Start anyway).
    void JoinHookLists(Behaviour& b);
    void JoinWaiting();
    template <class Call>
    void RunFrameHook(std::vector<HookEntry>& list, const char* hook, Call call);
    void StopSequencesOf(Behaviour& b);
    void Compact();

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    AssetStore assets_;
    SceneSettings settings_;
    BlockPool pool_;  // before objects_: their memory, which they give back as they go
    std::vector<std::unique_ptr<Object>> objects_;  // creation order; roots kept in roots_
    std::vector<Object*> roots_;
    std::vector<Behaviour*> behaviours_;  // every live behaviour, creation order (null = removed)
    std::vector<HookEntry> updaters_, fixedUpdaters_, lateUpdaters_;
    std::vector<Behaviour*> joining_;  // added while a hook list ran (null = destroyed since)
    bool runningHooks_ = false;
    std::vector<uint8_t> frameLive_;     // by frame slot: the behaviour there takes frame hooks
    std::vector<uint32_t> freeSlots_;    // frame slots of destroyed behaviours, to be given again
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Object*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
    SequenceScheduler sequences_;
    CallScheduler calls_;
    StaticEvents staticEvents_;
    uint64_t transformEpoch_ = 0;
    mutable bool transformEpochSeen_ = true;
    uint64_t structureEpoch_ = 0;
    uint64_t membersEpoch_ = 0;
    bool begun_ = false;
    bool tornDown_ = false;
    bool dirty_ = false;
};

template <class Owner, class... A>
SceneEvent<A...>& StaticEvent<Owner, A...>::In(Scene& scene) const {
    return scene.staticEvents().template Get<Owner, A...>(name);
}

}  // namespace aula
