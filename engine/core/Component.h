#pragma once
// Components and behaviours. A component belongs to one object; a behaviour is a component with
// an enabled flag and the timing hooks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Fwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/math/Vector.h"

namespace aula {

class Component : public Tracked {
public:
    virtual ~Component() = default;
    // The components of a scene's objects live in its block pool, each starting its own half
    // line (virtual table, token and object pointer together); one made on its own comes from the
    // heap. Either way it is deleted as any other.
    static void* operator new(size_t size);
    static void* operator new(size_t size, BlockPool& pool);
    static void operator delete(void* p, size_t size);
    static void operator delete(void* p, BlockPool& pool);
    Object& gameObject() const { return *object_; }
    // The component belongs to an object (a component made in code may not, yet).
    bool attached() const { return object_ != nullptr; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;
    // The registered type of this component (null for an unregistered type made in code).
    const TypeInfo* Type() const { return type_; }
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;

    // Called by the engine when the component is created and destroyed (whatever the flags).
    virtual void OnCreated() {}
    virtual void OnDestroyed() {}

protected:
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;

private:
    friend class Object;
    friend class Scene;
};

// Which hooks a behaviour type overrides, so the frame loop only visits those.
enum Hook : uint32_t {
    HookUpdate = 1,
    HookFixedUpdate = 2,
    HookLateUpdate = 4,
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    // Its first-update hook (Start) has run.
    bool started() const { return started_; }

    // Timing hooks. Public so that the frame loop can tell which ones a type overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Timed sequences owned by this behaviour.
    SequenceHandle StartSequence(Sequence sequence);
    // By registered name, with at most one argument.
    SequenceHandle StartSequence(std::string_view name, const Arg& arg);
    SequenceHandle StartSequence(std::string_view name);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

    // Calls by registered operation name after a delay in game time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Scene-wide object look-up by exact name (null when none).
    Object* Find(std::string_view name) const;

    // Copies of objects, as Scene::Instantiate makes them: under parent (its local pose kept) or
    // a root at the original's world pose, or at the given world pose.
    Object* Instantiate(const Object& original, Object* parent = nullptr) const;
    Object* Instantiate(const Object& original, Vector3 position, Quaternion rotation, Object* parent = nullptr) const;
    // Destroys at the end of this frame, or after delay seconds of game time.
    void Destroy(Object* object, float delay = 0) const;
    void Destroy(Component* component, float delay = 0) const;

    uint32_t hooks() const { return hooks_; }

private:
    friend class Object;
    friend class Scene;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableRan_ = false;  // OnEnable has run and OnDisable not yet
    uint32_t hooks_ = 0;
    uint32_t frameSlot_ = 0;  // its place in the scene's record of who takes frame hooks
    std::vector<std::shared_ptr<SequenceState>> sequences_;
    friend class SequenceRunner;
};

template <class T>
constexpr uint32_t HookMaskOf() {
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        uint32_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) m |= HookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            m |= HookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            m |= HookLateUpdate;
        return m;
    }
    return 0;
}

}  // namespace aula
