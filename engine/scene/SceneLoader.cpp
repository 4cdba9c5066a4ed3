/*
 * Turns scene text or a parsed document into a Scene that has not begun, or into null and a
 * FileError. Once the text is parsed, loading goes through BuildScene, where a SceneBuilder checks
 * the header, creates assets and objects, then walks the document again to fill in fields. The two
 * walks are tied together only by order: the first lists what it made and the second counts
 * through those lists, so both must visit entries alike. Open PathScopes form the JSON pointer of
 * an error, which travels as a LoadError until BuildScene turns it into a FileError.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/scene/EventCycles.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneRefs.h"
#include "engine/storage/FileText.h"
#include "engine/storage/Settings.h"

namespace aula {

// An empty where drops its part along with the colon, as for a folder: "a.json: expected a scene
// file (this is a folder)".
std::string FileError::Message() const {
    return file + ": " + (where.empty() ? "" : where + ": ") + "expected " + expected;
}

namespace {

constexpr int kFormatVersion = 1;

// References while a file loads: paths and the objects' "id"s of the scene being built (the ids
// stay with the scene).
class FileReadContext : public SceneReadContext {
public:
    using SceneReadContext::SceneReadContext;
    // Returns the object that already has this id, or null after taking it for o.
    Object* ClaimId(std::string_view id, Object& o) {
        // Fetched at the first id and kept for the later ones, so a file without ids does not ask
        // the scene for it here.
        if (!ids_) ids_ = &scene_.System<SceneIds>();
        return ids_->Claim(id, o);
    }

protected:
    Object* FindTarget(std::string_view ref) override {
        // Ids were claimed while the objects were being created, so "#audio" can be looked up at
        // once, without the path index. The message drops the "#" and shows the id as the file
        // declares it.
        if (ref[0] == '#') {
            Object* o = FindObjectByRef(scene_, ref);
            if (!o) Fail("an object id that exists (no object with id \"" + std::string(ref.substr(1)) + "\")");
            return o;
        }
        if (!pathsIndexed_) {  // every object exists by now: references are read after all are made
            paths_.Build(scene_);
            pathsIndexed_ = true;
        }
        Object* o = paths_.Find(ref);
        if (!o) Fail("an object path that exists (no object \"" + std::string(ref) + "\")");
        return o;
    }

private:
    ObjectPathIndex paths_;
    bool pathsIndexed_ = false;
    SceneIds* ids_ = nullptr;
};

// Takes any range whose elements can be made into a std::string, such as the fixed key arrays of
// ReadMembers. The keys a and b come out as "a", "b", and an empty range as an empty string.
template <class Keys>
std::string QuotedList(const Keys& keys) {
    std::string s;
    for (auto k : keys) s += (s.empty() ? "\"" : ", \"") + std::string(k) + "\"";
    return s;
}
// The explicit template argument selects the template above. A plain QuotedList(keys) would pick
// this overload again and never return.
std::string QuotedList(std::initializer_list<std::string_view> keys) { return QuotedList<decltype(keys)>(keys); }

// Fails at the first key of j that is not one of allowed.
void CheckKeys(JsonValue j, std::initializer_list<std::string_view> allowed, ReadContext& c) {
    for (auto [k, v] : j.items()) {
        if (std::find(allowed.begin(), allowed.end(), k) != allowed.end()) continue;
        // Opened before failing so that the pointer ends in the unwanted key itself, as in
        // "/settings/speed", and not in the object around it.
        PathScope s(c, std::string(k));
        c.Fail("one of the keys " + QuotedList(allowed) + " (not \"" + std::string(k) + "\")");
    }
}

// The members of j under each allowed key, in one pass (no value where a key is not given);
// fails at the first other key, as CheckKeys does.
template <size_t N>
void ReadMembers(const JsonValue& j, const std::string_view (&allowed)[N], JsonValue (&out)[N], ReadContext& c) {
    for (auto [k, v] : j.items()) {
        // The place of a key in allowed is also its place in out, so callers must index out in the
        // order they listed the keys. Reaching N means the key matched none of them.
        size_t i = 0;
        while (i < N && allowed[i] != k) ++i;
        if (i == N) {
            PathScope s(c, std::string(k));
            c.Fail("one of the keys " + QuotedList(allowed) + " (not \"" + std::string(k) + "\")");
        }
        out[i] = v;
    }
}

// Runs a field's reader; anything it throws other than LoadError is placed at the current value.
template <class F>
void ReadValue(ReadContext& c, F&& read) {
    try {
        read();
    } catch (const LoadError&) {
        // A LoadError may point deeper than the field, for example at the third element of a list.
        // Handling it below would lose that place.
        throw;
    } catch (const std::exception& e) {
        // The scopes opened inside read have closed by now, so the pointer names the field as a
        // whole.
        c.Fail(std::string("a value that fits (") + e.what() + ")");
    }
}


// Builds one scene in two passes: first every asset, object and component (so that references may
// point forward), then every field. Any problem throws LoadError and the scene is dropped.
class SceneBuilder {
public:
    SceneBuilder(Engine& engine, JsonValue doc, std::string defaultName, int buildIndex)
        : engine_(engine), doc_(doc), defaultName_(std::move(defaultName)), buildIndex_(buildIndex) {}

    // Meant to run once for each builder: the name sets, the lists and the counters are not reset.
    // A second attempt needs a new SceneBuilder, which BuildScene makes on every call.
    std::unique_ptr<Scene> Build() {
        // Has to come first: it establishes that a given name is a string and that objects is an
        // array, and the code below uses both without asking again.
        CheckHeader();
        const JsonValue name = doc_.Find("name");
        auto scene = std::make_unique<Scene>(engine_, name ? name.get<std::string>() : defaultName_, buildIndex_);
        FileReadContext ctx(*scene);
        scene_ = scene.get();
        ctx_ = &ctx;
        if (const JsonValue s = doc_.Find("settings")) {
            PathScope p(ctx, "settings");
            ReadSettings(s);
        }
        const JsonValue assets = doc_.Find("assets");
        if (assets) {
            PathScope p(ctx, "assets");
            ForEachAsset(assets, [&](const JsonValue& entry, const AssetKindInfo& kind) { CreateAsset(entry, kind); });
        }
        const JsonValue objects = doc_["objects"];
        {
            // The block ends the "objects" scope before "assets" is opened again. Otherwise an
            // asset's error would point to "/objects/assets/...".
            PathScope p(ctx, "objects");
            ForEachIndex(objects, [&](const JsonValue& o) { CreateObject(o, nullptr); });
        }
        // Asset fields wait until all objects and components have been created, and are read
        // before any component field.
        if (assets) {
            PathScope p(ctx, "assets");
            ForEachAsset(assets, [&](const JsonValue& entry, const AssetKindInfo& kind) { ReadAssetFields(entry, kind); });
        }
        {
            PathScope p(ctx, "objects");
            ForEachIndex(objects, [&](const JsonValue& o) { ReadObjectFields(o); });
        }
        // ctx is a local of this call, so the builder must not keep pointing at it after the
        // return.
        ctx_ = nullptr;
        return scene;
    }
    // Every component made, in the order made: the file's, which is the scene's hierarchy order.
    std::vector<std::pair<Component*, const TypeInfo*>>& components() { return components_; }

private:
    // Used by the header checks, which run before there is a scene and so before there is a
    // context to fail through. They write their pointers by hand.
    [[noreturn]] static void FailAt(std::string pointer, std::string expected) {
        throw LoadError(std::move(pointer), std::move(expected));
    }

    void CheckHeader() {
        if (!doc_.is_object()) FailAt("/", "a scene {\"aula\": 1, \"name\": ..., \"objects\": [...]}");
        const JsonValue version = doc_.Find("aula");
        if (!version) FailAt("/", "\"aula\": 1 (the format version)");
        // The number is compared as a double, so both 1 and 1.0 are accepted, while 2, 1.5 and "1"
        // are refused.
        if (!version.is_number() || version.get<double>() != kFormatVersion)
            FailAt("/aula", "format version 1 (the only one this engine reads)");
        // Comes after the version check, so {"aula": 2, "extra": 0} is reported for its version at
        // "/aula" and not for the unknown key.
        for (auto [k, v] : doc_.items()) {
            static const std::initializer_list<std::string_view> keys{"aula", "name", "settings", "assets", "objects"};
            if (std::find(keys.begin(), keys.end(), k) == keys.end())
                FailAt("/" + EscapePointerToken(k),
                       "one of the keys " + QuotedList(keys) + " (not \"" + std::string(k) + "\")");
        }
        if (const JsonValue name = doc_.Find("name"); name && !name.is_string()) FailAt("/name", "a string");
        const JsonValue objects = doc_.Find("objects");
        if (!objects) FailAt("/", "an \"objects\" array");
        if (!objects.is_array()) FailAt("/objects", "an array of objects");
    }

    // Calls f on the elements in file order, each under a scope for its index, so an error in the
    // third element has "/2" in its pointer. It does not check that list is an array; that is up
    // to the caller or the first pass.
    template <class F>
    void ForEachIndex(const JsonValue& list, F&& f) {
        size_t i = 0;
        for (JsonValue e : list.elements()) {
            PathScope s(*ctx_, i++);
            f(e);
        }
    }

    // ---- settings ----------------------------------------------------------------------------

    void ReadSettings(const JsonValue& s) {
        if (!s.is_object()) ctx_->Fail("an object {\"gravity\": [x, y, z], \"gravity2d\": [x, y], \"timeScale\": n}");
        // Every key is checked before any value is read, so an unknown key is reported even when a
        // known setting is wrong too.
        CheckKeys(s, {"gravity", "gravity2d", "timeScale"}, *ctx_);
        SceneSettings& settings = scene_->settings();
        if (const JsonValue g = s.Find("gravity")) {
            PathScope p(*ctx_, "gravity");
            Codec<Vector3>::Read(g, settings.gravity, *ctx_);
        }
        if (const JsonValue g = s.Find("gravity2d")) {
            PathScope p(*ctx_, "gravity2d");
            Codec<Vector2>::Read(g, settings.gravity2d, *ctx_);
        }
        if (const JsonValue t = s.Find("timeScale")) {
            PathScope p(*ctx_, "timeScale");
            float scale = 1;
            Codec<float>::Read(t, scale, *ctx_);
            // Read into a local first, so a negative scale never reaches the settings. 0 is
            // accepted and -0.5 is refused.
            if (scale < 0) ctx_->Fail("a time scale of 0 or more");
            settings.timeScale = scale;
        }
    }

    // ---- assets ------------------------------------------------------------------------------

    template <class F>
    void ForEachAsset(const JsonValue& assets, F&& f) {
        if (!assets.is_object()) ctx_->Fail("an object of asset kinds {\"sprites\": [...], \"clips\": [...]}");
        // Kinds in the order of their names, whatever their order in the file: assets are made
        // (and a name shared across kinds found) in that order.
        std::vector<std::pair<std::string_view, JsonValue>> kinds;
        for (auto member : assets.items()) kinds.push_back(member);
        // Both passes come through here, and ReadAssetFields pairs entries with assets by
        // counting, so the order has to be the same each time. A file that lists textures before
        // clips has its clips visited first in both passes.
        std::sort(kinds.begin(), kinds.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [kindView, list] : kinds) {
            const std::string kindName(kindView);
            PathScope k(*ctx_, kindView);
            const AssetKindInfo* kind = engine_.registry().FindAssetKind(kindName);
            if (!kind) ctx_->Fail("an asset kind (no kind \"" + kindName + "\"; there are " + KindNames() + ")");
            if (!list.is_array()) ctx_->Fail("an array of " + kindName + " [{\"name\": ...}, ...]");
            ForEachIndex(list, [&](const JsonValue& entry) { f(entry, *kind); });
        }
    }

    // Serves the error for an unknown kind. A registry without asset kinds gives "none", so the
    // sentence still reads properly.
    std::string KindNames() const {
        std::string s;
        for (auto& k : engine_.registry().AssetKinds()) s += (s.empty() ? "" : ", ") + k.kind;
        return s.empty() ? "none" : s;
    }

    void CreateAsset(const JsonValue& entry, const AssetKindInfo& kind) {
        if (!entry.is_object()) ctx_->Fail("an asset {\"name\": \"...\", ...}");
        const JsonValue name = entry.Find("name");
        if (!name) ctx_->Fail("a \"name\"");
        {
            PathScope n(*ctx_, "name");
            if (!name.is_string()) ctx_->Fail("a string");
            // insert() reports false when the name is already in the set. There is one set for
            // each kind, so a sprite and a clip may both be called "Hero" as far as this check
            // goes, but two sprites may not.
            if (!assetNames_[kind.kind].insert(name.get<std::string>()).second)
                ctx_->Fail("a name no other of " + kind.kind + " has (\"" + name.get<std::string>() +
                           "\" is given twice)");
        }
        // This is where an unknown field is caught. ReadAssetFields goes through the fields of the
        // kind and not the keys of the entry, so it would pass over a misspelled one without a
        // word.
        for (auto [k, v] : entry.items()) {
            if (k == "name" || kind.FindField(k)) continue;
            PathScope f(*ctx_, std::string(k));
            ctx_->Fail("a field of " + kind.kind + " (it has no \"" + std::string(k) + "\")");
        }
        auto asset = kind.create();
        asset->name = name.get<std::string>();
        scene_->assets().Add(asset);
        // The second pass uses this plain pointer after the local asset is gone, so the scene's
        // assets must keep the asset alive until then.
        assets_.push_back(asset.get());
    }

    void ReadAssetFields(const JsonValue& entry, const AssetKindInfo& kind) {
        // Must advance exactly once for each entry, even one that gives nothing but a name. The
        // third entry visited belongs to assets_[2], and a skipped step would give every later
        // asset its neighbour's fields.
        Asset& asset = *assets_[nextAsset_++];
        // Goes by the kind's list, so fields are read in that order however the file arranges
        // them. A field not given is left as create() made it.
        for (const AssetFieldInfo& f : kind.fields) {
            const JsonValue v = entry.Find(f.name.c_str());
            if (!v) continue;
            PathScope p(*ctx_, f.name);
            ReadValue(*ctx_, [&] { f.read(asset, v, *ctx_); });
        }
    }

    // ---- objects -----------------------------------------------------------------------------

    void CreateObject(const JsonValue& j, Object* parent) {
        if (!j.is_object()) ctx_->Fail("an object {\"name\": \"...\", ...}");
        static constexpr std::string_view kKeys[] = {"name",     "id",    "tag",        "active",  "position",
                                                     "rotation", "scale", "components", "children"};
        // These are indices into m, so they must stay in the order of kKeys: "id" is second there
        // and kId is 1. A key added to one list has to be added at the same place in the other.
        enum { kName, kId, kTag, kActive, kPosition, kRotation, kScale, kComponents, kChildren };
        JsonValue m[std::size(kKeys)];
        ReadMembers(j, kKeys, m, *ctx_);
        const JsonValue name = m[kName];
        if (!name) ctx_->Fail("a \"name\"");
        if (!name.is_string()) {
            PathScope p(*ctx_, "name");
            ctx_->Fail("a string");
        }
        Object* o = scene_->CreateObject(name.get<std::string>(), parent);
        if (const JsonValue id = m[kId]) {
            PathScope p(*ctx_, "id");
            // Tested before claiming, so no object takes the empty id, which a reference could
            // only write as a bare "#".
            if (!id.is_string() || id.str().empty()) ctx_->Fail("a non-empty string");
            // A non-null result is the object that claimed the id earlier, and its path goes into
            // the message so that both places can be found.
            if (Object* other = ctx_->ClaimId(id.str(), *o))
                ctx_->Fail("a unique id (\"" + id.get<std::string>() + "\" is already the id of \"" + other->Path() +
                           "\")");
        }
        if (const JsonValue tag = m[kTag]) {
            PathScope p(*ctx_, "tag");
            Codec<std::string>::Read(tag, o->tag, *ctx_);
        }
        if (const JsonValue active = m[kActive]) {
            PathScope p(*ctx_, "active");
            bool value = true;
            Codec<bool>::Read(active, value, *ctx_);
            o->SetActive(value);  // the scene has not begun: this only sets the flag
        }
        // A part the file leaves out is passed as a JsonValue that tests false, and ReadTransform
        // then leaves that part of the transform alone.
        ReadTransform(m[kPosition], m[kRotation], m[kScale], o->transform);
        if (const JsonValue list = m[kComponents]) {
            PathScope p(*ctx_, "components");
            if (!list.is_array()) ctx_->Fail("an array of components [{\"type\": \"...\"}, ...]");
            ForEachIndex(list, [&](const JsonValue& c) { CreateComponent(c, *o); });
        }
        if (const JsonValue list = m[kChildren]) {
            PathScope p(*ctx_, "children");
            if (!list.is_array()) ctx_->Fail("an array of objects");
            ForEachIndex(list, [&](const JsonValue& c) { CreateObject(c, o); });
        }
    }

    // Each part given is read into a local and applied with its setter only after the whole value
    // has been read. A parent's transform is set before its children are created, as CreateObject
    // gets to children last.
    void ReadTransform(const JsonValue& position, const JsonValue& rotation, const JsonValue& scale, Transform& t) {
        if (position) {
            PathScope p(*ctx_, "position");
            Vector3 v;
            Codec<Vector3>::Read(position, v, *ctx_);
            t.SetLocalPosition(v);
        }
        if (rotation) {
            PathScope p(*ctx_, "rotation");
            Quaternion q;
            Codec<Quaternion>::Read(rotation, q, *ctx_);
            t.SetLocalRotation(q);
        }
        if (scale) {
            PathScope p(*ctx_, "scale");
            Vector3 v = Vector3::One();
            Codec<Vector3>::Read(scale, v, *ctx_);
            t.SetLocalScale(v);
        }
    }

    // Makes the component and sets its enabled flag, but only checks the names of its fields.
    // Their values may refer to objects further down the file, so they wait for ReadObjectFields.
    void CreateComponent(const JsonValue& j, Object& o) {
        if (!j.is_object()) ctx_->Fail("a component {\"type\": \"...\", \"fields\": {...}}");
        static constexpr std::string_view kKeys[] = {"type", "enabled", "fields"};
        JsonValue m[std::size(kKeys)];
        ReadMembers(j, kKeys, m, *ctx_);
        // m follows the order of kKeys: 0 is the type, 1 is enabled and 2 is the fields.
        const JsonValue typeName = m[0];
        if (!typeName) ctx_->Fail("a \"type\"");
        const TypeInfo* type = nullptr;
        {
            PathScope p(*ctx_, "type");
            if (!typeName.is_string()) ctx_->Fail("a component type name");
            const std::string_view name = typeName.str();
            type = engine_.registry().Find(name);
            if (!type) ctx_->Fail("a registered component type (no type \"" + std::string(name) + "\")");
            // A type can be registered without a create function. It is then known to the registry
            // but refused as a component in a file.
            if (!type->create)
                ctx_->Fail("a component type that can be added (" + std::string(name) + " cannot be made alone)");
        }
        Component* c = o.AddComponent(*type);  // the scene has not begun: no hooks run
        if (const JsonValue enabled = m[1]) {
            PathScope p(*ctx_, "enabled");
            // Only a Behaviour has the enabled flag. For other components the key itself is an
            // error, even with the value true.
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!b) ctx_->Fail("no \"enabled\" here (" + type->name + " is not a behaviour)");
            bool value = true;
            Codec<bool>::Read(enabled, value, *ctx_);
            b->SetEnabled(value);
        }
        if (const JsonValue fields = m[2]) {
            PathScope p(*ctx_, "fields");
            if (!fields.is_object()) ctx_->Fail("an object of fields {\"name\": value, ...}");
            // Refusing unknown names here lets the second pass use the result of FindField without
            // testing it for null.
            for (auto [k, v] : fields.items()) {
                if (type->FindField(k)) continue;
                PathScope f(*ctx_, std::string(k));
                ctx_->Fail("a field of " + type->name + " (it has no \"" + std::string(k) + "\")");
            }
        }
        // Added for every component, with or without fields, because the second pass takes one
        // entry from this list for each component in the file.
        components_.push_back({c, type});
    }

    // Retraces the walk of CreateObject without repeating its checks. The shape of the lists and
    // the field names were settled in the first pass.
    void ReadObjectFields(const JsonValue& j) {
        if (const JsonValue list = j.Find("components")) {
            PathScope p(*ctx_, "components");
            ForEachIndex(list, [&](const JsonValue& cj) {
                // Taken before the test for fields. If a component without fields did not use up
                // its entry, the next component's values would be read into it.
                auto [c, type] = components_[nextComponent_++];
                const JsonValue fields = cj.Find("fields");
                if (!fields) return;
                PathScope f(*ctx_, "fields");
                // The fields given (the first pass knows each is one of the type's), read in the
                // type's own order so that a setter sees the fields registered before it: by place
                // in the type's list of fields.
                given_.clear();
                for (auto [k, v] : fields.items()) given_.emplace_back(type->FindField(k), v);
                // Compares the addresses of the FieldInfo entries, which gives the type's order as
                // long as they lie in one contiguous array. With a registered before b, a file
                // that gives b and then a still has a read first.
                std::sort(given_.begin(), given_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
                for (const auto& [field, v] : given_) {
                    PathScope s(*ctx_, field->name);
                    ReadValue(*ctx_, [&] { field->read(*c, v, *ctx_); });
                }
            });
        }
        // Children come after the object's own components, as in CreateObject. Swapping the two
        // here alone would pair components with the wrong entries. It also means given_ is no
        // longer in use when the call goes a level deeper.
        if (const JsonValue list = j.Find("children")) {
            PathScope p(*ctx_, "children");
            ForEachIndex(list, [&](const JsonValue& c) { ReadObjectFields(c); });
        }
    }

    Engine& engine_;
    JsonValue doc_;
    std::string defaultName_;
    int buildIndex_;
    Scene* scene_ = nullptr;
    // Set only while Build runs. The methods that read through it must not be called before or
    // after.
    FileReadContext* ctx_ = nullptr;
    // Asset kind to the names already given in this file.
    std::unordered_map<std::string, std::unordered_set<std::string>> assetNames_;
    std::vector<Asset*> assets_;                                    // creation order
    std::vector<std::pair<Component*, const TypeInfo*>> components_;  // creation order
    std::vector<std::pair<const FieldInfo*, JsonValue>> given_;       // one component's fields, reused
    size_t nextAsset_ = 0, nextComponent_ = 0;  // the second pass walks the file in the same order
};

}  // namespace

namespace {

// made, when given, receives the components made (SceneBuilder::components).
std::unique_ptr<Scene> BuildScene(Engine& engine, JsonValue root, const std::string& file, int buildIndex,
                                  FileError& error, std::vector<std::pair<Component*, const TypeInfo*>>* made = nullptr) {
    try {
        // The file's stem is the scene's name when the document gives none: "scenes/Level.json"
        // becomes "Level".
        SceneBuilder builder(engine, root, std::filesystem::path(file).stem().string(), buildIndex);
        auto scene = builder.Build();
        // Filled only when the build succeeds, so a failed first attempt leaves no pointers to
        // components of a dropped scene.
        if (made) *made = std::move(builder.components());
        return scene;
    } catch (const LoadError& e) {
        error = {file, e.pointer, e.expected};
    } catch (const std::exception& e) {
        // Exceptions other than LoadError carry no place in the document, so they are reported at
        // its root.
        error = {file, "/", std::string("a scene that can be built (") + e.what() + ")"};
    }
    return nullptr;
}

std::unique_ptr<Scene> BuildDocument(Engine& engine, const JsonDocument& doc, const std::string& file, int buildIndex,
                                     FileError& error, std::vector<std::pair<Component*, const TypeInfo*>>* made) {
    auto scene = BuildScene(engine, doc.root(), file, buildIndex, error, made);
    // A first failure is normally followed by a second build, whose error replaces the first. With
    // the unknown keys "zeta" and "beta" in that order, the file-order document fails at "zeta",
    // while nlohmann-json keeps keys sorted and fails at "beta". A document for which is_json()
    // holds is not built again.
    if (!scene && !doc.root().is_json()) {
        // A scene that cannot be built is built again from nlohmann-json's document of the same
        // text, for the very error it has always reported: both documents hold the same values,
        // but the fast reader's keeps each object's keys in the file's order, and the first bad
        // key found may differ.
        const nlohmann::json slow = doc.root().ToJson();
        scene = BuildScene(engine, slow, file, buildIndex, error, made);
    }
    return scene;
}

}  // namespace

std::unique_ptr<Scene> LoadSceneText(Engine& engine, std::string_view text, const std::string& file,
                                     int buildIndex, FileError& error) {
    JsonDocument doc;
    JsonTextError syntax;
    if (!ReadJsonText(text, doc, syntax)) {
        // For a syntax error, where holds the reader's own description of the place, not a pointer
        // built from PathScopes.
        error = {file, syntax.where, syntax.expected};
        return nullptr;
    }
    return LoadSceneDocument(engine, doc, file, buildIndex, error);
}

std::unique_ptr<Scene> LoadSceneDocument(Engine& engine, const JsonDocument& doc, const std::string& file,
                                         int buildIndex, FileError& error) {
    return BuildDocument(engine, doc, file, buildIndex, error, nullptr);
}

std::unique_ptr<Scene> LoadSceneFile(Engine& engine, const std::string& path, int buildIndex, FileError& error) {
    std::string text;
    int number = 0;
    // number receives the system's error code, which strerror puts into words for a missing or
    // unreadable file. These failures concern the file as a whole, so where stays empty. Only a
    // file that was read goes on to the parser.
    switch (FileText result = ReadFileText(path, text, &number)) {
        case FileText::Read: return LoadSceneText(engine, text, path, buildIndex, error);
        case FileText::Folder: error = {path, "", "a scene file (this is a folder)"}; break;
        case FileText::Missing:
        case FileText::Failed: error = {path, "", std::string("a readable file (") + std::strerror(number) + ")"}; break;
        default: error = {path, "", "a scene file (" + FileTextProblem(result, number) + ")"}; break;
    }
    return nullptr;
}

bool CheckSceneFile(const Registry& registry, const std::string& path, FileError& error,
                    std::vector<std::string>* warnings) {
    // Must be declared before scene: locals are destroyed in reverse order, and the scene was
    // built with a reference to this engine.
    Engine scratch(registry);  // nothing of the check reaches a running engine
    auto scene = LoadSceneFile(scratch, path, -1, error);
    // warnings is written only for a scene that loaded. After a failure it keeps what the caller
    // had in it, and error tells what went wrong.
    if (scene && warnings) *warnings = FindEventCycles(*scene);
    return scene != nullptr;
}

bool CheckSceneDocument(const Registry& registry, const JsonDocument& doc, const std::string& path, FileError& error,
                        std::vector<std::string>* warnings) {
    Engine scratch(registry);
    std::vector<std::pair<Component*, const TypeInfo*>> made;
    // The component list is asked for only when there are warnings to find. It holds plain
    // pointers into the scene, so it has to be used while scene is alive.
    auto scene = BuildDocument(scratch, doc, path, -1, error, warnings ? &made : nullptr);
    if (scene && warnings) *warnings = FindEventCycles(made);
    return scene != nullptr;
}

}  // namespace aula
