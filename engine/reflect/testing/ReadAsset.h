#pragma once
// For tests that read asset entries and fields as a scene file gives them, outside any scene:
// references resolve to nothing, names come from the built-in registry.
#include <memory>

#include "engine/reflect/Codec.h"
#include "engine/reflect/Registry.h"

namespace aula::testing {

struct NoSceneContext : ReadContext {
    Object* ResolveObject(const JsonValue&) override { return nullptr; }
    Component* ResolveComponent(const JsonValue&, const std::type_info&) override { return nullptr; }
    std::shared_ptr<Asset> ResolveAsset(const JsonValue&) override { return nullptr; }
    const Registry& registry() const override { return Registry::Builtin(); }
};

// An asset of `kind` ("meshes", "animations"...) read from `entry`, key by key in the entry's
// order; a bad value throws the loader's error with its JSON pointer.
template <class A = Asset>
std::shared_ptr<A> ReadAsset(const char* kind, const json& entry) {
    const AssetKindInfo* k = Registry::Builtin().FindAssetKind(kind);
    auto a = k->create();
    NoSceneContext ctx;
    for (auto& [key, value] : entry.items()) {
        PathScope s(ctx, key);
        k->FindField(key)->read(*a, value, ctx);
    }
    return std::dynamic_pointer_cast<A>(a);
}

}  // namespace aula::testing
