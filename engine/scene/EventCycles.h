#pragma once
// Cycles a scene's event lists can be seen to form: a list whose calls reach a component whose
// own lists lead back to it (a button whose click presses itself, two buttons pressing each
// other). At run time such a press is cut short (see kMaxEventDepth); `aula check` warns.
#include <string>
#include <utility>
#include <vector>

namespace aula {

class Component;
class Scene;
struct TypeInfo;

// One line per cycle found, in the scene's object order:
// "event lists lead back to themselves: Canvas/A#Button.onClick -> Canvas/B#Button.onClick -> Canvas/A#Button"
std::vector<std::string> FindEventCycles(const Scene& scene);
// The same over components in hierarchy order with their registered types, as a load made them
// (it knows them without reaching into each one).
std::vector<std::string> FindEventCycles(const std::vector<std::pair<Component*, const TypeInfo*>>& components);

}  // namespace aula
