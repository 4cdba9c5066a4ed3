#pragma once
// What timeline commands act on: objects by path, their components by registered type, the
// arguments of operations called by name, and where on the screen an object is pressed.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/reflect/Registry.h"
#include "player/Timeline.h"

namespace aula {

class Engine;
class Scene;

// A command that cannot act (no such object, no such component); the runner adds file:line.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The object at this path in the current scene, active or not, or the one its scene file gave
// this "#id".
Object& FindObject(Engine& engine, const std::string& path);
// Whether an object path matches a pattern: names joined by "/" as in paths, where `*` stands
// for any run of characters inside one name (never a "/"), and everything else for itself.
bool PathMatches(std::string_view pattern, std::string_view path);
// The live objects of the current scene (active or not) whose paths match, in hierarchy order.
std::vector<Object*> FindObjectsMatching(Engine& engine, std::string_view pattern);

// The first live component of the object that is a `type` (or derives from it).
Component& FindComponent(Object& object, const TypeInfo& type);
// The first component of the object with an operation of this name.
Component& FindComponentWithOp(Object& object, const std::string& op);

// Why a literal cannot be the argument of an operation taking `kind`; empty when it can.
// A bare word is an object path for object and component arguments and a text for strings.
std::string ArgMismatch(const ArgLiteral& literal, ArgKind kind);
// The operation of this name the literal is the argument of, among those overloaded by argument
// (IncreaseScore() and IncreaseScore(int)): the one taking the kind it is written as (a whole
// number an int, else a number; a bare word an object, else a text), else one it fits. Null,
// with why filled ("T.Op takes no argument or a whole number, found abc"), when none is there.
const OpInfo* PickOperation(const TypeInfo& type, const std::string& name, const ArgLiteral& literal,
                            std::string& why);

// Calls the operation as a bound button would (the same persistent call, the same error
// handling: a failure inside it is one error line in the log). Throws CommandError when the
// literal does not fit the operation or names an object that is not there.
void CallOperation(Component& component, const OpInfo& op, const ArgLiteral& literal);
// The object's own SetActive, as event lists call it.
void CallSetActive(Object& object, const ArgLiteral& literal);

// Where the pointer goes to press this object: whatever the scene's event system can place (a UI
// element's rectangle centre, or what one of its raycasters reports, such as a collider seen
// through the main camera). Nothing when no system knows the object.
[[nodiscard]] std::optional<Vector2> ScreenPointOf(Scene& scene, const Object& object);

}  // namespace aula
