/*
 * Finds the objects, components and assets that references in a scene name. SceneIds maps ids to
 * objects in a hash table that Claim fills and Find reads, and FindObjectByRef chooses between it
 * and the scene's paths by a leading "#". SceneReadContext checks the shape of a JSON reference in
 * Target, then narrows the object down to a component in PickComponent; a reference that does not
 * resolve ends in Fail, which does not return. ObjectPathIndex answers path lookups from a sorted
 * list of hashes, so Build must run before Find, and again once objects are renamed, moved or
 * destroyed.
 */
#include "engine/scene/SceneRefs.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace aula {

// ---- ids -------------------------------------------------------------------------------------

namespace {
// A slot packs two halves: the upper 32 bits of the id's hash as a tag, and in the lower 32 the
// entry's place plus one. The plus one keeps 0 free to mean an empty slot: the first entry is
// stored as 1.
constexpr uint64_t kPlaceBits = 0xFFFFFFFFull;
uint64_t HashOfId(std::string_view id) { return std::hash<std::string_view>{}(id); }
}  // namespace

// Returns the slot that holds id, or else the empty slot where it would go. The mask needs a size
// that is a power of two, and the loop ends only because there is an empty slot; Grow provides
// both, and Find returns early while there is no table.
size_t SceneIds::SlotOf(uint64_t hash, std::string_view id) const {
    const size_t mask = slots_.size() - 1;
    const uint64_t tag = hash & ~kPlaceBits;
    for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
        const uint64_t slot = slots_[i];
        if (slot == 0) return i;
        // The tag rules out most other ids without reading their entries. Equal tags prove nothing
        // yet, so the full hash and the text are compared next.
        if ((slot & ~kPlaceBits) != tag) continue;
        const Entry& e = entries_[(slot & kPlaceBits) - 1];
        if (e.hash == hash && e.id == id) return i;
    }
}

void SceneIds::Grow() {
    // At most half full, so that a probe ends soon at an empty slot.
    slots_.assign(std::max<size_t>(64, slots_.size() * 2), 0);
    const size_t mask = slots_.size() - 1;
    for (size_t place = 0; place < entries_.size(); ++place) {
        // The stored hash saves hashing the text again. Ids in entries_ are distinct, so placing
        // them needs no comparison, just the next empty slot.
        const uint64_t hash = entries_[place].hash;
        size_t i = static_cast<size_t>(hash) & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = (hash & ~kPlaceBits) | (place + 1);
    }
}

// Gives id to o and returns null, or changes nothing and returns the object that the entry for
// this id refers to.
Object* SceneIds::Claim(std::string_view id, Object& o) {
    // Must come before SlotOf, because growing moves the slots and would make an index found
    // earlier wrong. With 64 slots the 33rd id triggers it: (32 + 1) * 2 = 66 is more than 64.
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    const uint64_t hash = HashOfId(id);
    const size_t i = SlotOf(hash, id);
    if (slots_[i] != 0) return entries_[(slots_[i] & kPlaceBits) - 1].object.Get();
    // Read before the push_back, size() + 1 is the new entry's place plus one.
    slots_[i] = (hash & ~kPlaceBits) | (entries_.size() + 1);
    entries_.push_back({hash, std::string(id), Ref<Object>(&o)});
    return nullptr;
}

Object* SceneIds::Find(std::string_view id) const {
    if (slots_.empty()) return nullptr;
    const size_t i = SlotOf(HashOfId(id), id);
    return slots_[i] == 0 ? nullptr : entries_[(slots_[i] & kPlaceBits) - 1].object.Get();
}

Object* FindObjectByRef(const Scene& scene, std::string_view ref) {
    // "#panel" looks up the id "panel"; a scene without a SceneIds system has no ids to find.
    // Since the "#" decides, a root whose name starts with it cannot be reached by path here.
    if (ref.starts_with('#')) {
        const SceneIds* ids = scene.FindSystem<SceneIds>();
        return ids ? ids->Find(ref.substr(1)) : nullptr;
    }
    return scene.FindPath(ref);
}

// ---- references ------------------------------------------------------------------------------

const Registry& SceneReadContext::registry() const { return scene_.engine().registry(); }
Log* SceneReadContext::log() const { return &scene_.engine().log(); }

Object& SceneReadContext::Target(const JsonValue& ref, const char* shape, JsonValue& component) {
    // Its members in one pass; a missing "ref" is reported before a key that does not belong.
    JsonValue text;
    component = JsonValue();
    std::string_view other;
    bool hasOther = false;
    for (auto [k, v] : ref.items()) {
        if (k == "ref") text = v;
        else if (k == "component") component = v;
        else if (!hasOther) other = k, hasOther = true;
    }
    if (!text || !text.is_string()) Fail(shape);
    if (hasOther) {
        // Adds the key to the error's place while Fail runs, so the error points at "/target/path"
        // and not at the reference as a whole.
        PathScope s(*this, std::string(other));
        Fail("only \"ref\" and \"component\" in a reference");
    }
    if (component && !component.is_string()) {
        PathScope s(*this, "component");
        Fail("a component type name");
    }
    if (text.str().empty()) Fail("an object path or #id (the \"ref\" is empty)");
    Object* o = FindTarget(text.str());
    if (!o) Fail("an object that exists");
    return *o;
}

Object* SceneReadContext::ResolveObject(const JsonValue& ref) {
    JsonValue component;
    Object& o = Target(ref, "an object reference {\"ref\": \"Path/To/Object\"} or {\"ref\": \"#id\"}", component);
    // With Component as the wanted type IsA accepts whatever it is given, so only the named type
    // decides. The component found is dropped, as the field holds the object.
    if (component) PickComponent(o, component, typeid(Component));  // named: it must be there
    return &o;
}

Component* SceneReadContext::ResolveComponent(const JsonValue& ref, const std::type_info& type) {
    JsonValue component;
    Object& o = Target(ref, "a component reference {\"ref\": \"Path/To/Object\", \"component\": \"Type\"}", component);
    return &PickComponent(o, component, type);
}

bool SceneReadContext::IsA(const Component& c, const std::type_info& type) const {
    // The first two checks need no registration: Component fits everything, and an exact match is
    // enough. Behaviour is settled by a cast, and other base types need a registered TypeInfo;
    // without one the answer is no.
    if (type == typeid(Component) || typeid(c) == type) return true;
    if (type == typeid(Behaviour)) return dynamic_cast<const Behaviour*>(&c) != nullptr;
    const TypeInfo* t = registry().Find(std::type_index(type));
    return t && t->isInstance(c);
}

std::string SceneReadContext::TypeLabel(const std::type_info& type) const {
    const TypeInfo* t = registry().Find(std::type_index(type));
    return t ? t->name : ShortTypeName(type);
}

// The first component of the named type (or one derived from it), else the first of the field's
// type; it must be an instance of the field's type, since the field holds it as one.
Component& SceneReadContext::PickComponent(Object& object, const JsonValue& typeName, const std::type_info& type) {
    const TypeInfo* named = nullptr;
    if (typeName) {
        named = registry().Find(typeName.str());
        if (!named) Fail("a registered component type (no type \"" + std::string(typeName.str()) + "\")");
    }
    for (auto& c : object.components()) {
        if (c->Destroyed()) continue;
        if (named ? !named->isInstance(*c) : !IsA(*c, type)) continue;
        // The first component of the named type decides, and a later one that would fit the field
        // is not looked for.
        if (!IsA(*c, type)) Fail("a component of type " + TypeLabel(type) + " (\"" + named->name + "\" is not one)");
        return *c;
    }
    Fail("a " + (named ? named->name : TypeLabel(type)) + " component on \"" + object.Path() + "\" (it has none)");
}

std::shared_ptr<Asset> SceneReadContext::ResolveAssetOf(const JsonValue& ref, bool (*fits)(const Asset&)) {
    const JsonValue asset = ref.Find("asset");
    // The size check refuses further keys beside "asset".
    if (!asset || ref.size() != 1 || !asset.is_string()) Fail("an asset reference {\"asset\": \"name\"}");
    const std::string_view name = asset.str();
    // The name index is built at the first asset reference and then kept, so assets added or
    // renamed after that are not seen by this context.
    if (!assetsIndexed_) {
        for (auto& a : scene_.assets().All()) assetsByName_[a->name].push_back(a);
        assetsIndexed_ = true;
    }
    auto it = assetsByName_.find(name);
    if (it == assetsByName_.end()) Fail("an asset that exists (no asset \"" + std::string(name) + "\")");
    // Names may repeat across kinds: the first that fits the field, else the first of that name
    // (the field's codec then says which kind it wanted).
    for (auto& a : it->second)
        if (!fits || fits(*a)) return a;
    return it->second.front();
}

// ---- paths -----------------------------------------------------------------------------------

namespace {
constexpr uint64_t kFnvBasis = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// FNV-1a over "name/" continued from the hash of the parent's path.
uint64_t HashSegment(uint64_t h, std::string_view name) {
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * kFnvPrime;
    // The closing "/" marks where a name ends, so that "ab" followed by "c" and "a" followed by
    // "bc" feed different bytes to the hash.
    return (h ^ static_cast<unsigned char>('/')) * kFnvPrime;
}
// Whether o's path (Object::Path: the names from its root joined by "/") is path, read in place.
bool HasPath(const Object& o, std::string_view path) {
    // Goes from the object up to its root and strips the path from its end: "Canvas/Panel" loses
    // "Panel", then "/", then "Canvas". It matches only if nothing is left when the root is
    // reached.
    for (const Object* p = &o;;) {
        if (!path.ends_with(p->name)) return false;
        path.remove_suffix(p->name.size());
        const Transform* parent = p->transform.parent();
        if (!parent) return path.empty();
        if (!path.ends_with('/')) return false;
        path.remove_suffix(1);
        p = &parent->gameObject();
    }
}
}  // namespace

void ObjectPathIndex::Build(const Scene& scene) {
    byHash_.clear();
    for (Object* r : scene.Roots()) Add(*r, kFnvBasis);
    // The sort has to be stable: objects with the same path have the same hash, and keeping them
    // in hierarchy order makes Find return the first.
    std::stable_sort(byHash_.begin(), byHash_.end(), [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
}

void ObjectPathIndex::Add(Object& o, uint64_t parentHash) {
    // Returning here also leaves out everything below a destroyed object.
    if (o.Destroyed()) return;
    // A name with "/" in it cannot be reached by path, nor can anything below it.
    if (o.name.find('/') != std::string::npos) return;
    uint64_t h = HashSegment(parentHash, o.name);
    // The parent is added before its children, which gives the hierarchy order that the stable
    // sort preserves. The entry is a bare pointer and does not keep the object alive.
    byHash_.push_back({h, &o});
    for (Object* c : o.transform.children()) Add(*c, h);
}

Object* ObjectPathIndex::Find(std::string_view path) const {
    uint64_t h = kFnvBasis;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        // Hashes the path one name at a time from the same basis as Build, so "A/C" gives the
        // value that Add computed for C below A.
        h = HashSegment(h, path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // Lands on the first entry with this hash; those that share it follow directly.
    auto it = std::lower_bound(byHash_.begin(), byHash_.end(), h, [](const Entry& e, uint64_t hash) { return e.hash < hash; });
    for (; it != byHash_.end() && it->hash == h; ++it)
        if (HasPath(*it->object, path)) return it->object;  // hashes may collide; the path decides
    return nullptr;
}

}  // namespace aula
