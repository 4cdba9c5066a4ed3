#pragma once
// Resolving the references of field values against one scene: {"ref": "Canvas/Bar"} or
// {"ref": "#id"} for an object, plus "component": "Type" for a component of it, and
// {"asset": "name"} for an asset. The scene loader and the live field setter share this; they
// differ only in how a "ref" text finds its object.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

namespace aula {

// The "id"s a scene file gave its objects, kept with the running scene so that whatever names
// objects as scene files do (live field values, timelines) can use "#id" too.
class SceneIds : public SceneSystem {
public:
    explicit SceneIds(Scene&) {}
    // Returns the object that already has this id, or null after giving it to o.
    Object* Claim(std::string_view id, Object& o);
    // The live object with this id, or null.
    Object* Find(std::string_view id) const;

private:
    // One array of the ids in the order given, and an open-addressed table of places in it: a
    // scene's ids cost two allocations that grow by doubling, not one node each, and a look-up
    // touches the entry only when the hash's high half matches.
    struct Entry {
        uint64_t hash;
        std::string id;
        Ref<Object> object;
    };
    // The slot where this hash and id are, or the empty slot where they would go.
    size_t SlotOf(uint64_t hash, std::string_view id) const;
    void Grow();
    std::vector<Entry> entries_;
    std::vector<uint64_t> slots_;  // 0: empty; else the hash's high half and the entry's place + 1
};

// The object a reference text names in a running scene: "#id", or a path of names from a root
// (active or not); null when there is none.
Object* FindObjectByRef(const Scene& scene, std::string_view ref);

class SceneReadContext : public ReadContext {
public:
    explicit SceneReadContext(Scene& scene) : scene_(scene) {}

    Object* ResolveObject(const JsonValue& ref) override;
    Component* ResolveComponent(const JsonValue& ref, const std::type_info& type) override;
    std::shared_ptr<Asset> ResolveAsset(const JsonValue& ref) override { return ResolveAssetOf(ref, nullptr); }
    std::shared_ptr<Asset> ResolveAssetOf(const JsonValue& ref, bool (*fits)(const Asset&)) override;
    const Registry& registry() const override;
    Log* log() const override;

protected:
    // The object a "ref" text names; fails (Fail) with what was expected when there is none.
    virtual Object* FindTarget(std::string_view ref) = 0;
    Scene& scene_;

private:
    // component: the reference's "component" (a string), or no value.
    Object& Target(const JsonValue& ref, const char* shape, JsonValue& component);
    Component& PickComponent(Object& object, const JsonValue& typeName, const std::type_info& type);
    bool IsA(const Component& c, const std::type_info& type) const;
    std::string TypeLabel(const std::type_info& type) const;

    std::unordered_map<std::string_view, std::vector<std::shared_ptr<Asset>>> assetsByName_;  // names of the scene's assets  // built on first use
    bool assetsIndexed_ = false;
};

// Objects by path ("Canvas/Bar/Cerrar": names from a root joined by "/"), first match in
// hierarchy order, as Scene::FindPath finds them, in time logarithmic in the scene's size.
class ObjectPathIndex {
public:
    void Build(const Scene& scene);
    Object* Find(std::string_view path) const;

private:
    struct Entry {
        uint64_t hash;
        Object* object;
    };
    void Add(Object& o, uint64_t parentHash);
    // Every reachable object with its path's hash, sorted by hash and, within a hash, in
    // hierarchy order: one array for the whole scene instead of a list per path.
    std::vector<Entry> byHash_;
};

}  // namespace aula
