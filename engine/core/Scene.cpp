#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/reflect/Registry.h"

namespace aula {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

namespace {

// A component as a behaviour, or null. A component's registered type is the type it was made as
// (AddComponent), so the type says which it is without a cast through the class hierarchy; one
// of no registered type is cast.
Behaviour* AsBehaviour(Component* c) {
    if (const TypeInfo* type = c->Type()) return type->behaviour ? static_cast<Behaviour*>(c) : nullptr;
    return dynamic_cast<Behaviour*>(c);
}

// Runs f on each object of a scene's list in order. An object, its list of components, the
// components and their tokens lie apart in memory, each found through the one before: for the
// objects a few places ahead, one more link of that chain is fetched at every step, so that a
// walk over a whole scene does not wait on memory at every one of them.
template <class F>
void ForEachFetchingAhead(std::vector<std::unique_ptr<Object>>& objects, F&& f) {
    constexpr size_t kStep = 2;
    const size_t n = objects.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 4 * kStep < n) {
            const Object* o = objects[i + 4 * kStep].get();
            __builtin_prefetch(o);
            __builtin_prefetch(&o->components());
        }
        if (i + 3 * kStep < n) __builtin_prefetch(objects[i + 3 * kStep]->components().data());
        if (i + 2 * kStep < n)
            for (const auto& c : objects[i + 2 * kStep]->components()) __builtin_prefetch(c.get());
        if (i + kStep < n) {
            const Object* o = objects[i + kStep].get();
            __builtin_prefetch(o->Token().get());
            for (const auto& c : o->components()) __builtin_prefetch(c->Token().get());
        }
        f(objects[i]);
    }
}

}  // namespace

Scene::~Scene() {
    if (!tornDown_) Teardown();
    // Systems go in reverse order of creation: one may use those made before it until it goes.
    while (!systems_.empty()) systems_.pop_back();
    ForEachFetchingAhead(objects_, [](std::unique_ptr<Object>& o) { o.reset(); });
    objects_.clear();
}

Object* Scene::CreateObject(std::string name, Object* parent) {
    NoteStructureChanged();
    std::unique_ptr<Object> o(new (pool_) Object());
    Object* raw = o.get();
    raw->name = std::move(name);
    raw->scene_ = this;
    objects_.push_back(std::move(o));
    if (parent) {
        raw->transform.parent_ = parent;
        parent->transform.children_.push_back(raw);
        raw->activeInHierarchy_ = begun_ && parent->activeInHierarchy_;
    } else {
        roots_.push_back(raw);
        raw->activeInHierarchy_ = begun_;
    }
    return raw;
}

std::vector<Object*> Scene::Roots() const { return roots_; }

void Scene::CollectSubtree(Object& root, std::vector<Object*>& out) const {
    out.push_back(&root);
    for (Object* c : root.transform.children_) CollectSubtree(*c, out);
}

std::vector<Object*> Scene::AllObjects() const {
    std::vector<Object*> out;
    for (Object* r : roots_) CollectSubtree(*r, out);
    return out;
}

Object* Scene::Find(std::string_view name) const {
    for (Object* o : AllObjects())
        if (o->activeInHierarchy_ && o->name == name) return o;
    return nullptr;
}

Object* Scene::FindPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Object* r : roots_) {
        if (r->name != first) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform.Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Scene::ReportError(const Component& c, const char* hook, const char* what) {
    engine_.log().Error(c.TypeName() + "." + hook + " on '" + c.gameObject().Path() + "': " + what);
}

// ---- activation ------------------------------------------------------------------------------

void Scene::Begin() {
    begun_ = true;
    std::vector<Object*> active;
    for (Object* r : roots_)
        if (r->activeSelf_) MarkActive(*r, active);
    AwakeAndEnableAll(active);
}

void Scene::MarkActive(Object& root, std::vector<Object*>& out) {
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->activeInHierarchy_ = true;
        out.push_back(o);
        auto& ch = o->transform.children_;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            if ((*it)->activeSelf_) stack.push_back(*it);
    }
}

void Scene::AwakeAndEnableAll(const std::vector<Object*>& objects) {
    for (Object* o : objects) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (!o->activeInHierarchy_) break;
            if (auto* b = AsBehaviour(o->components_[i].get())) AwakeAndEnable(*b);
        }
    }
}

void Scene::AwakeAndEnable(Behaviour& b) {
    if (b.Destroyed()) return;
    if (!b.awoken_) {
        b.awoken_ = true;
        Guard(b, "Awake", [&] { b.Awake(); });
    }
    if (b.enabled_ && !b.enableRan_ && !b.Destroyed() && b.gameObject().activeInHierarchy_) {
        b.enableRan_ = true;
        NoteFrameHooks(b);
        Guard(b, "OnEnable", [&] { b.OnEnable(); });
        QueueStart(b);
    }
}

void Scene::Disable(Behaviour& b) {
    if (!b.enableRan_) return;
    b.enableRan_ = false;
    NoteFrameHooks(b);
    Guard(b, "OnDisable", [&] { b.OnDisable(); });
}

void Scene::QueueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    pendingStarts_.push_back(&b);
}

void Scene::OnActivated(Object& root) { ActivateSubtree(root, true); }

void Scene::ActivateSubtree(Object& root, bool announce) {
    NoteActivationChanged();
    std::vector<Object*> sub;
    MarkActive(root, sub);
    if (announce && !tornDown_) engine_.trace().Emit("show", root.Path());
    AwakeAndEnableAll(sub);
}

void Scene::OnDeactivated(Object& root) {
    NoteActivationChanged();
    std::vector<Object*> sub;
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = false;
        sub.push_back(o);
        auto& ch = o->transform.children_;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    if (!tornDown_) engine_.trace().Emit("hide", root.Path());
    for (Object* o : sub) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            if (auto* b = AsBehaviour(o->components_[i].get())) {
                StopSequencesOf(*b);
                Disable(*b);
            }
        }
    }
}

void Scene::OnComponentAdded(Component& c) {
    NoteStructureChanged();
    auto* b = AsBehaviour(&c);
    if (!b) return;
    behaviours_.push_back(b);
    if (freeSlots_.empty()) {
        b->frameSlot_ = static_cast<uint32_t>(frameLive_.size());
        frameLive_.push_back(0);
    } else {
        b->frameSlot_ = freeSlots_.back();
        freeSlots_.pop_back();
    }
    NoteFrameHooks(*b);
    if (runningHooks_) joining_.push_back(b);
    else JoinHookLists(*b);
    if (begun_ && c.gameObject().activeInHierarchy_) AwakeAndEnable(*b);
}

namespace {
int ExecutionOrderOf(const Behaviour* b) { return b && b->Type() ? b->Type()->executionOrder : 0; }
}  // namespace

void Scene::JoinHookLists(Behaviour& b) {
    const int order = ExecutionOrderOf(&b);
    auto join = [&](std::vector<HookEntry>& list) {
        HookEntry e{&b, b.frameSlot_, order};
        if (list.empty() || list.back().order <= order) return list.push_back(e);
        auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const HookEntry& x) { return o < x.order; });
        list.insert(at, e);
    };
    if (b.hooks_ & HookUpdate) join(updaters_);
    if (b.hooks_ & HookFixedUpdate) join(fixedUpdaters_);
    if (b.hooks_ & HookLateUpdate) join(lateUpdaters_);
}

void Scene::JoinWaiting() {
    auto waiting = std::move(joining_);
    joining_.clear();
    for (Behaviour* b : waiting)
        if (b) JoinHookLists(*b);
}

void Scene::OnBehaviourEnabledChanged(Behaviour& b) {
    NoteActivationChanged();
    if (!begun_ || !b.gameObject().activeInHierarchy_) return;
    if (b.enabled_) AwakeAndEnable(b);
    else Disable(b);
}

void Scene::StopSequencesOf(Behaviour& b) {
    for (auto& s : b.sequences_) SequenceScheduler::Stop(*s);
    b.sequences_.clear();
}

// ---- destruction -----------------------------------------------------------------------------

void Scene::Destroy(Object* object) {
    if (!object || object->Destroyed() || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    destroyObjects_.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->Destroyed()) return;
    destroyComponents_.push_back(component);
}

void Scene::DestroyImmediate(Object* object) {
    if (object && !object->Destroyed()) DestroyNow(*object);
}

void Scene::DestroyImmediate(Component* component) {
    if (component && !component->Destroyed()) DestroyNow(*component);
}

void Scene::DestroyNow(Component& c) {
    NoteStructureChanged();
    if (c.Destroyed()) return;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        StopSequencesOf(*b);
        Disable(*b);
        if (b->awoken_) Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
        calls_.Cancel(*b);
        for (auto* list : {&behaviours_, &pendingStarts_, &joining_})
            std::replace(list->begin(), list->end(), b, static_cast<Behaviour*>(nullptr));
        for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_})
            for (HookEntry& e : *list)
                if (e.behaviour == b) e.behaviour = nullptr;
        frameLive_[b->frameSlot_] = 0;
        freeSlots_.push_back(b->frameSlot_);
    }
    c.Kill();
    dirty_ = true;
}

void Scene::DestroyNow(Object& object) {
    NoteStructureChanged();
    if (object.Destroyed()) return;
    std::vector<Object*> sub;
    CollectSubtree(object, sub);
    if (object.activeInHierarchy_ && begun_) OnDeactivated(object);
    for (Object* o : sub)
        for (size_t i = 0; i < o->components_.size(); ++i) DestroyNow(*o->components_[i]);
    Detach(object);
    for (Object* o : sub) o->Kill();
    dirty_ = true;
}

void Scene::Detach(Object& object) {
    NoteStructureChanged();
    Object* parent = object.transform.parent_;
    auto& list = parent ? parent->transform.children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), &object), list.end());
    object.transform.parent_ = nullptr;
}

void Scene::FlushDestroys() {
    QueueDueTimedDestroys();
    // Destroy hooks may destroy more; keep going until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Component* c : comps) DestroyNow(*c);
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (Object* o : objs) DestroyNow(*o);
    }
    if (dirty_) Compact();
}

void Scene::Compact() {
    dirty_ = false;
    // Destroyed objects and components are freed here: whatever a cache took of the scene since
    // they were destroyed (they were still listed, flagged) must be taken again.
    NoteStructureChanged();
    std::erase(behaviours_, nullptr);
    for (auto* list : {&updaters_, &fixedUpdaters_, &lateUpdaters_})
        std::erase_if(*list, [](const HookEntry& e) { return !e.behaviour; });
    for (auto& o : objects_) {
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->Destroyed(); }), cs.end());
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->Destroyed(); }),
                   objects_.end());
}

void Scene::Teardown() {
    if (tornDown_) return;
    tornDown_ = true;
    auto roots = roots_;
    for (Object* r : roots)
        if (r->activeInHierarchy_) OnDeactivated(*r);
    // A scene that never began has woken no behaviour: no destroy hook to look for (a check's
    // scratch scene, a load that failed).
    if (begun_)
        for (Object* o : AllObjects())
            for (auto& c : o->components_)
                if (auto* b = AsBehaviour(c.get()); b && !b->Destroyed() && b->awoken_)
                    Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
    ForEachFetchingAhead(objects_, [](std::unique_ptr<Object>& o) {
        for (auto& c : o->components_) c->Kill();
        o->Kill();
    });
    calls_ = CallScheduler();
    sequences_ = SequenceScheduler();
    timedDestroys_.clear();
    behaviours_.clear();
    updaters_.clear();
    fixedUpdaters_.clear();
    lateUpdaters_.clear();
    joining_.clear();
    frameLive_.clear();
    freeSlots_.clear();
    pendingStarts_.clear();
    // Static events die with the scene: the next one starts with no subscribers.
    staticEvents_.Clear();
}

// ---- frame phases ----------------------------------------------------------------------------

void Scene::RunStarts() {
    auto pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    // First-update hooks follow the execution order too (ties in the order they were queued).
    if (std::any_of(pending.begin(), pending.end(), [](const Behaviour* b) { return ExecutionOrderOf(b) != 0; }))
        std::stable_sort(pending.begin(), pending.end(),
                         [](const Behaviour* a, const Behaviour* b) { return ExecutionOrderOf(a) < ExecutionOrderOf(b); });
    for (Behaviour* b : pending) {
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || b->Destroyed()) continue;
        if (!b->isActiveAndEnabled()) continue;  // queued again when it is next enabled
        b->started_ = true;
        NoteFrameHooks(*b);
        Guard(*b, "Start", [&] { b->Start(); });
    }
}


// Runs one frame hook on every behaviour of list that takes it, in order (execution order, then
// creation). A hook may add behaviours (they join the lists once this one is done, and take hooks
// from their Start on) or destroy some (their slots read null until the end of the frame), so the
// list is indexed afresh each time.
template <class Call>
void Scene::RunFrameHook(std::vector<HookEntry>& list, const char* hook, Call call) {
    constexpr size_t kAhead = 16;
    const size_t n = list.size();
    const bool outer = !runningHooks_;
    runningHooks_ = true;
    for (size_t i = 0; i < n; ++i) {
        // Behaviours lie apart in memory: fetch one a few places ahead while this one runs.
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead].behaviour);
        const HookEntry e = list[i];
        if (e.behaviour && frameLive_[e.slot]) Guard(*e.behaviour, hook, [&] { call(*e.behaviour); });
    }
    if (!outer) return;
    runningHooks_ = false;
    if (!joining_.empty()) JoinWaiting();
}

void Scene::RunFixedStep(float dt) {
    RunFrameHook(fixedUpdaters_, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->FixedStep(dt);
}

void Scene::RunPointerPhase() {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->PointerPhase();
}

void Scene::RunUpdates() { RunFrameHook(updaters_, "Update", [](Behaviour& b) { b.Update(); }); }

void Scene::RunScheduledCalls() { calls_.RunDue(engine_.time()); }
void Scene::RunSequences() { sequences_.ResumeDue(engine_.time()); }

void Scene::RunLateUpdates() { RunFrameHook(lateUpdaters_, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); }); }

}  // namespace aula
