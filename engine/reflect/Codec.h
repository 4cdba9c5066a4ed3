#pragma once
// Field codecs and the type builder. Included by the source files that register types.
//
//   AULA_TYPE(ControlNavegacion) {
//       type.Field("_controlAudio", &ControlNavegacion::_controlAudio)
//           .Op("Forward", &ControlNavegacion::Forward);
//   }
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/reflect/FieldCopy.h"
#include "engine/reflect/JsonValue.h"
#include "engine/reflect/Registry.h"

namespace aula {

using json = nlohmann::json;

// Thrown for a bad value in a scene file or timeline: the JSON pointer and what was expected.
class LoadError : public std::runtime_error {
public:
    LoadError(std::string pointer, std::string expected)
        : std::runtime_error(pointer + ": expected " + expected),
          pointer(std::move(pointer)),
          expected(std::move(expected)) {}
    std::string pointer;
    std::string expected;
};

// Where field values find the objects, components and assets they refer to.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual Object* ResolveObject(const JsonValue& ref) = 0;
    virtual Component* ResolveComponent(const JsonValue& ref, const std::type_info& type) = 0;
    virtual std::shared_ptr<Asset> ResolveAsset(const JsonValue& ref) = 0;
    // The asset named by ref that fits a field of one asset type (names may repeat across kinds);
    // by default the first asset of that name.
    virtual std::shared_ptr<Asset> ResolveAssetOf(const JsonValue& ref, bool (*fits)(const Asset&)) {
        return ResolveAsset(ref);
    }
    virtual const Registry& registry() const = 0;
    // Where calls read from this context report failures later.
    virtual Log* log() const { return nullptr; }
    // The JSON pointer of the value being read.
    std::string Pointer() const;
    [[noreturn]] void Fail(const std::string& expected) const { throw LoadError(Pointer(), expected); }
    // One step of the pointer: a key (its text must outlive the step) or an array index.
    void Push(std::string_view key) { path_.push_back({key, 0, false}); }
    void Push(size_t index) { path_.push_back({{}, index, true}); }
    void Pop() { path_.pop_back(); }

private:
    struct Step {
        std::string_view key;
        size_t index;
        bool isIndex;
    };
    std::vector<Step> path_;  // the pointer is written out only when it is asked for (an error)
};

// One step into the value being read, for as long as the scope lasts. A key given as a view (a
// literal, a field's name, a key of the document) must outlive the scope; one given as a
// temporary string is kept by the scope.
struct PathScope {
    PathScope(ReadContext& c, std::string_view key) : ctx(c) { ctx.Push(key); }
    PathScope(ReadContext& c, const char* key) : ctx(c) { ctx.Push(std::string_view(key)); }
    PathScope(ReadContext& c, std::string&& key) : ctx(c), owned(std::move(key)) { ctx.Push(std::string_view(owned)); }
    PathScope(ReadContext& c, size_t index) : ctx(c) { ctx.Push(index); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;
    ~PathScope() { ctx.Pop(); }
    ReadContext& ctx;
    std::string owned;
};

// Enumerations used in fields: AULA_ENUM(TipoLayout, {{"Ninguna", TipoLayout::Ninguna}, ...}) names
// the values, AULA_REGISTER_ENUM(TipoLayout) puts them in the schema
template <class E>
struct EnumNames;  // static const char* name; static std::vector<std::pair<const char*, E>> values();

template <class T, class = void>
struct Codec;

// Readable text of a reference for state dumps: the object path.
json RefToJson(const Object* o);
json RefToJson(const Component* c);

template <>
struct Codec<bool> {
    static void Read(const JsonValue& j, bool& v, ReadContext& c) {
        if (!j.is_boolean()) c.Fail("true or false");
        v = j.get<bool>();
    }
    static json Write(bool v) { return v; }
    static json Schema() { return {{"type", "boolean"}}; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const JsonValue& j, T& v, ReadContext& c) {
        if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(
                                          std::numeric_limits<long long>::max()))
            c.Fail("a whole number in range");
        if (j.is_number_integer() || j.is_number_unsigned()) {
            auto x = j.get<long long>();
            if (x < static_cast<long long>(std::numeric_limits<T>::min()) ||
                x > static_cast<long long>(std::numeric_limits<T>::max()))
                c.Fail("a whole number in range");
            v = static_cast<T>(x);
            return;
        }
        if (j.is_number_float()) {
            // In range before converting: converting a double out of T's range is undefined.
            const double d = j.get<double>();
            const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);  // T's maximum + 1
            const double lower = std::numeric_limits<T>::is_signed ? -upper : 0.0;
            if (d >= lower && d < upper && d == std::trunc(d)) {
                v = static_cast<T>(d);
                return;
            }
        }
        c.Fail("a whole number");
    }
    static json Write(T v) { return v; }
    static json Schema() { return {{"type", "integer"}}; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const JsonValue& j, T& v, ReadContext& c) {
        if (!j.is_number()) c.Fail("a number");
        const double d = j.get<double>();
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) c.Fail("a number in range");
        v = static_cast<T>(d);
    }
    static json Write(T v) { return v; }
    static json Schema() { return {{"type", "number"}}; }
};

template <>
struct Codec<std::string> {
    static void Read(const JsonValue& j, std::string& v, ReadContext& c) {
        if (!j.is_string()) c.Fail("a string");
        v = j.get<std::string>();
    }
    static json Write(const std::string& v) { return v; }
    static json Schema() { return {{"type", "string"}}; }
};

json NumberArraySchema(int min, int max);
void ReadFloats(const JsonValue& j, float* out, int min, int max, ReadContext& c, const char* what);

template <>
struct Codec<Vector2> {
    static void Read(const JsonValue& j, Vector2& v, ReadContext& c) { ReadFloats(j, &v.x, 2, 2, c, "[x, y]"); }
    static json Write(Vector2 v) { return json::array({v.x, v.y}); }
    static json Schema() { return NumberArraySchema(2, 2); }
};
template <>
struct Codec<Vector3> {
    static void Read(const JsonValue& j, Vector3& v, ReadContext& c) {
        ReadFloats(j, &v.x, 3, 3, c, "[x, y, z]");
    }
    static json Write(Vector3 v) { return json::array({v.x, v.y, v.z}); }
    static json Schema() { return NumberArraySchema(3, 3); }
};
template <>
struct Codec<Quaternion> {  // written as Euler angles in degrees
    static void Read(const JsonValue& j, Quaternion& q, ReadContext& c) {
        Vector3 e;
        ReadFloats(j, &e.x, 3, 3, c, "Euler angles [x, y, z] in degrees");
        q = Quaternion::Euler(e);
    }
    static json Write(Quaternion q) { return Codec<Vector3>::Write(q.EulerAngles()); }
    static json Schema() { return NumberArraySchema(3, 3); }
};
template <>
struct Codec<Color> {  // unit RGBA; alpha optional
    static void Read(const JsonValue& j, Color& v, ReadContext& c) {
        Color t;  // alpha 1 unless given; v changes only when the whole value fits
        ReadFloats(j, &t.r, 3, 4, c, "a colour [r, g, b] or [r, g, b, a] in 0..1");
        v = t;
    }
    static json Write(Color v) { return json::array({v.r, v.g, v.b, v.a}); }
    static json Schema() { return NumberArraySchema(3, 4); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const JsonValue& j, E& v, ReadContext& c) {
        for (auto& [n, e] : EnumNames<E>::values()) {
            if ((j.is_string() && j.str() == n) ||
                (j.is_number_integer() && j.get<long long>() == static_cast<long long>(e))) {
                v = e;
                return;
            }
        }
        std::string names;
        for (auto& [n, e] : EnumNames<E>::values()) names += (names.empty() ? "" : ", ") + std::string(n);
        c.Fail(std::string("one of ") + names);
    }
    static json Write(E v) {
        for (auto& [n, e] : EnumNames<E>::values())
            if (e == v) return n;
        return static_cast<int>(v);
    }
    static json Schema() {
        json names = json::array();
        for (auto& [n, e] : EnumNames<E>::values()) names.push_back(n), names.push_back(static_cast<int>(e));
        return {{"enum", names}};
    }
};

json ObjectRefSchema();
json ComponentRefSchema(const std::string& type);
json AssetRefSchema();

template <>
struct Codec<Ref<Object>> {
    static void Read(const JsonValue& j, Ref<Object>& v, ReadContext& c) {
        v.Reset(j.is_null() ? nullptr : c.ResolveObject(j));
    }
    static json Write(const Ref<Object>& v) { return RefToJson(v.Get()); }
    static json Schema() { return ObjectRefSchema(); }
};

template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const JsonValue& j, Ref<T>& v, ReadContext& c) {
        v.Reset(j.is_null() ? nullptr : static_cast<T*>(c.ResolveComponent(j, typeid(T))));
    }
    static json Write(const Ref<T>& v) { return RefToJson(v.Get()); }
    static json Schema() { return ComponentRefSchema(ShortTypeName(typeid(T))); }
};

template <class T>
struct Codec<AssetRef<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const JsonValue& j, AssetRef<T>& v, ReadContext& c) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        auto a = c.ResolveAssetOf(j, [](const Asset& x) {
            // Any asset will do for an asset field of no kind in particular.
            if constexpr (std::is_same_v<T, Asset>) return true;
            else return dynamic_cast<const T*>(&x) != nullptr;
        });
        if (!a) c.Fail("an asset that exists");
        auto t = std::dynamic_pointer_cast<T>(a);
        if (!t) c.Fail("an asset of kind " + ShortTypeName(typeid(T)) + " (\"" + a->name + "\" is another kind)");
        v = std::move(t);
    }
    static json Write(const AssetRef<T>& v) { return v ? json{{"asset", v->name}} : json(); }
    static json Schema() { return AssetRefSchema(); }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const JsonValue& j, std::vector<T>& v, ReadContext& c) {
        if (!j.is_array()) c.Fail("an array");
        std::vector<T> out;
        out.reserve(j.size());
        for (JsonValue e : j.elements()) {
            PathScope s(c, out.size());
            // Through a value of its own: std::vector<bool> has no element to bind a reference to.
            T x{};
            Codec<T>::Read(e, x, c);
            out.push_back(std::move(x));
        }
        v = std::move(out);
    }
    static json Write(const std::vector<T>& v) {
        json a = json::array();
        for (const auto& x : v) a.push_back(Codec<T>::Write(x));
        return a;
    }
    static json Schema() { return {{"type", "array"}, {"items", Codec<T>::Schema()}}; }
};

void ReadPersistentCalls(const JsonValue& j, std::vector<PersistentCall>& out, ReadContext& c, bool eventHasArg);
json WritePersistentCalls(const std::vector<PersistentCall>& calls);
json EventListSchema();

template <class... A>
struct Codec<EventList<A...>> {
    static void Read(const JsonValue& j, EventList<A...>& v, ReadContext& c) {
        ReadPersistentCalls(j, v.calls, c, sizeof...(A) > 0);
    }
    static json Write(const EventList<A...>& v) { return WritePersistentCalls(v.calls); }
    static json Schema() { return EventListSchema(); }
};

template <class T>
struct IsEventList : std::false_type {};
template <class... A>
struct IsEventList<EventList<A...>> : std::true_type {};

template <class A>
A ArgAs(const Arg& arg) {
    const auto& v = arg.value;
    if constexpr (std::is_same_v<A, int>) {
        if (auto* i = std::get_if<int>(&v)) return *i;
        if (auto* f = std::get_if<float>(&v); f && *f == static_cast<float>(static_cast<int>(*f)))
            return static_cast<int>(*f);
        throw std::invalid_argument("expects a whole number argument");
    } else if constexpr (std::is_floating_point_v<A>) {
        if (auto* f = std::get_if<float>(&v)) return static_cast<A>(*f);
        if (auto* i = std::get_if<int>(&v)) return static_cast<A>(*i);
        throw std::invalid_argument("expects a number argument");
    } else if constexpr (std::is_same_v<A, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
        throw std::invalid_argument("expects true or false as argument");
    } else if constexpr (std::is_same_v<A, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        throw std::invalid_argument("expects a string argument");
    } else if constexpr (std::is_same_v<A, Object*>) {
        if (auto* o = std::get_if<Object*>(&v)) return *o;
        if (auto* c = std::get_if<Component*>(&v)) return *c ? &(*c)->gameObject() : nullptr;
        throw std::invalid_argument("expects an object argument");
    } else {
        static_assert(std::is_pointer_v<A>, "operation arguments are int, float, bool, string or pointers");
        using T = std::remove_pointer_t<A>;
        if (auto* c = std::get_if<Component*>(&v)) return dynamic_cast<T*>(*c);
        if (auto* o = std::get_if<Object*>(&v)) return *o ? (*o)->template GetComponent<T>() : nullptr;
        throw std::invalid_argument("expects a component argument");
    }
}

template <class T>
struct ArgKindOf {
    static constexpr ArgKind value = std::is_same_v<T, int>           ? ArgKind::Int
                                     : std::is_floating_point_v<T>    ? ArgKind::Float
                                     : std::is_same_v<T, bool>        ? ArgKind::Bool
                                     : std::is_same_v<T, std::string> ? ArgKind::String
                                     : std::is_same_v<T, Object*>     ? ArgKind::Object
                                                                      : ArgKind::Component;
};

// What a member function pointer takes and gives: its class, result, argument (void for none),
// and whether it is const.
template <class F>
struct MemberFn;
template <class K, class R>
struct MemberFn<R (K::*)()> {
    using Class = K;
    using Result = R;
    using Argument = void;
};
template <class K, class R>
struct MemberFn<R (K::*)() const> {
    using Class = const K;
    using Result = R;
    using Argument = void;
};
template <class K, class R, class A>
struct MemberFn<R (K::*)(A)> {
    using Class = K;
    using Result = R;
    using Argument = std::remove_cvref_t<A>;
};
template <class K, class R, class A>
struct MemberFn<R (K::*)(A) const> {
    using Class = const K;
    using Result = R;
    using Argument = std::remove_cvref_t<A>;
};

// How fields of member type M read from and write to JSON, on an owner of type O that the
// registered values are handed as B (a component or an asset).
template <class O, class B, class K, class M>
auto MemberReader(M K::*member) {
    static_assert(std::is_base_of_v<K, O>);
    return [member](B& owner, const JsonValue& j, ReadContext& ctx) {
        Codec<std::remove_cv_t<M>>::Read(j, static_cast<O&>(owner).*member, ctx);
    };
}
template <class D>
std::function<json()> SchemaOf() {
    return [] { return Codec<D>::Schema(); };
}

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A field of the type (or of a base that is not registered itself).
    template <class K, class M>
    TypeBuilder& Field(const char* name, M K::*member) {
        FieldInfo f;
        f.name = name;
        f.read = MemberReader<C, Component>(member);
        f.write = [member](const Component& c) {
            return Codec<std::remove_cv_t<M>>::Write(static_cast<const C&>(c).*member);
        };
        f.schema = SchemaOf<std::remove_cv_t<M>>();
        f.copy = [member](const Component& from, Component& to, const CopyMap& map) {
            CopyValue(static_cast<const C&>(from).*member, static_cast<C&>(to).*member, map);
        };
        if constexpr (IsEventList<std::remove_cv_t<M>>::value)
            f.calls = [member](const Component& c) { return &(static_cast<const C&>(c).*member).calls; };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A field read and written through the type's own getter and setter (or its base's).
    template <class K, class V>
    TypeBuilder& Property(const char* name, V (K::*get)() const, void (K::*set)(V)) {
        static_assert(std::is_base_of_v<K, C>);
        using D = std::remove_cvref_t<V>;
        FieldInfo f;
        f.name = name;
        f.read = [set](Component& c, const JsonValue& j, ReadContext& ctx) {
            D v{};
            Codec<D>::Read(j, v, ctx);
            (static_cast<C&>(c).*set)(v);
        };
        f.write = [get](const Component& c) { return Codec<D>::Write((static_cast<const C&>(c).*get)()); };
        f.schema = SchemaOf<D>();
        f.copy = [get, set](const Component& from, Component& to, const CopyMap& map) {
            const D original = (static_cast<const C&>(from).*get)();
            D v{};
            CopyValue(original, v, map);
            (static_cast<C&>(to).*set)(v);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // An operation (or, returning Sequence, a sequence started on the component that owns it)
    // reachable by name, taking no argument or one; a member of the type or of a base.
    template <class F>
        requires std::is_member_function_pointer_v<F>
    TypeBuilder& Op(const char* name, F fn) {
        using Fn = MemberFn<F>;
        using Self = std::conditional_t<std::is_const_v<typename Fn::Class>, const C, C>;
        using A = typename Fn::Argument;
        static_assert(std::is_base_of_v<std::remove_const_t<typename Fn::Class>, C>);
        OpInfo op;
        op.name = name;
        auto call = [fn](Component& c, const Arg& a) -> typename Fn::Result {
            Self& self = static_cast<Self&>(c);
            if constexpr (std::is_void_v<A>) return (self.*fn)();
            else return (self.*fn)(ArgAs<A>(a));
        };
        if constexpr (!std::is_void_v<A>) {
            op.arg = ArgKindOf<A>::value;
            if constexpr (std::is_pointer_v<A>) op.argType = &typeid(std::remove_pointer_t<A>);
        }
        if constexpr (std::is_same_v<typename Fn::Result, Sequence>) {
            op.sequence = true;
            op.start = call;
        } else {
            op.invoke = [call](Component& c, const Arg& a) { call(c, a); };
        }
        info_.ops.push_back(std::move(op));
        return *this;
    }
    // Its behaviours take their frame hooks before those of types with a higher key (default 0).
    TypeBuilder& ExecutionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }
    // The field just added holds at most n items (of what): more is an error at its pointer.
    TypeBuilder& MaxItems(size_t n, const char* what) {
        FieldInfo& f = info_.fields.back();
        f.read = [read = f.read, n, what](Component& c, const JsonValue& j, ReadContext& ctx) {
            if (j.is_array() && j.size() > n)
                ctx.Fail("at most " + std::to_string(n) + " " + what + " (there are " + std::to_string(j.size()) + ")");
            read(c, j, ctx);
        };
        f.schema = [schema = f.schema, n] {
            json s = schema();
            s["maxItems"] = n;
            return s;
        };
        return *this;
    }
    // The type also has every field and operation of the registered base B.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, C>);
        info_.base = typeid(B);
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class C>
void RegisterType(Registry& reg, const char* name, void (*reflect)(TypeBuilder<C>&)) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(C);
    info->behaviour = std::is_base_of_v<Behaviour, C>;
    info->hooks = HookMaskOf<C>();
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>) {
        info->create = [] { return std::unique_ptr<Component>(new C()); };
        info->createIn = [](BlockPool& pool) -> Component* { return new (pool) C(); };
    }
    info->isInstance = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
    TypeBuilder<C> b(*info);
    reflect(b);
    reg.Add(std::move(info));
}

// Fields of an asset kind, read from its entry under "assets" in a scene file.
template <class A>
class AssetBuilder {
public:
    explicit AssetBuilder(AssetKindInfo& info) : info_(info) {}
    template <class M>
    AssetBuilder& Field(const char* name, M A::*member) {
        AssetFieldInfo f;
        f.name = name;
        f.read = MemberReader<A, Asset>(member);
        f.schema = SchemaOf<std::remove_cv_t<M>>();
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A field read through the asset's own setter, for values that build other members (a mesh's
    // primitive). A setter refuses a value by throwing std::invalid_argument with what it expects.
    template <class V>
    AssetBuilder& Property(const char* name, void (A::*set)(V)) {
        using D = std::remove_cvref_t<V>;
        AssetFieldInfo f;
        f.name = name;
        f.read = [set](Asset& a, const JsonValue& j, ReadContext& ctx) {
            D v{};
            Codec<D>::Read(j, v, ctx);
            try {
                (static_cast<A&>(a).*set)(std::move(v));
            } catch (const std::invalid_argument& e) {
                ctx.Fail(e.what());
            }
        };
        f.schema = SchemaOf<D>();
        info_.fields.push_back(std::move(f));
        return *this;
    }

private:
    AssetKindInfo& info_;
};

template <class A>
void RegisterAssetKind(Registry& reg, const char* kind, void (*reflect)(AssetBuilder<A>&)) {
    AssetKindInfo info;
    info.kind = kind;
    info.type = typeid(A);
    info.create = [] { return std::shared_ptr<Asset>(std::make_shared<A>()); };
    AssetBuilder<A> b(info);
    reflect(b);
    reg.AddAssetKind(std::move(info));
}

template <class E>
void RegisterEnum(Registry& reg) {
    EnumInfo e;
    e.name = EnumNames<E>::name;
    for (auto& [n, v] : EnumNames<E>::values()) e.values.emplace_back(n, static_cast<int>(v));
    reg.AddEnum(std::move(e));
}

#define AULA_CAT2(a, b) a##b
#define AULA_CAT(a, b) AULA_CAT2(a, b)

// Registers type T under the name NAME; the block that follows receives `type`.
#define AULA_TYPE_NAMED(NAME, ...)                                                               \
    static void AULA_CAT(aulaReflect_, __LINE__)(::aula::TypeBuilder<__VA_ARGS__> & type);       \
    static const bool AULA_CAT(aulaRegistered_, __LINE__) = ::aula::AddRegistration(            \
        [](::aula::Registry& r) { ::aula::RegisterType<__VA_ARGS__>(r, NAME, &AULA_CAT(aulaReflect_, __LINE__)); }); \
    static void AULA_CAT(aulaReflect_, __LINE__)(::aula::TypeBuilder<__VA_ARGS__> & type)
#define AULA_TYPE(T) AULA_TYPE_NAMED(#T, T)

// Registers asset type A under the scene-file key KIND ("clips"); the block receives `asset`.
#define AULA_ASSET(KIND, ...)                                                                    \
    static void AULA_CAT(aulaAsset_, __LINE__)(::aula::AssetBuilder<__VA_ARGS__> & asset);       \
    static const bool AULA_CAT(aulaAssetRegistered_, __LINE__) = ::aula::AddRegistration(       \
        [](::aula::Registry& r) { ::aula::RegisterAssetKind<__VA_ARGS__>(r, KIND, &AULA_CAT(aulaAsset_, __LINE__)); }); \
    static void AULA_CAT(aulaAsset_, __LINE__)(::aula::AssetBuilder<__VA_ARGS__> & asset)

// Names the values of an enumeration for scene files and registers it for the schema.
#define AULA_ENUM(E, ...)                                                                     \
    template <>                                                                               \
    struct aula::EnumNames<E> {                                                               \
        static constexpr const char* name = #E;                                               \
        static std::vector<std::pair<const char*, E>> values() { return __VA_ARGS__; }        \
    };
#define AULA_REGISTER_ENUM(E)                                                                 \
    static const bool AULA_CAT(aulaEnum_, __LINE__) =                                         \
        ::aula::AddRegistration([](::aula::Registry& r) { ::aula::RegisterEnum<E>(r); });

}  // namespace aula
