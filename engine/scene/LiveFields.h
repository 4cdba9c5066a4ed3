#pragma once
// One field of a component of a running scene, set and read as a scene file writes it (the
// timeline's `set` and `expect field`). References are object paths ("Canvas/Bar") or the ids the
// scene file gave ("#audio"), with "component": "Type" for a component of it; assets are found by
// name among the scene's assets.
#include <nlohmann/json_fwd.hpp>

namespace aula {

class Component;
class Scene;
struct FieldInfo;

// Throws LoadError (its pointer is inside value: "/" for the value itself, "/2" for its third
// element) when the value does not fit; the engine's codecs leave the field as it was then.
void SetFieldFromJson(Component& component, const FieldInfo& field, const nlohmann::json& value, Scene& scene);

// The field's value in scene-file form (references as object paths).
nlohmann::json GetFieldJson(const Component& component, const FieldInfo& field);

}  // namespace aula
