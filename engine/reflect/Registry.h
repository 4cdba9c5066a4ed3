#pragma once
// The reflection registry: every component type's name, fields (for scene files and state dumps),
// and the operations and sequences that buttons, event lists, scheduled calls and timelines reach
// by name. One registry, one way to register (AULA_TYPE in the type's source file).
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Fwd.h"
#include "engine/core/Sequence.h"

namespace aula {

class ReadContext;
class JsonValue;
struct PersistentCall;

class CopyMap;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const JsonValue&, ReadContext&)> read;
    std::function<nlohmann::json(const Component&)> write;
    // From a component to its copy (Instantiate), refs into the copy retargeted through the map.
    std::function<void(const Component&, Component&, const CopyMap&)> copy;
    std::function<nlohmann::json()> schema;
    // For an event list field: its calls, as they are (null for any other field).
    std::function<const std::vector<PersistentCall>*(const Component&)> calls;
};

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    const std::type_info* argType = nullptr;  // for component arguments
    bool sequence = false;
    std::function<void(Component&, const Arg&)> invoke;        // operations
    std::function<Sequence(Component&, const Arg&)> start;     // sequences
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index base = typeid(void);  // a registered base whose fields and operations it has
    bool behaviour = false;
    uint32_t hooks = 0;
    // Where its behaviours' frame hooks (and first-update hooks) come among the scene's: lower
    // first, ties in creation order. Not inherited.
    int executionOrder = 0;
    std::function<std::unique_ptr<Component>()> create;
    // The same, made in a scene's block pool (for the scene's own objects).
    Component* (*createIn)(BlockPool&) = nullptr;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* FindField(std::string_view n) const;
    // The first operation of this name.
    const OpInfo* FindOp(std::string_view n) const;
    // Operations overloaded by argument (IncreaseScore() and IncreaseScore(int)): the one of this
    // name taking the argument's own kind, else one the argument converts to (a whole number to a
    // number, an object to a component of it), else the first of the name (which then reports
    // the mismatch as it runs).
    const OpInfo* FindOp(std::string_view n, const Arg& arg) const;
    // Every operation of this name, in the order registered.
    std::vector<const OpInfo*> FindOps(std::string_view n) const;
};

// The kind of argument a value is (None for no value).
ArgKind KindOfArg(const Arg& arg);
// Whether an operation taking `kind` accepts the argument: one of that kind, or one that converts.
bool ArgConverts(const Arg& arg, ArgKind kind);

class Asset;

// An asset kind of scene files ("clips", "sprites"): how to make one and read its fields.
struct AssetFieldInfo {
    std::string name;
    std::function<void(Asset&, const JsonValue&, ReadContext&)> read;
    std::function<nlohmann::json()> schema;
};

struct AssetKindInfo {
    std::string kind;  // the key under "assets"
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Asset>()> create;
    std::vector<AssetFieldInfo> fields;
    const AssetFieldInfo* FindField(std::string_view n) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
};

class Registry {
public:
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const std::vector<std::unique_ptr<TypeInfo>>& Types() const { return types_; }
    const std::vector<EnumInfo>& Enums() const { return enums_; }
    const EnumInfo* FindEnum(std::string_view name) const;

    void Add(std::unique_ptr<TypeInfo> type);
    void AddEnum(EnumInfo e) { enums_.push_back(std::move(e)); }
    void AddAssetKind(AssetKindInfo k) { assetKinds_.push_back(std::move(k)); }
    const std::vector<AssetKindInfo>& AssetKinds() const { return assetKinds_; }
    const AssetKindInfo* FindAssetKind(std::string_view kind) const;
    // Copies inherited fields and operations from registered bases.
    void Link();

    // Every type registered anywhere in the program, built on first use.
    static const Registry& Builtin();

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    // The same types by name and by C++ type (the first registered of a type), for loads that look
    // one up for every component.
    std::unordered_map<std::string_view, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
    std::vector<EnumInfo> enums_;
    std::vector<AssetKindInfo> assetKinds_;
};

using Registration = void (*)(Registry&);
// Adds a registration function to the program's table; returns true (for static initialisers).
bool AddRegistration(Registration fn);
// How many registrations the program's static initialisers added: a link that dropped a source
// file's initialiser shows here (the tests compare it with the registrations in the sources).
size_t RegistrationCount();

// Converts an argument for an operation taking A; throws std::invalid_argument when it cannot.
template <class A>
A ArgAs(const Arg& arg);

}  // namespace aula
