#pragma once
// What timeline commands act on: objects by path, their components by registered type, the
// arguments of operations called by name, and where on the screen an object is pressed.
#include <optional>
#include <stdexcept>
#include <string>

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

// The object at this path in the current scene, active or not.
Object& FindObject(Engine& engine, const std::string& path);
// The first live component of the object that is a `type` (or derives from it).
Component& FindComponent(Object& object, const TypeInfo& type);
// The first component of the object with an operation of this name.
Component& FindComponentWithOp(Object& object, const std::string& op);

// Why a literal cannot be the argument of an operation taking `kind`; empty when it can.
// A bare word is an object path for object and component arguments and a text for strings.
std::string ArgMismatch(const ArgLiteral& literal, ArgKind kind);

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
