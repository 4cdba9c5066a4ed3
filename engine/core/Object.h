#pragma once
// Scene objects and their transforms.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace aula {

enum class Space { Self, World };

// Position, rotation and scale relative to the parent, with ordered children.
class Transform {
public:
    explicit Transform(Object& owner) : object_(owner) {}
    Object& gameObject() const { return object_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p, Moved(); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(), Moved(); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s, Moved(); }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e), Moved(); }

    Vector3 position() const { return parent_ ? PositionUnderParent() : localPosition_; }
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    void Translate(Vector3 delta, Space space = Space::Self);
    // Turns by Euler angles about the local axes unless told otherwise.
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }

    Transform* parent() const;
    // Re-parenting keeps the world pose unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Child by name, or by a path of names joined by "/".
    Transform* Find(std::string_view path) const;
    const std::vector<Object*>& children() const { return children_; }

    // The scene's transform count (Scene::transformEpoch) when this transform or one of its
    // ancestors last changed: whatever was worked out from its world pose holds while this
    // stays the same.
    uint64_t lastMoved() const;

private:
    friend class Object;
    friend class Scene;
    // Tells the scene that some transform changed (queries that cache world poses look at it).
    void Moved();
    Vector3 PositionUnderParent() const;
    // What a frame hook that moves its object touches comes first, next to the object's scene
    // pointer (Object puts it just before the transform), so that it shares a cache line or two.
    Object& object_;
    Object* parent_ = nullptr;
    uint64_t movedAt_ = 0;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    std::vector<Object*> children_;
};

class Object : public Tracked {
    Scene* scene_ = nullptr;  // first: next to the transform's most used members (see Transform)

public:
    Transform transform{*this};
    std::string name;
    // A scene's objects live in its block pool with their scene pointer and the transform's
    // members a frame hook reads and writes (owner, parent, movedAt_, local position and rotation)
    // within one cache line; the rest follows.
    static void* operator new(size_t size, BlockPool& pool);
    static void operator delete(void* p, size_t size);
    static void operator delete(void* p, BlockPool& pool);

    std::string tag = "Untagged";

    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    Object& gameObject() { return *this; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs creation and enable hooks at once; deactivating runs disable hooks at once
    // and stops the sequences of every behaviour below.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->Destroyed())
                if (auto* t = CastTo<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->Destroyed())
                if (auto* t = CastTo<T>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then children depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Object* c : transform.children_)
            if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->transform.parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Adds a component made in code; hooks run at once when the object is active and the scene runs.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        T* raw = new (Pool()) T(std::forward<A>(args)...);
        Attach(std::unique_ptr<Component>(raw), HookMaskOf<T>(), FindTypeOf(typeid(T)));
        return raw;
    }
    // Adds a component of a registered type.
    Component* AddComponent(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // "Canvas/Bar/Siguiente": names from the root object joined by "/".
    std::string Path() const;

private:
    friend class Scene;
    friend class Transform;
    // dynamic_cast<T*>, its most common case first: a component whose type is T itself (the same
    // type_info object) is taken as it is. A final T has no other case, so comparing types is the
    // whole answer; otherwise (a type derived from T, an interface) dynamic_cast answers.
    template <class T>
    static T* CastTo(Component* c) {
        if constexpr (std::is_base_of_v<Component, T> && std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T>)
            if (&typeid(*c) == &typeid(T)) return static_cast<T*>(c);
        return dynamic_cast<T*>(c);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Object* c : transform.children_) c->template CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c, uint32_t hooks, const TypeInfo* type);
    const TypeInfo* FindTypeOf(const std::type_info& t) const;
    // Its scene's, where its components are made.
    BlockPool& Pool() const;
    static BlockPool::Kind BlockKind();

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
inline Transform& Component::transform() const { return object_->transform; }

}  // namespace aula
