/*
 * Resolves the words of a parsed command against the running scene and calls operations by name.
 * The finders throw CommandError when nothing matches, while PathMatches, ArgMismatch and
 * PickOperation leave the answer to their caller. Argument rules have two layers: Fits says what a
 * literal may become, and PreferredKinds says which overload wins when several fit. CallOperation
 * checks its argument before it builds the persistent call, so a literal that does not fit is
 * reported without the operation having run.
 */
#include "player/Targets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneRefs.h"
#include "engine/ui/EventSystem.h"

namespace aula {

namespace {

// Form used in error messages: a quoted string gets its quotes back, so it can be told from a bare
// word, and other kinds appear as typed.
std::string ShownLiteral(const ArgLiteral& a) {
    switch (a.kind) {
        case ArgLiteral::Kind::None: return "no argument";
        case ArgLiteral::Kind::String: return QuoteText(a.text);
        default: return a.text;
    }
}

// Guards the cast to int in ValueArg: 3.0 passes, while 3.5, 3e9 and NaN fail.
bool IsWhole(double d) {
    return std::floor(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
}

// The argument itself, for kinds that are not objects.
Arg ValueArg(const ArgLiteral& a, ArgKind kind) {
    switch (kind) {
        // A literal such as 3.0 has kind Number, so its value is in number and not in whole. The
        // cast is in range because CallOperation has run ArgMismatch first.
        case ArgKind::Int: return Arg(a.kind == ArgLiteral::Kind::Int ? a.whole : static_cast<int>(a.number));
        case ArgKind::Float: return Arg(static_cast<float>(a.number));
        case ArgKind::Bool: return Arg(a.flag);
        case ArgKind::String: return Arg(a.text);
        default: return Arg();
    }
}

}  // namespace

Object& FindObject(Engine& engine, const std::string& path) {
    Scene* scene = engine.scene();
    if (!scene) throw CommandError("no scene is loaded");
    Object* o = FindObjectByRef(*scene, path);
    if (!o) {
        // The "#" is dropped from the message: "#boton" gives: no object with id "boton" in scene
        // "Inicio".
        const char* what = path.starts_with('#') ? "no object with id " : "no object ";
        throw CommandError(what + QuoteText(path.substr(path.starts_with('#') ? 1 : 0)) + " in scene " +
                           QuoteText(scene->name()));
    }
    return *o;
}

bool PathMatches(std::string_view pattern, std::string_view path) {
    // Greedy matching with one step back to the last `*`, which may not take a "/".
    size_t p = 0, s = 0, star = std::string_view::npos, from = 0;
    while (s < path.size()) {
        // The star is tested before plain equality, so a "*" in the pattern is a wildcard even
        // where the path holds a "*" too. It first takes nothing; from marks where its run ends.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            from = s;
        } else if (p < pattern.size() && pattern[p] == path[s]) {
            ++p, ++s;
        } else if (star != std::string_view::npos && path[from] != '/') {
            p = star + 1;
            s = ++from;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Trailing stars were skipped because they may take nothing, so "Canvas*" matches "Canvas".
    // Other pattern characters left over mean the path was too short.
    return p == pattern.size();
}

std::vector<Object*> FindObjectsMatching(Engine& engine, std::string_view pattern) {
    Scene* scene = engine.scene();
    if (!scene) throw CommandError("no scene is loaded");
    // No match gives an empty list and not an error, so a count of 0 can be told from having no
    // scene.
    std::vector<Object*> found;
    for (Object* o : scene->AllObjects())
        if (PathMatches(pattern, o->Path())) found.push_back(o);
    return found;
}

Component& FindComponent(Object& object, const TypeInfo& type) {
    for (auto& c : object.components())
        if (!c->Destroyed() && type.isInstance && type.isInstance(*c)) return *c;
    throw CommandError(QuoteText(object.Path()) + " has no " + type.name + " component");
}

Component& FindComponentWithOp(Object& object, const std::string& op) {
    // Components without a registered type are passed over. When several offer the operation, the
    // order of components decides.
    for (auto& c : object.components())
        if (!c->Destroyed() && c->Type() && c->Type()->FindOp(op)) return *c;
    throw CommandError("no component of " + QuoteText(object.Path()) + " has an operation " + QuoteText(op));
}

namespace {

// States what is allowed, not what is preferred. A whole number fits a float and 3.0 fits an int,
// but true never becomes a number.
bool Fits(const ArgLiteral& a, ArgKind kind) {
    using K = ArgLiteral::Kind;
    switch (kind) {
        case ArgKind::None: return a.kind == K::None;
        case ArgKind::Int: return a.kind == K::Int || (a.kind == K::Number && IsWhole(a.number));
        case ArgKind::Float: return a.kind == K::Int || a.kind == K::Number;
        case ArgKind::Bool: return a.kind == K::Bool;
        // Even 12 or true fits a text, because the literal keeps the characters it was typed with.
        case ArgKind::String: return a.kind != K::None;
        case ArgKind::Object:
        case ArgKind::Component: return a.kind == K::Word || a.kind == K::String;
    }
    return false;
}

const char* Wanted(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "a whole number";
        case ArgKind::Float: return "a number";
        case ArgKind::Bool: return "true or false";
        case ArgKind::String: return "a text";
        case ArgKind::Object:
        case ArgKind::Component: return "an object path";
    }
    return "";
}

// The kinds a literal is best read as, first the one it is written as.
std::vector<ArgKind> PreferredKinds(const ArgLiteral& a) {
    using K = ArgLiteral::Kind;
    switch (a.kind) {
        case K::None: return {ArgKind::None};
        // The order matters between overloads: 5 goes to an int operation before a float one,
        // while 3.0 on the next line tries the float first.
        case K::Int: return {ArgKind::Int, ArgKind::Float};
        case K::Number: return {ArgKind::Float, ArgKind::Int};
        case K::Bool: return {ArgKind::Bool};
        case K::String: return {ArgKind::String, ArgKind::Object, ArgKind::Component};
        case K::Word: return {ArgKind::Object, ArgKind::Component, ArgKind::String};
    }
    return {};
}

}  // namespace

std::string ArgMismatch(const ArgLiteral& a, ArgKind kind) {
    if (Fits(a, kind)) return "";
    return std::string("takes ") + Wanted(kind) + ", found " + ShownLiteral(a);
}

const OpInfo* PickOperation(const TypeInfo& type, const std::string& name, const ArgLiteral& literal,
                            std::string& why) {
    std::vector<const OpInfo*> ops = type.FindOps(name);
    why.clear();
    if (ops.empty()) {
        why = type.name + " has no operation " + QuoteText(name);
        return nullptr;
    }
    // Kinds are the outer loop, so the literal's preference beats the order in which the overloads
    // were registered.
    for (ArgKind kind : PreferredKinds(literal))
        for (const OpInfo* op : ops)
            if (op->arg == kind && Fits(literal, kind)) return op;
    // Then any form the literal fits at all: a number written for an operation that takes a text
    // is that text, as before operations could be overloaded.
    for (const OpInfo* op : ops)
        if (Fits(literal, op->arg)) return op;
    // Wanted gives object and component the same words, so repeats are dropped. Three forms then
    // read "no argument, a whole number or a text".
    std::vector<std::string> wanted;
    for (const OpInfo* op : ops)
        if (std::find(wanted.begin(), wanted.end(), Wanted(op->arg)) == wanted.end()) wanted.push_back(Wanted(op->arg));
    std::string list;
    for (size_t i = 0; i < wanted.size(); ++i) list += (i == 0 ? "" : i + 1 == wanted.size() ? " or " : ", ") + wanted[i];
    why = type.name + "." + name + " takes " + list + ", found " + ShownLiteral(literal);
    return nullptr;
}

void CallOperation(Component& component, const OpInfo& op, const ArgLiteral& literal) {
    const std::string label = component.TypeName() + "." + op.name;
    if (std::string why = ArgMismatch(literal, op.arg); !why.empty()) throw CommandError(label + " " + why);
    PersistentCall call;
    call.object.Reset(&component.gameObject());
    call.component.Reset(&component);
    call.method = op.name;
    call.log = &component.engine().log();
    if (op.arg == ArgKind::Object || op.arg == ArgKind::Component) {
        Object& target = FindObject(component.engine(), literal.text);
        if (op.arg == ArgKind::Component && op.argType) {
            // An argument type the registry does not know is not checked here.
            const TypeInfo* wanted = component.engine().registry().Find(std::type_index(*op.argType));
            if (wanted) FindComponent(target, *wanted);  // throws when the object has none
        }
        call.hasObjectArg = true;
        // The object is passed even when the operation takes a component; the search above only
        // proves that it has one.
        call.objectArg.Reset(&target);
    } else {
        call.arg = ValueArg(literal, op.arg);
    }
    InvokePersistent(call, Arg());
}

// SetActive belongs to the object and not to a component, so it has no OpInfo and its argument is
// checked here against Bool directly.
void CallSetActive(Object& object, const ArgLiteral& literal) {
    if (std::string why = ArgMismatch(literal, ArgKind::Bool); !why.empty())
        throw CommandError("SetActive " + why);
    object.SetActive(literal.flag);
}

std::optional<Vector2> ScreenPointOf(Scene& scene, const Object& object) {
    Vector2 point;
    // The point is used only when TryScreenPointOf succeeds. A scene without an event system gives
    // nothing, the same as an object that cannot be placed.
    if (EventSystem* events = scene.FindSystem<EventSystem>(); events && events->TryScreenPointOf(object, point))
        return point;
    return std::nullopt;
}

}  // namespace aula
