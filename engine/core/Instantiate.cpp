// Copies of objects (Instantiate) and destroys after a delay.
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/FieldCopy.h"
#include "engine/reflect/Registry.h"

namespace aula {

Object* Scene::Instantiate(const Object& original, Object* parent) {
    CopyOptions options;
    options.parent = parent;
    return Instantiate(original, options);
}

Object* Scene::Instantiate(const Object& original, Vector3 position, Quaternion rotation, Object* parent) {
    CopyOptions options;
    options.parent = parent;
    options.position = position;
    options.rotation = rotation;
    return Instantiate(original, options);
}

// Works in two passes. The first builds the objects and components and records which copy stands
// for which original; the second copies field values with that record at hand. Activation comes
// last, so hooks never see a half-built copy. A refused call returns null before anything in the
// scene has changed.
Object* Scene::Instantiate(const Object& original, const CopyOptions& options) {
    Object* parent = options.parent;
    if (original.Destroyed() || original.scene_ != this) {
        engine_.log().Error("Instantiate: the object to copy ('" + original.name + "') is " +
                            (original.Destroyed() ? "destroyed" : "of another scene") + "; nothing is copied");
        return nullptr;
    }
    if (parent && (parent->Destroyed() || parent->scene_ != this)) {
        engine_.log().Error("Instantiate: the parent for a copy of '" + original.Path() + "' is " +
                            (parent->Destroyed() ? "destroyed" : "of another scene") + "; nothing is copied");
        return nullptr;
    }
    NoteStructureChanged();
    // What is copied is taken first, so a copy placed under its own original is not copied again.
    std::vector<Object*> sources;
    CollectSubtree(const_cast<Object&>(original), sources);

    CopyMap map;
    std::unordered_map<const Object*, Object*> copyOf;
    std::vector<std::pair<const Component*, Component*>> components;
    std::unordered_set<std::string> reported;
    for (const Object* src : sources) {
        const bool isRoot = src == &original;
        std::unique_ptr<Object> owned(new (pool_) Object());
        Object* o = owned.get();
        o->scene_ = this;
        o->name = isRoot ? src->name + "(Clone)" : src->name;
        o->tag = src->tag;
        // The option overrides the root's own flag only; objects below it keep the flags of their
        // originals.
        o->activeSelf_ = isRoot && options.active ? *options.active : src->activeSelf_;
        o->activeInHierarchy_ = false;  // hooks wait until the copy is whole
        Transform& t = o->transform;
        t.localPosition_ = src->transform.localPosition_;
        t.localRotation_ = src->transform.localRotation_;
        t.localScale_ = src->transform.localScale_;
        // Needs sources to list a parent before its children: at() throws if the parent's copy has
        // not been recorded yet.
        Object* under = isRoot ? parent : copyOf.at(src->transform.parent_);
        t.parent_ = under;
        if (under) under->transform.children_.push_back(o);
        else roots_.push_back(o);
        objects_.push_back(std::move(owned));
        copyOf[src] = o;
        map.Add(*src, *o);
        if (isRoot) {
            // Without a parent the copy takes the original's world pose. An original at local
            // (1,0,0) under an unrotated, unscaled parent at (10,0,0) is copied to (11,0,0); given
            // a new parent, the copy keeps (1,0,0) beneath it.
            if (!under) {
                t.localPosition_ = original.transform.position();
                t.localRotation_ = original.transform.rotation();
                t.localScale_ = original.transform.lossyScale();
            }
            // A requested position or rotation is applied last, because it replaces the one just
            // copied.
            if (options.position) t.SetPosition(*options.position);
            if (options.rotation) t.SetRotation(*options.rotation);
        }
        t.Moved();
        for (const auto& c : src->components_) {
            // A component already marked destroyed can still be in the list; it gets no copy.
            if (c->Destroyed()) continue;
            const TypeInfo* type = c->Type();
            if (!type || !type->create) {
                // The set allows one line for each type name in a call, so ten objects with the
                // same unregistered type give one error, not ten.
                if (reported.insert(c->TypeName()).second)
                    engine_.log().Error("Instantiate: " + c->TypeName() + " on '" + src->Path() +
                                        "' cannot be copied (its type is not registered); the copy has none");
                continue;
            }
            auto made = type->createIn ? std::unique_ptr<Component>(type->createIn(pool_)) : type->create();
            Component* copy = made.get();
            o->Attach(std::move(made), type->hooks, type);  // not active yet: no hooks
            // Written straight to the field, as part of building the copy. The cast of the
            // original holds because the copy was made from its type.
            if (auto* b = dynamic_cast<Behaviour*>(copy)) b->enabled_ = static_cast<const Behaviour&>(*c).enabled_;
            map.Add(*c, *copy);
            components.emplace_back(c.get(), copy);
        }
    }
    // Field values, in each type's order, once every copy exists to be pointed at.
    for (auto& [from, to] : components) {
        for (const FieldInfo& f : to->Type()->fields) {
            if (!f.copy) continue;
            // Caught for each field, so one that throws costs only itself and the loop goes on to
            // the next.
            try {
                f.copy(*from, *to, map);
            } catch (const std::exception& e) {
                engine_.log().Error("Instantiate: field " + f.name + " of " + to->TypeName() + " on '" +
                                    to->gameObject().Path() + "' was not copied: " + e.what());
            }
        }
    }
    Object* root = copyOf.at(&original);
    // The root's own flag is not enough: an active copy under an inactive parent stays inactive.
    // The same goes for a copy made before the scene has begun or after its teardown.
    const bool active = root->activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (begun_ && !tornDown_ && active) ActivateSubtree(*root, false);
    return root;
}

void Scene::Destroy(Object* object, float delay) {
    if (!object || object->Destroyed()) return;
    // Written as a negation so that NaN, like zero and negative delays, goes to the undelayed
    // destroy instead of into the list.
    if (!(delay > 0)) return Destroy(object);
    // The delay counts game time: a delay of 2 asked for at time 10 falls due at 12, and the wait
    // stands still while the time scale is 0.
    timedDestroys_.push_back({engine_.time().time + delay, object->Token(), object, nullptr});
}

void Scene::Destroy(Component* component, float delay) {
    if (!component || component->Destroyed()) return;
    if (!(delay > 0)) return Destroy(component);
    // Just one of the two pointers is set in an entry, and QueueDueTimedDestroys uses that to tell
    // objects from components.
    timedDestroys_.push_back({engine_.time().time + delay, component->Token(), nullptr, component});
}

void Scene::QueueDueTimedDestroys() {
    if (timedDestroys_.empty()) return;
    const double now = engine_.time().time;
    std::erase_if(timedDestroys_, [&](const TimedDestroy& d) {
        // Must come before any use of the pointers: they are raw, and the target may have been
        // freed by another destroy during the wait. Such an entry is simply dropped.
        if (d.alive.expired()) return true;
        // The 1e-9 keeps a rounding error in the summed clock from putting off a due destroy by a
        // frame.
        if (d.due > now + 1e-9) return false;
        if (d.object) Destroy(d.object);
        else Destroy(d.component);
        return true;
    });
}

// ---- from behaviours ------------------------------------------------------------------------

Object* Behaviour::Instantiate(const Object& original, Object* parent) const {
    // Copies within the behaviour's own scene, so an original or parent from another scene is
    // refused with an error line and a null result.
    return scene().Instantiate(original, parent);
}

Object* Behaviour::Instantiate(const Object& original, Vector3 position, Quaternion rotation, Object* parent) const {
    return scene().Instantiate(original, position, rotation, parent);
}

void Behaviour::Destroy(Object* object, float delay) const { scene().Destroy(object, delay); }
void Behaviour::Destroy(Component* component, float delay) const { scene().Destroy(component, delay); }

}  // namespace aula
