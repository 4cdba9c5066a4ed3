#include "engine/scene/EventCycles.h"

#include <functional>
#include <map>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

namespace aula {

namespace {

// A component with event lists: where each list's calls go ("Canvas/B#Button"), by list name.
struct Node {
    std::vector<std::pair<std::string, std::string>> edges;  // (list name, target component)
};

}  // namespace

std::vector<std::string> FindEventCycles(const Scene& scene) {
    std::map<std::string, Node> nodes;
    std::vector<std::string> order;
    std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> listsOf;  // a type's event lists
    for (Object* o : scene.AllObjects())
        for (const auto& c : o->components()) {
            const TypeInfo* type = c->Type();
            if (!type) continue;
            auto [lists, added] = listsOf.try_emplace(type);
            if (added)
                for (const FieldInfo& f : type->fields)
                    if (f.calls) lists->second.push_back(&f);  // only event lists have calls
            if (lists->second.empty()) continue;
            Node node;
            for (const FieldInfo* list : lists->second) {
                const FieldInfo& f = *list;
                // Each call's target as a state dump writes it: "Path#Type" for a component.
                for (const PersistentCall& call : *f.calls(*c)) {
                    std::string target;
                    if (call.component) {
                        const Component* to = call.component.Get();
                        if (!to) continue;
                        target = to->gameObject().Path() + "#" + to->TypeName();
                    } else {
                        const Object* to = call.object.Get();
                        if (!to) continue;
                        target = to->Path();
                    }
                    if (target.find('#') != std::string::npos) node.edges.push_back({f.name, std::move(target)});
                }
            }
            if (node.edges.empty()) continue;
            const std::string key = o->Path() + "#" + c->TypeName();
            if (nodes.emplace(key, std::move(node)).second) order.push_back(key);
        }

    // Depth-first from each component in order; a path that comes back to a component on it is
    // a cycle, reported once from the first of its members met.
    std::vector<std::string> found;
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& key) {
        state[key] = 1;
        path.push_back(key);
        for (const auto& [list, target] : nodes.at(key).edges) {
            path.back() = key + "." + list;
            if (!nodes.count(target)) continue;
            if (state[target] == 1) {
                std::string line = "event lists lead back to themselves: ";
                size_t from = 0;
                while (from < path.size() && path[from].rfind(target + ".", 0) != 0) ++from;
                for (size_t i = from; i < path.size(); ++i) line += path[i] + " -> ";
                found.push_back(line + target + " (a press there is cut short)");
            } else if (state[target] == 0) {
                visit(target);
            }
        }
        path.pop_back();
        state[key] = 2;
    };
    for (const std::string& key : order)
        if (state[key] == 0) visit(key);
    return found;
}

}  // namespace aula
