// The JSON Schema (draft 2020-12) of scene files, from the registry: objects are recursive through
// $defs, components are one of the registered types with their fields, assets are the registered
// kinds with theirs.
#include <cstdio>

#include "engine/reflect/Codec.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneLoader.h"

namespace aula {

namespace {

// "#/$defs/<name>" as a URI fragment: pointer-escaped, then anything outside the fragment's own
// characters percent-encoded (type names may hold ':' or non-ASCII letters).
std::string DefRef(const std::string& name) {
    // The pointer escaping has to come first: the tilde it produces is in the plain set and passes
    // through the loop untouched, while a percent sign is not and becomes %25. The loop variable
    // is unsigned so that a byte above 0x7F prints as two hex digits; the UTF-8 bytes C3 A9 give
    // "%C3%A9", and buf holds exactly the percent sign, two digits and the terminator.
    std::string token = EscapePointerToken(name), out = "#/$defs/";
    for (unsigned char c : token) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     std::string_view("-._~!$&'()*+,;=:@").find(static_cast<char>(c)) !=
                                            std::string_view::npos;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

json DefLink(const std::string& def) { return {{"$ref", DefRef(def)}}; }
json ArrayOf(json items) { return {{"type", "array"}, {"items", std::move(items)}}; }

json ComponentSchema(const TypeInfo& t) {
    json fields = json::object();
    // A field without a schema function gets the empty schema, which accepts any value. It must
    // still be listed, since "additionalProperties": false rejects unlisted names.
    for (auto& f : t.fields) fields[f.name] = f.schema ? f.schema() : json::object();
    // The constant, together with "type" being required, lets a component match only the oneOf
    // branch of its own type.
    json props = {{"type", {{"const", t.name}}},
                  {"fields", {{"type", "object"}, {"properties", fields}, {"additionalProperties", false}}}};
    // For a type that is not a behaviour, "enabled" stays unlisted and is therefore rejected.
    if (t.behaviour) props["enabled"] = {{"type", "boolean"}};
    return {{"type", "object"},
            {"properties", props},
            {"required", json::array({"type"})},
            {"additionalProperties", false}};
}

json AssetSchema(const AssetKindInfo& k) {
    // Asset fields sit beside "name" rather than under a "fields" object, so a registered field
    // called "name" would replace this entry.
    json props = {{"name", {{"type", "string"}}}};
    for (auto& f : k.fields) props[f.name] = f.schema ? f.schema() : json::object();
    return {{"type", "object"},
            {"properties", props},
            {"required", json::array({"name"})},
            {"additionalProperties", false}};
}

json ObjectSchema() {
    // euler is a copy, so the description added to it does not show up on position and scale.
    json vec3 = NumberArraySchema(3, 3), euler = vec3;
    euler["description"] = "Euler angles in degrees";
    return {{"type", "object"},
            {"properties",
             {{"name", {{"type", "string"}}},
              {"id", {{"type", "string"}, {"minLength", 1}, {"description", "referred to as {\"ref\": \"#id\"}"}}},
              {"tag", {{"type", "string"}}},
              {"active", {{"type", "boolean"}}},
              {"position", vec3},
              {"rotation", euler},
              {"scale", vec3},
              {"components", ArrayOf(DefLink("component"))},
              {"children", ArrayOf(DefLink("object"))}}},
            {"required", json::array({"name"})},
            {"additionalProperties", false}};
}

}  // namespace

json SceneSchema(const Registry& registry) {
    json defs = json::object();
    // Links are plain text, so this definition can point to "component" before that key is filled
    // below; both keys must keep these exact names.
    defs["object"] = ObjectSchema();

    json components = json::array();
    for (auto& t : registry.Types()) {
        if (!t->create) continue;  // cannot appear in a file
        // The key holds the raw name and only the link is escaped. The prefix keeps a type named
        // "object" apart from the scene object's definition.
        defs["component." + t->name] = ComponentSchema(*t);
        components.push_back(DefLink("component." + t->name));
    }
    // oneOf needs at least one branch, so with no creatable types the false schema stands in:
    // "components" may then only be an empty array.
    defs["component"] = components.empty() ? json(false) : json{{"oneOf", components}};

    json kinds = json::object();
    for (auto& k : registry.AssetKinds()) {
        defs["asset." + k.kind] = AssetSchema(k);
        kinds[k.kind] = ArrayOf(DefLink("asset." + k.kind));
    }

    for (auto& e : registry.Enums()) {
        json values = json::array();
        // Both spellings are allowed: names A and B with values 0 and 1 give ["A", 0, "B", 1].
        for (auto& [n, v] : e.values) values.push_back(n), values.push_back(v);
        defs["enum." + e.name] = {{"enum", values}};
    }

    // No setting is required, and a timeScale of 0 is valid while a negative one is not.
    json settings = {{"type", "object"},
                     {"properties",
                      {{"gravity", NumberArraySchema(3, 3)},
                       {"gravity2d", NumberArraySchema(2, 2)},
                       {"timeScale", {{"type", "number"}, {"minimum", 0}}}}},
                     {"additionalProperties", false}};

    // defs is copied in here, so definitions must be complete by now. A top-level key not listed
    // below makes a file invalid, even "$schema".
    return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
            {"title", "Aula scene file"},
            {"type", "object"},
            {"properties",
             {{"aula", {{"const", 1}, {"description", "the format version"}}},
              {"name", {{"type", "string"}}},
              {"settings", settings},
              {"assets", {{"type", "object"}, {"properties", kinds}, {"additionalProperties", false}}},
              {"objects", ArrayOf(DefLink("object"))}}},
            {"required", json::array({"aula", "objects"})},
            {"additionalProperties", false},
            {"$defs", defs}};
}

}  // namespace aula
