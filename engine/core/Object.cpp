/*
 * Implements the object hierarchy: local poses turned into world ones and back, reparenting and
 * sibling order, active state, and the attaching of components. A transform stores its pose
 * relative to its parent, and the world values here are worked out on request by recursing up the
 * parents. Writes change the local fields and then stamp the move through the scene. The scene is
 * also told of changes in activity, though only once it has begun, and of each component attached.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

namespace aula {

// ---- Transform -------------------------------------------------------------------------------

void Transform::Moved() {
    if (Scene* scene = object_.scene_) movedAt_ = scene->NoteTransformMoved();
}

// Moved stamps a single transform and not its descendants, so the ancestors' stamps have to be
// looked at too: a child stamped 3 under a parent stamped 8 answers 8.
uint64_t Transform::lastMoved() const {
    if (Scene* scene = object_.scene_) scene->transformEpochSeen_ = true;
    uint64_t newest = movedAt_;
    for (const Object* p = parent_; p; p = p->transform.parent_) newest = std::max(newest, p->transform.movedAt_);
    return newest;
}

Transform* Transform::parent() const { return parent_ ? &parent_->transform : nullptr; }

// Needs a parent; parent_ is used without a check.
Vector3 Transform::PositionUnderParent() const { return parent_->transform.TransformPoint(localPosition_); }

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->transform.InverseTransformPoint(p) : p;
    Moved();
}

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->transform.rotation() * localRotation_).Normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // Undoes the parent's world rotation, so that rotation(), which multiplies it back in front,
    // gives q again.
    localRotation_ = parent_ ? (parent_->transform.rotation().Inverse() * q).Normalized() : q.Normalized();
    Moved();
}

// Multiplies the scales axis by axis up the parents and takes no account of rotations between
// them.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->transform.lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale, then rotation, then offset; InverseTransformPoint undoes them in the opposite order,
    // starting from the root.
    Vector3 local = localRotation_ * Vector3::Scale(p, localScale_) + localPosition_;
    return parent_ ? parent_->transform.TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 inParent = parent_ ? parent_->transform.InverseTransformPoint(p) : p;
    Vector3 v = localRotation_.Inverse() * (inParent - localPosition_);
    // An axis scaled to 0 cannot be inverted; it gives 0 instead of an infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // A turn about the object's own axes multiplies on the right of the local rotation and needs
    // no parent; a world turn multiplies on the left of the world rotation.
    if (space == Space::Self) localRotation_ = (localRotation_ * q).Normalized(), Moved();
    else SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self) localRotation_ = (localRotation_ * q).Normalized(), Moved();
    else SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (d.SqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    Object* newParent = parent ? &parent->gameObject() : nullptr;
    if (newParent == parent_) return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused as
    // well as to a descendant.
    for (Object* p = newParent; p; p = p->transform.parent_)
        if (p == &object_) return;  // would make a cycle
    // World pose and activity must be read before parent_ changes, as they are computed through
    // it.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    Scene& scene = object_.scene();
    bool wasActive = object_.activeInHierarchy();
    scene.Detach(object_);
    parent_ = newParent;
    Moved();
    if (newParent) newParent->transform.children_.push_back(&object_);
    else scene.AttachRoot(object_);
    // Otherwise the local values stay as they are and the object moves with its new parent.
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Vector3 ps = parent_ ? parent_->transform.lossyScale() : Vector3::One();
        // World scale 6 under a parent of 2 gives local 3; under a parent scale of 0 the world
        // value is kept as the local one.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        Moved();
    }
    // An active object moved under an inactive parent becomes inactive in the hierarchy though its
    // own flag is unchanged. The scene hears of it only when the result differs from before.
    bool nowActive = object_.activeSelf() && (!newParent || newParent->activeInHierarchy());
    if (scene.Begun() && wasActive != nowActive) {
        if (nowActive) scene.OnActivated(object_);
        else scene.OnDeactivated(object_);
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[static_cast<size_t>(index)]->transform;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->transform.children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), &object_) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->transform.children_;
    // The object is taken out first, so index counts among the remaining siblings: moving A to 1
    // in A, B, C gives B, A, C.
    sib.erase(std::remove(sib.begin(), sib.end(), &object_), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, &object_);
    Moved();  // the drawing order changed
    if (Scene* scene = object_.scene_) scene->NoteStructureChanged();  // and the hierarchy's order
}

// Relies on SetSiblingIndex clamping the huge index to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Object* c : children_) {
        if (c->name != first) continue;
        if (slash == std::string_view::npos) return &c->transform;
        // When the rest of the path fails under this child, the loop goes on to later siblings of
        // the same name.
        if (Transform* t = c->transform.Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

// ---- Object ----------------------------------------------------------------------------------

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
BlockPool::Kind Object::BlockKind() {
    // The range runs from scene_ to the end of the transform's localRotation_. Reordering or
    // adding members between them can outgrow one line, and the assertion then stops the build.
    constexpr size_t begin = offsetof(Object, scene_);
    constexpr size_t end = offsetof(Object, transform) + offsetof(Transform, localRotation_) + sizeof(Quaternion);
    static_assert(end - begin <= BlockPool::kLine);
    return {1, begin, end, alignof(Object)};
}
#pragma GCC diagnostic pop

void* Object::operator new(size_t size, BlockPool& pool) { return BlockPool::New(size, &pool, BlockKind()); }
void Object::operator delete(void* p, size_t size) { BlockPool::Delete(p, size, BlockKind()); }
// Called by the language when a constructor throws after the pool form of new.
void Object::operator delete(void* p, BlockPool&) { BlockPool::Abandon(p); }

BlockPool& Object::Pool() const { return scene_->pool_; }

Engine& Object::engine() const { return scene_->engine(); }

void Object::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    if (!scene_->Begun() || Destroyed()) return;
    // Under an inactive parent only the flag changes; it takes effect when the parent is
    // activated.
    bool parentActive = !transform.parent_ || transform.parent_->activeInHierarchy_;
    if (!parentActive) return;
    if (value) scene_->OnActivated(*this);
    else scene_->OnDeactivated(*this);
}

std::string Object::Path() const {
    std::string p = name;
    for (Object* o = transform.parent_; o; o = o->transform.parent_) p = o->name + "/" + p;
    return p;
}

const TypeInfo* Object::FindTypeOf(const std::type_info& t) const {
    return scene_->engine().registry().Find(std::type_index(t));
}

void Object::Attach(std::unique_ptr<Component> c, uint32_t hooks, const TypeInfo* type) {
    Component& ref = *c;
    ref.object_ = this;
    ref.type_ = type;
    // The owner, type and hooks are set before the scene is told of the component, so it sees them
    // filled in. Components that are not behaviours have no hooks to store.
    if (auto* b = dynamic_cast<Behaviour*>(&ref)) b->hooks_ = hooks;
    components_.push_back(std::move(c));
    scene_->OnComponentAdded(ref);
}

Component* Object::AddComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    // A type that can be built in the scene's pool is; otherwise its plain factory is used.
    auto c = type.createIn ? std::unique_ptr<Component>(type.createIn(Pool())) : type.create();
    Component* raw = c.get();
    Attach(std::move(c), type.hooks, &type);
    return raw;
}

}  // namespace aula
