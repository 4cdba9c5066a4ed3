/*
 * Converts between JSON and engine values: float arrays, references and the persistent calls of
 * events, along with schemas describing their shapes. Readers take a ReadContext that tracks the
 * path to the current value, so that a failure can name its place, and they fill local storage
 * before touching the caller's output. ReadPersistentCalls is the largest: for each call it
 * resolves the target, picks the operation through PickOverload, then checks and stores the
 * argument. The code after a Fail relies on Fail not returning.
 */
#include "engine/reflect/Codec.h"

#include <algorithm>

#include "engine/core/Event.h"

namespace aula {

// Builds a JSON Pointer from the steps. A key "a/b~c" followed by index 2 gives "/a~1b~0c/2"; the
// escapes keep a slash inside a key from looking like a separator. An empty path gives "/".
std::string ReadContext::Pointer() const {
    std::string p;
    for (const Step& t : path_) {
        p += '/';
        if (t.isIndex) {
            p += std::to_string(t.index);
            continue;
        }
        for (char c : t.key) {
            if (c == '~') p += "~0";
            else if (c == '/') p += "~1";
            else p += c;
        }
    }
    return p.empty() ? "/" : p;
}

// An object is written as its path, a component as the path, "#" and its type name; a null pointer
// becomes JSON null.
json RefToJson(const Object* o) { return o ? json(o->Path()) : json(); }
json RefToJson(const Component* c) {
    return c ? json(c->gameObject().Path() + "#" + c->TypeName()) : json();
}

// Both bounds are inclusive, so equal values of min and max describe an array of fixed length.
json NumberArraySchema(int min, int max) {
    return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", min}, {"maxItems", max}};
}

void ReadFloats(const JsonValue& j, float* out, int min, int max, ReadContext& c, const char* what) {
    constexpr int kMost = 4;  // a colour
    // The max > kMost test protects the local array below: a caller asking for more than four
    // floats fails whatever the input.
    if (!j.is_array() || j.size() < static_cast<size_t>(min) || j.size() > static_cast<size_t>(max) || max > kMost)
        c.Fail(what);
    // Check every element before writing any, so a bad value leaves the target as it was.
    float values[kMost];
    int n = 0;
    for (JsonValue e : j.elements()) {
        if (!e.is_number()) {
            // The index joins the path while the scope lives, so the failure points at the element
            // and not at the whole array.
            PathScope s(c, static_cast<size_t>(n));
            c.Fail("a number");
        }
        // Compared as a double before narrowing, since converting an out-of-range double to float
        // is undefined: 1e38 passes, 1e39 fails.
        if (std::fabs(e.get<double>()) > static_cast<double>(std::numeric_limits<float>::max())) {
            PathScope s(c, static_cast<size_t>(n));
            c.Fail("a number in range");
        }
        values[n++] = e.get<float>();
    }
    // Only the n values read are copied. With min 3 and max 4, an array of three leaves out[3] as
    // the caller set it.
    std::copy(values, values + n, out);
}

json ObjectRefSchema() {
    return {{"oneOf",
             json::array({json{{"type", "null"}},
                          json{{"type", "object"},
                               {"properties", {{"ref", {{"type", "string"}}}}},
                               {"required", json::array({"ref"})},
                               {"additionalProperties", false}}})}};
}

// The type name appears only in the description, so the schema does not enforce it. "component"
// may be left out; "ref" may not.
json ComponentRefSchema(const std::string& type) {
    return {{"oneOf", json::array({json{{"type", "null"}},
                                   json{{"type", "object"},
                                        {"description", "a " + type + " component"},
                                        {"properties", {{"ref", {{"type", "string"}}}, {"component", {{"type", "string"}}}}},
                                        {"required", json::array({"ref"})},
                                        {"additionalProperties", false}}})}};
}

json AssetRefSchema() {
    return {{"oneOf", json::array({json{{"type", "null"}},
                                   json{{"type", "object"},
                                        {"properties", {{"asset", {{"type", "string"}}}}},
                                        {"required", json::array({"asset"})},
                                        {"additionalProperties", false}}})}};
}

// The empty schema for "arg" accepts any value, because the right kind depends on the method;
// ReadPersistentCalls checks it once the operation is known.
json EventListSchema() {
    json call = {{"type", "object"},
                 {"properties",
                  {{"target", ComponentRefSchema("target")}, {"method", {{"type", "string"}}}, {"arg", json::object()}}},
                 {"required", json::array({"target", "method"})},
                 {"additionalProperties", false}};
    return {{"type", "array"}, {"items", call}};
}

namespace {
// Tells whether the value can be stored as the kind without overflow. Int bounds are compared as
// doubles, so 3000000000 is refused as an Int but accepted as a Float. None fits nothing, which is
// how an "arg" for a method without one gets rejected.
bool ArgFits(ArgKind kind, const JsonValue& j) {
    switch (kind) {
        case ArgKind::None: return false;
        case ArgKind::Int:
            return j.is_number_integer() && j.get<double>() >= std::numeric_limits<int>::min() &&
                   j.get<double>() <= std::numeric_limits<int>::max();
        case ArgKind::Float:
            return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
        case ArgKind::Bool: return j.is_boolean();
        case ArgKind::String: return j.is_string();
        case ArgKind::Object:
        case ArgKind::Component: return j.is_object() || j.is_null();
    }
    return false;
}
// The overload a scene file's call means: one taking the "arg" as it is written (a whole number
// an int, a boolean a bool...), else one the "arg" fits; without an "arg", the one taking none.
// Else the first of the name, which then says what it takes.
const OpInfo* PickOverload(const TypeInfo& type, const std::string& method, const JsonValue* arg) {
    std::vector<const OpInfo*> ops = type.FindOps(method);
    if (ops.empty()) return nullptr;
    auto writtenAs = [&](ArgKind k) {
        if (!arg) return k == ArgKind::None;
        switch (k) {
            case ArgKind::Int: return arg->is_number_integer();
            case ArgKind::Float: return arg->is_number_float();
            case ArgKind::Bool: return arg->is_boolean();
            case ArgKind::String: return arg->is_string();
            case ArgKind::Object:
            case ArgKind::Component: return arg->is_object() || arg->is_null();
            case ArgKind::None: return false;
        }
        return false;
    };
    // With Float and Int overloads, 5 picks Int and 5.5 picks Float, whatever their order.
    // 3000000000 is written as an Int but does not fit one, so the second loop gives it to Float.
    for (const OpInfo* op : ops)
        if (writtenAs(op->arg) && (!arg || ArgFits(op->arg, *arg))) return op;
    if (arg)
        for (const OpInfo* op : ops)
            if (ArgFits(op->arg, *arg)) return op;
    // Nothing matched, so the caller fails with this overload's kind in its message, unless the
    // "arg" is absent and the event supplies one.
    return ops.front();
}

const char* ArgKindText(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "a whole number argument";
        case ArgKind::Float: return "a number argument";
        case ArgKind::Bool: return "true or false as argument";
        case ArgKind::String: return "a string argument";
        case ArgKind::Object: return "an object reference argument";
        case ArgKind::Component: return "a component reference argument";
    }
    return "";
}
}  // namespace

// Calls are gathered in a local vector and moved to out at the end, so a failure midway leaves out
// unchanged. eventHasArg says that the event passes an argument itself, which lets a call omit its
// own.
void ReadPersistentCalls(const JsonValue& j, std::vector<PersistentCall>& out, ReadContext& c, bool eventHasArg) {
    if (!j.is_array()) c.Fail("an array of calls {\"target\", \"method\", \"arg\"}");
    std::vector<PersistentCall> calls;
    for (JsonValue e : j.elements()) {
        // One call is pushed per element, so calls.size() is the index of the element being read.
        PathScope s(c, calls.size());
        // Its members in one pass; a missing one is reported before a key that does not belong.
        JsonValue target, method, arg;
        std::string_view other;
        bool hasOther = false;
        for (auto [k, v] : e.items()) {
            if (k == "target") target = v;
            else if (k == "method") method = v;
            else if (k == "arg") arg = v;
            else if (!hasOther) other = k, hasOther = true;
        }
        if (!e.is_object() || !target || !method || !method.is_string())
            c.Fail("a call {\"target\": {\"ref\": ...}, \"method\": \"Name\"}");
        if (hasOther) {
            PathScope s2(c, std::string(other));
            c.Fail("only \"target\", \"method\" and \"arg\"");
        }
        PersistentCall call;
        call.log = c.log();
        call.method = method.get<std::string>();
        const bool hasArg = static_cast<bool>(arg);
        {
            PathScope s2(c, "target");
            if (target.is_object() && target.contains("component")) {
                // Any component type is accepted here; whether it has the method is checked below,
                // against its own type. The object is filled in from the component, so call.object
                // is set in both branches.
                Component* comp = c.ResolveComponent(target, typeid(Component));
                call.component.Reset(comp);
                call.object.Reset(&comp->gameObject());
            } else {
                call.object.Reset(c.ResolveObject(target));
            }
        }
        ArgKind kind = ArgKind::None;
        {
            PathScope s3(c, "method");
            if (Component* comp = call.component.Get()) {
                const OpInfo* op =
                    comp->Type() ? PickOverload(*comp->Type(), call.method, hasArg ? &arg : nullptr) : nullptr;
                if (!op) c.Fail("an operation of " + comp->TypeName() + " (it has no '" + call.method + "')");
                kind = op->arg;
            } else if (call.method == "SetActive") {
                kind = ArgKind::Bool;
            } else {
                c.Fail("SetActive, or a \"component\" in the target to call '" + call.method + "' on");
            }
        }
        if (hasArg) {
            PathScope s4(c, "arg");
            const JsonValue& a = arg;
            if (!ArgFits(kind, a)) c.Fail(std::string(ArgKindText(kind)) + " for " + call.method);
            switch (kind) {
                case ArgKind::Int: call.arg = a.get<int>(); break;
                case ArgKind::Float: call.arg = a.get<float>(); break;
                case ArgKind::Bool: call.arg = a.get<bool>(); break;
                case ArgKind::String: call.arg = a.get<std::string>(); break;
                case ArgKind::Object:
                case ArgKind::Component:
                    // Set for null as well, so a null reference still counts as an argument and is
                    // written back as null. Both kinds are resolved to an object.
                    call.hasObjectArg = true;
                    if (!a.is_null()) call.objectArg.Reset(c.ResolveObject(a));
                    break;
                case ArgKind::None: break;
            }
        } else if (kind != ArgKind::None && !eventHasArg) {
            c.Fail(std::string("an \"arg\": ") + call.method + " takes " + ArgKindText(kind));
        }
        calls.push_back(std::move(call));
    }
    out = std::move(calls);
}

// The component is preferred as target, with the object used when there is none. "arg" is left out
// when the call holds no argument.
json WritePersistentCalls(const std::vector<PersistentCall>& calls) {
    json a = json::array();
    for (auto& c : calls) {
        json e = {{"target", c.component ? RefToJson(c.component.Get()) : RefToJson(c.object.Get())},
                  {"method", c.method}};
        std::visit(
            [&](auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Other alternatives of the variant write nothing, so a call without a stored
                // value gets no "arg" here.
                if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, bool> ||
                              std::is_same_v<V, std::string>)
                    e["arg"] = v;
            },
            c.arg.value);
        if (c.hasObjectArg) e["arg"] = RefToJson(c.objectArg.Get());
        a.push_back(e);
    }
    return a;
}

}  // namespace aula
