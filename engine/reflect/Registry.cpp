/*
 * Collects descriptions of component types, asset kinds and enums, and answers lookups on them by
 * name or C++ type. Registration functions gather in a table first; the first call of Builtin runs
 * them, copies inherited members into derived types and sorts the types. Field, operation, enum
 * and asset kind lookups return pointers into vectors, so these hold only while nothing is added
 * to those vectors.
 */
#include "engine/reflect/Registry.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace aula {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

std::vector<const OpInfo*> TypeInfo::FindOps(std::string_view n) const {
    std::vector<const OpInfo*> found;
    for (auto& o : ops)
        if (o.name == n) found.push_back(&o);
    return found;
}

// The table follows the order of the variant's alternatives, since the index picks the entry. The
// assertion compares only the number of entries, so a reordered variant needs the same reordering
// here.
ArgKind KindOfArg(const Arg& arg) {
    constexpr ArgKind kinds[] = {ArgKind::None,   ArgKind::Int,    ArgKind::Float,    ArgKind::Bool,
                                 ArgKind::String, ArgKind::Object, ArgKind::Component};
    static_assert(std::variant_size_v<decltype(arg.value)> == std::size(kinds), "one kind per alternative");
    return kinds[arg.value.index()];
}

bool ArgConverts(const Arg& arg, ArgKind kind) {
    const ArgKind given = KindOfArg(arg);
    if (given == kind) return true;
    switch (kind) {
        case ArgKind::Float: return given == ArgKind::Int;
        case ArgKind::Int: {
            const float* f = std::get_if<float>(&arg.value);
            return f && *f == static_cast<float>(static_cast<int>(*f));
        }
        case ArgKind::Object: return given == ArgKind::Component;
        case ArgKind::Component: return given == ArgKind::Object;
        default: return false;
    }
}

// An exact kind returns at once, wherever it stands in the list; the two fallbacks count only
// after the whole list is searched. With forms taking None, Int and String, 2.0 finds the Int form
// by conversion, while 2.5 falls back to None, the first.
const OpInfo* TypeInfo::FindOp(std::string_view n, const Arg& arg) const {
    const OpInfo* first = nullptr;
    const OpInfo* converts = nullptr;
    const ArgKind given = KindOfArg(arg);
    for (auto& o : ops) {
        if (o.name != n) continue;
        if (o.arg == given) return &o;
        if (!first) first = &o;
        if (!converts && ArgConverts(arg, o.arg)) converts = &o;
    }
    return converts ? converts : first;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const AssetFieldInfo* AssetKindInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const AssetKindInfo* Registry::FindAssetKind(std::string_view kind) const {
    for (auto& k : assetKinds_)
        if (k.kind == kind) return &k;
    return nullptr;
}

const EnumInfo* Registry::FindEnum(std::string_view name) const {
    for (auto& e : enums_)
        if (e.name == name) return &e;
    return nullptr;
}

void Registry::Add(std::unique_ptr<TypeInfo> type) {
    if (Find(type->name)) {
        std::fprintf(stderr, "aula: type %s is registered twice; the first one is kept\n", type->name.c_str());
        return;
    }
    // The key is a view into the name held by the heap-allocated TypeInfo, so it survives the move
    // of the pointer into types_, but the name must not change afterwards.
    byName_.emplace(type->name, type.get());
    byType_.try_emplace(type->type, type.get());
    types_.push_back(std::move(type));
}

void Registry::Link() {
    // Bases first: repeat until nothing changes (chains are short).
    std::vector<const TypeInfo*> linked;
    auto isLinked = [&](const TypeInfo* t) { return std::find(linked.begin(), linked.end(), t) != linked.end(); };
    bool progress = true;
    while (progress) {
        progress = false;
        for (auto& t : types_) {
            if (isLinked(t.get())) continue;
            const TypeInfo* base = t->base == typeid(void) ? nullptr : Find(t->base);
            // A base still waiting for its own base is left for a later pass, so that what is
            // copied from it already includes everything it inherits.
            if (base && !isLinked(base)) continue;
            if (base) {
                std::vector<FieldInfo> fields = base->fields;
                // Where both have a field of one name the base's entry stays; for operations
                // below, the type's own name wins.
                for (auto& f : t->fields)
                    if (!base->FindField(f.name)) fields.push_back(f);
                t->fields = std::move(fields);
                // Every form of a base operation the type does not name itself (a name of its own
                // hides the base's forms of it; copied forms must not hide their siblings).
                const size_t own = t->ops.size();
                auto named = [&](const std::string& n) {
                    for (size_t i = 0; i < own; ++i)
                        if (t->ops[i].name == n) return true;
                    return false;
                };
                for (auto& o : base->ops)
                    if (!named(o.name)) t->ops.push_back(o);
            }
            linked.push_back(t.get());
            progress = true;
        }
    }
}

namespace {
// A static inside a function is built on the first call, so static initialisers find the table
// ready in whatever order the source files are initialised.
std::vector<Registration>& Table() {
    static std::vector<Registration> table;
    return table;
}
}  // namespace

bool AddRegistration(Registration fn) {
    Table().push_back(fn);
    return true;
}

size_t RegistrationCount() { return Table().size(); }

const Registry& Registry::Builtin() {
    static const Registry registry = [] {
        Registry r;
        for (Registration fn : Table()) fn(r);
        r.Link();
        // The order of initialisers across source files is not fixed by the language; sorting
        // gives an order by name instead.
        std::sort(r.types_.begin(), r.types_.end(), [](auto& a, auto& b) { return a->name < b->name; });
        r.byType_.clear();  // the first of a C++ type is now the first by name
        for (auto& t : r.types_) r.byType_.try_emplace(t->type, t.get());
        return r;
    }();
    return registry;
}

}  // namespace aula
