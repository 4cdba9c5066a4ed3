#include "engine/scene/EventCycles.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

namespace aula {

namespace {

// A component with event lists, named as a state dump names it ("Canvas/B#Button"). Components
// that share a name are one node: the first of them in hierarchy order.
struct Node {
    const std::string* key;  // its name, kept by the index
    struct Edge {
        const std::string* list;  // the event list's field name
        const Component* to;      // a component target, or
        const Object* toObject;   // an object target whose path has a "#" in it
        int node = -1;            // the node the target's name names, if any
    };
    std::vector<Edge> edges;
};

}  // namespace

std::vector<std::string> FindEventCycles(const Scene& scene) {
    std::vector<std::pair<Component*, const TypeInfo*>> components;
    for (Object* o : scene.AllObjects())
        for (const auto& c : o->components())
            if (c->Type()) components.emplace_back(c.get(), c->Type());
    return FindEventCycles(components);
}

std::vector<std::string> FindEventCycles(const std::vector<std::pair<Component*, const TypeInfo*>>& components) {
    std::vector<Node> nodes;
    std::unordered_map<std::string, int> index;  // nodes by name
    std::unordered_set<std::string_view> nodeTypes;  // the names of their types
    bool plainTypeNames = true;                       // none with a "#" in it
    std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> listsOf;  // a type's event lists
    const TypeInfo* lastType = nullptr;
    const std::vector<const FieldInfo*>* lastLists = nullptr;
    const Object* lastObject = nullptr;
    std::string path;  // lastObject's, once one of its components is a node
    for (const auto& [c, type] : components) {
        if (type != lastType) {
            auto [lists, added] = listsOf.try_emplace(type);
            if (added)
                for (const FieldInfo& f : type->fields)
                    if (f.calls) lists->second.push_back(&f);  // only event lists have calls
            lastType = type, lastLists = &lists->second;
        }
        if (lastLists->empty()) continue;
        Node node;
        for (const FieldInfo* f : *lastLists)
            for (const PersistentCall& call : *f->calls(*c)) {
                if (call.component) {
                    if (const Component* to = call.component.Get()) node.edges.push_back({&f->name, to, nullptr});
                } else if (const Object* to = call.object.Get()) {
                    // Only a component's name ("Path#Type") can name a node; an object's path that
                    // holds a "#" is taken for one, as a state dump would read it.
                    if (to->Path().find('#') != std::string::npos) node.edges.push_back({&f->name, nullptr, to});
                }
            }
        if (node.edges.empty()) continue;
        const Object* o = &c->gameObject();
        if (o != lastObject) path = o->Path(), lastObject = o;
        auto [at, added] = index.try_emplace(path + "#" + type->name, static_cast<int>(nodes.size()));
        if (!added) continue;
        node.key = &at->first;
        nodes.push_back(std::move(node));
        nodeTypes.insert(type->name);
        plainTypeNames = plainTypeNames && type->name.find('#') == std::string::npos;
    }

    // Where each call goes. A name ends in "#" and its type's name: while type names hold no "#",
    // a target of a type no node has cannot name a node, and its name is not written out.
    for (Node& n : nodes)
        for (Node::Edge& e : n.edges) {
            std::string target;
            if (e.to) {
                const TypeInfo* type = e.to->Type();
                if (plainTypeNames && type && type->name.find('#') == std::string::npos &&
                    !nodeTypes.count(type->name))
                    continue;
                target = e.to->gameObject().Path() + "#" + e.to->TypeName();
            } else {
                target = e.toObject->Path();
            }
            if (auto it = index.find(target); it != index.end()) e.node = it->second;
        }

    // Depth-first from each node in order; a path that comes back to a node on it is a cycle,
    // reported once from the first of its members met. The path is the stack of nodes with the
    // edge each is following.
    std::vector<std::string> found;
    enum : unsigned char { kUnseen, kOnPath, kDone };
    std::vector<unsigned char> state(nodes.size(), kUnseen);
    struct Step {
        int node;
        size_t next;  // the edge after the one being followed
    };
    std::vector<Step> stack;
    auto report = [&](int target) {
        const std::string& name = *nodes[static_cast<size_t>(target)].key;
        std::vector<std::string> steps;
        for (const Step& s : stack)
            steps.push_back(*nodes[static_cast<size_t>(s.node)].key + "." +
                            *nodes[static_cast<size_t>(s.node)].edges[s.next - 1].list);
        size_t from = 0;
        while (from < steps.size() && steps[from].rfind(name + ".", 0) != 0) ++from;
        std::string line = "event lists lead back to themselves: ";
        for (size_t i = from; i < steps.size(); ++i) line += steps[i] + " -> ";
        found.push_back(line + name + " (a press there is cut short)");
    };
    for (size_t start = 0; start < nodes.size(); ++start) {
        if (state[start] != kUnseen) continue;
        state[start] = kOnPath;
        stack.push_back({static_cast<int>(start), 0});
        while (!stack.empty()) {
            Step& s = stack.back();
            const Node& n = nodes[static_cast<size_t>(s.node)];
            if (s.next == n.edges.size()) {
                state[static_cast<size_t>(s.node)] = kDone;
                stack.pop_back();
                continue;
            }
            const int target = n.edges[s.next++].node;
            if (target < 0) continue;
            if (state[static_cast<size_t>(target)] == kOnPath) {
                report(target);
            } else if (state[static_cast<size_t>(target)] == kUnseen) {
                state[static_cast<size_t>(target)] = kOnPath;
                stack.push_back({target, 0});
            }
        }
    }
    return found;
}

}  // namespace aula
