/*
 * Sets and reads one component field of a running scene through the field's own reader and writer,
 * looking up references in the scene as it stands.
 */
#include "engine/scene/LiveFields.h"

#include "engine/core/Scene.h"
#include "engine/scene/SceneRefs.h"

namespace aula {

namespace {

class LiveReadContext : public SceneReadContext {
public:
    using SceneReadContext::SceneReadContext;

protected:
    Object* FindTarget(std::string_view ref) override {
        Object* o = FindObjectByRef(scene_, ref);
        if (!o && ref[0] == '#') Fail("an object id that exists (no object with id \"" + std::string(ref.substr(1)) + "\")");
        if (!o) Fail("an object path that exists (no object \"" + std::string(ref) + "\")");
        return o;
    }
};

}  // namespace

void SetFieldFromJson(Component& component, const FieldInfo& field, const json& value, Scene& scene) {
    LiveReadContext ctx(scene);
    try {
        field.read(component, value, ctx);
    } catch (const LoadError&) {
        // Passed on unchanged because it already names its place. Other exceptions get the
        // context's pointer below.
        throw;
    } catch (const std::exception& e) {
        throw LoadError(ctx.Pointer(), std::string("a value that fits (") + e.what() + ")");
    }
}

json GetFieldJson(const Component& component, const FieldInfo& field) { return field.write(component); }

}  // namespace aula
