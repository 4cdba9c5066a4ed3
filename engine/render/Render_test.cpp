/*
 * Exercises the data side of rendering: how renderers and mesh filters swap a shared asset for
 * their own copy on first use, and how textures, meshes, lines and trails store and check their
 * values. Cases that need a scene build an engine, and often an object, then read results back
 * through the same components. Others build a texture, material or mesh on its own. Scene-file
 * forms go in as JSON, either one asset at a time or as a whole scene text, and tables of refused
 * entries pin down the exact error wording.
 */
#include "engine/render/Render.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/testing/ReadAsset.h"
#include "engine/scene/SceneLoader.h"

using namespace aula;
using aula::testing::ReadAsset;

namespace {

// Makes a material that belongs to no scene. The name matters because a renderer's copy is named
// after it, so "Dormir" shows up later as "Dormir (Instance)".
AssetRef<Material> MaterialNamed(const char* name, Color c = Color::White()) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = c;
    return m;
}

// The order of the first four members matters: members are initialised in declaration order, and
// the scene needs the engine, the object the scene, the renderer the object. GoogleTest builds a
// new fixture for each test, so log lines and copies do not carry over.
struct RenderTest : ::testing::Test {
    Engine engine{Registry::Builtin()};
    Scene& scene = engine.NewScene();
    Object* cuadro = scene.CreateObject("Cuadro");
    MeshRenderer* renderer = cuadro->AddComponent<MeshRenderer>();
    AssetRef<Material> dormir = MaterialNamed("Dormir");
};

TEST_F(RenderTest, MaterialMakesOneInstancePerRendererAndLeavesTheSharedAssetAlone) {
    renderer->SetSharedMaterial(dormir);
    auto* other = scene.CreateObject("Otro")->AddComponent<MeshRenderer>();
    other->SetSharedMaterial(dormir);

    // The reference stays good because the slot itself now holds the copy. The comparisons below
    // are therefore by address, not by equal contents.
    Material& own = renderer->material();
    own.color = Color::Green();
    EXPECT_EQ(own.name, "Dormir (Instance)");
    EXPECT_EQ(&renderer->material(), &own);  // made once, used from then on
    EXPECT_EQ(renderer->sharedMaterial().get(), &own);
    EXPECT_EQ(dormir->color, Color::White());
    // Making a copy replaces the pointer in one renderer's slot only, so the other renderer still
    // points at the original until it asks for its own.
    EXPECT_EQ(other->sharedMaterial(), dormir);
    EXPECT_EQ(other->material().name, "Dormir (Instance)");
    EXPECT_NE(&other->material(), &own);
}

TEST_F(RenderTest, ANewSharedMaterialGetsItsOwnInstanceOnNextUse) {
    renderer->SetSharedMaterial(dormir);
    renderer->material();
    auto reir = MaterialNamed("Reir");
    // The slot now holds a material this renderer did not make, so the next material() has to copy
    // again. Returning the earlier copy would give "Dormir (Instance)" here.
    renderer->SetMaterial(reir);
    EXPECT_EQ(renderer->sharedMaterial(), reir);
    EXPECT_EQ(renderer->material().name, "Reir (Instance)");
}

TEST_F(RenderTest, MaterialsInstancesEverySlotAndKeepsEmptySlots) {
    auto cara = MaterialNamed("Cara");
    // The empty slot in the middle shows that materials() passes over a null and keeps its
    // position, where material() throws for an empty slot 0.
    renderer->sharedMaterials = {dormir, nullptr, cara};
    auto& slots = renderer->materials();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0]->name, "Dormir (Instance)");
    EXPECT_EQ(slots[1], nullptr);
    EXPECT_EQ(slots[2]->name, "Cara (Instance)");
    // Holds the copy by shared pointer, so the next call can be compared by identity: a second
    // copy would have the same contents but another address.
    auto face = slots[2];
    EXPECT_EQ(renderer->materials()[2], face);  // not copied again
    slots[0] = cara;                           // slots can be replaced through the list
    EXPECT_EQ(renderer->sharedMaterial(), cara);
}

TEST_F(RenderTest, MaterialWithoutAnyIsAMissingReference) {
    // Caught by hand instead of with EXPECT_THROW so that the text can be compared. It names the
    // concrete type, MeshRenderer, although material() is declared in Renderer.
    try {
        renderer->material();
        FAIL() << "expected MissingReference";
    } catch (const MissingReference& e) {
        EXPECT_STREQ(e.what(), "MeshRenderer on 'Cuadro' has no material");
    }
}

TEST_F(RenderTest, LineRendererStartsWithTwoPointsAndRefusesIndicesOutside) {
    auto* line = cuadro->AddComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    line->SetPosition(1, {3, 4, 5});
    EXPECT_EQ(line->GetPosition(1), (Vector3{3, 4, 5}));
    // With two positions the valid indices are 0 and 1, so 2 is the first one refused. It must not
    // grow the line; the count stays 2 and one log line reports it.
    line->SetPosition(2, {1, 1, 1});
    EXPECT_EQ(line->positionCount(), 2);
    ASSERT_EQ(engine.log().Lines().size(), 1u);
    EXPECT_EQ(engine.log().Lines()[0].text, "LineRenderer.SetPosition on 'Cuadro': index 2 is outside the 2 positions");
    // Going from 2 to 4 adds points 2 and 3 at the origin, and the last of them is read back.
    line->SetPositionCount(4);
    EXPECT_EQ(line->GetPosition(3), Vector3::Zero());
    line->SetPositionCount(-1);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RenderTest, TrailKeepsRecentPointsWhileEmittingAndClears) {
    auto* trail = cuadro->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    // One second of frames, with the object moving one unit a frame, far more than
    // minVertexDistance. Each position is thus distinct and tells which frame a point came from.
    for (int i = 0; i < 60; ++i) {
        cuadro->transform.SetPosition({static_cast<float>(i), 0, 0});
        engine.Step(1.0 / 60);
    }
    // Points aged 0 to 30 frames fit in 0.5 s at 60 frames a second, which makes 31. The tolerance
    // of one covers rounding of the summed times at the boundary.
    EXPECT_NEAR(trail->positionCount(), 31, 1);  // half a second of frames
    // Points are kept oldest first, so the last index is the newest: x = 59, from the final pass
    // of the loop.
    EXPECT_EQ(trail->GetPosition(trail->positionCount() - 1), (Vector3{59, 0, 0}));
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    // Switched off before the step, since a trail that is still emitting could record the object's
    // current position and the count would no longer be 0.
    trail->emitting = false;
    engine.Step(1.0 / 60);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST(Texture, PixelsReadAsFillUntilSetAndWrapOrClamp) {
    Texture2D t(4, 2, Color::Clear());
    EXPECT_EQ(t.GetPixel(3, 1), Color::Clear());
    EXPECT_TRUE(t.pixels.empty());
    t.SetPixel(1, 1, Color::Red());
    // The first write creates all 4 * 2 colours, not just the one being set.
    EXPECT_EQ(t.pixels.size(), 8u);
    // Pixels lie row by row, so (1, 1) is at y * width + x = 1 * 4 + 1 = 5.
    EXPECT_EQ(t.pixels[4 + 1], Color::Red());
    // 5 mod 4 = 1 and 3 mod 2 = 1, so this reads pixel (1, 1).
    EXPECT_EQ(t.GetPixel(5, 3), Color::Red());    // repeat
    // -3 + 4 = 1 and -1 + 2 = 1, again pixel (1, 1). The C++ remainder of a negative number is
    // zero or negative, so wrapping needs a correction for coordinates below zero.
    EXPECT_EQ(t.GetPixel(-3, -1), Color::Red());  // repeat, from below
    t.wrapMode = TextureWrapMode::Clamp;
    // Writing clamps as reading does: (9, 9) lands on the last column and row, (3, 1).
    t.SetPixel(9, 9, Color::Green());
    EXPECT_EQ(t.GetPixel(3, 1), Color::Green());
    t.Apply();
    EXPECT_EQ(t.applyCount, 1);
    // Has no pixels, so there is no index to clamp or wrap to; reading must fall back to the fill
    // colour.
    Texture2D empty(0, 0);
    empty.SetPixel(0, 0, Color::Red());  // nothing to set
    EXPECT_EQ(empty.GetPixel(0, 0), empty.fill);
}

TEST(MaterialTextures, MainTexIsMainTexture) {
    Material m("Custom/MyShader");
    auto drawing = std::make_shared<Texture2D>(256, 256);
    m.SetTexture("_DrawingTex", drawing);
    m.SetTexture("_MainTex", drawing);
    EXPECT_EQ(m.GetTexture("_DrawingTex"), drawing);
    EXPECT_EQ(m.mainTexture, drawing);
    // A property that was not set reads as null and does not throw.
    EXPECT_EQ(m.GetTexture("_Other"), nullptr);
}

struct PrimitiveCase {
    const char* name;
    Vector3 bounds;
};

TEST(MeshPrimitives, HaveTheirSizesAndValidTriangles) {
    // The first entry spells out its type because the list's element type is deduced from it; the
    // plain braces after it could not supply one.
    for (auto [name, bounds] : {PrimitiveCase{"cube", {1, 1, 1}}, {"sphere", {1, 1, 1}}, {"capsule", {1, 2, 1}},
                                {"quad", {1, 1, 0}}, {"plane", {10, 0, 10}}}) {
        auto mesh = Mesh::Primitive(name);
        EXPECT_EQ(mesh->boundsSize(), bounds) << name;
        // Needed before the next check, because an empty list has size 0 and 0 % 3 would pass.
        ASSERT_FALSE(mesh->triangles().empty()) << name;
        EXPECT_EQ(mesh->triangles().size() % 3, 0u) << name;
        for (int i : mesh->triangles()) ASSERT_TRUE(i >= 0 && i < static_cast<int>(mesh->vertices().size())) << name;
    }
    // 6 faces * 2 triangles * 3 corners = 36 indices.
    EXPECT_EQ(Mesh::Primitive("cube")->triangles().size(), 36u);
    EXPECT_THROW(Mesh::Primitive("torus"), std::invalid_argument);
}

TEST(MeshAsset, ReadsAPrimitiveOrVertexListsAndRefusesBoth) {
    auto cube = std::dynamic_pointer_cast<Mesh>(ReadAsset("meshes", {{"primitive", "cube"}, {"submeshes", 2}}));
    // Four vertices a face, 6 * 4 = 24, rather than eight shared corners, so that each face can
    // have its own normals.
    EXPECT_EQ(cube->vertices().size(), 24u);
    EXPECT_EQ(cube->subMeshCount(), 2);
    auto tri = std::dynamic_pointer_cast<Mesh>(
        ReadAsset("meshes", {{"vertices", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, {"triangles", {0, 1, 2}}}));
    EXPECT_EQ(tri->boundsSize(), (Vector3{1, 1, 0}));

    // The message is the path of the offending field, then ": expected " and what was wanted
    // there.
    struct Bad {
        json entry;
        std::string message;
    };
    // Triangles may be read before there are any vertices, so the upper bound on indices is
    // checked when the vertices arrive: indices up to 2 need 3 vertices, and the error falls on
    // "/vertices". A negative index or an incomplete triangle is refused at once on "/triangles".
    for (auto& [entry, message] : std::vector<Bad>{
             {{{"primitive", "torus"}}, "/primitive: expected one of cube, sphere, capsule, quad, plane"},
             {{{"primitive", "cube"}, {"vertices", {{0, 0, 0}}}},
              "/vertices: expected either \"primitive\" or \"vertices\", not both"},
             {{{"triangles", {0, 1}}}, "/triangles: expected three vertex indices a triangle"},
             {{{"vertices", {{0, 0, 0}}}, {"triangles", {0, 1, 2}}},  // read in key order: triangles first
              "/vertices: expected at least the 3 vertices the triangles use"},
             {{{"triangles", {0, -1, 2}}}, "/triangles: expected vertex indices from 0 to the number of vertices - 1"},
             {{{"submeshes", 0}}, "/submeshes: expected a submesh count from 1 to 1024"},
             {{{"submeshes", 2000000000}}, "/submeshes: expected a submesh count from 1 to 1024"},
         }) {
        try {
            ReadAsset("meshes", entry);
            ADD_FAILURE() << entry.dump();
        } catch (const LoadError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST(RenderRegistry, RenderersShareTheMaterialsField) {
    const Registry& r = Registry::Builtin();
    // Finding "materials" on each concrete type shows that a field of the base Renderer is
    // reachable through the types derived from it.
    for (const char* name : {"MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer", "LineRenderer", "TrailRenderer"}) {
        const TypeInfo* t = r.Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_NE(t->FindField("materials"), nullptr) << name;
    }
    EXPECT_NE(r.Find("SpriteRenderer")->FindField("flipX"), nullptr);
    EXPECT_NE(r.Find("SkinnedMeshRenderer")->FindField("sharedMesh"), nullptr);
    // The field is registered under its scene-file name, "mesh", while the C++ member is
    // sharedMesh.
    EXPECT_NE(r.Find("MeshFilter")->FindField("mesh"), nullptr);
    EXPECT_NE(r.Find("TrailRenderer")->FindOp("Clear"), nullptr);
    for (const char* kind : {"pipelines", "sprites", "textures", "materials", "meshes"})
        EXPECT_NE(r.FindAssetKind(kind), nullptr) << kind;
    EXPECT_NE(r.FindAssetKind("textures")->FindField("color"), nullptr);
}

}  // namespace

namespace {

// Returns null when the text is refused, with the reason left in `error`, so callers check the
// pointer before using the scene.
std::unique_ptr<Scene> LoadText(Engine& e, const std::string& text, FileError& error) {
    return LoadSceneText(e, text, "pintura.json", -1, error);
}

TEST(TextureAsset, DeclaresPixelsByRowsOrAsADiscAndIsFoundByNameOrMaterialSlot) {
    Engine e(Registry::Builtin());
    FileError error;
    auto s = LoadText(e, R"({"aula": 1,
      "assets": {
        "textures": [
          {"name": "Bandera", "width": 2, "height": 2, "wrapMode": "Clamp",
           "pixels": [[[1, 0, 0, 1], [0, 1, 0, 0.5]], [[0, 0, 1], [1, 1, 1, 0]]]},
          {"name": "Mancha", "width": 4, "height": 4, "color": [0, 0, 0, 0], "disc": [1, 0, 0, 0.5]},
          {"name": "Lienzo", "width": 256, "height": 256, "color": [0, 0, 0, 0]}],
        "materials": [
          {"name": "Ladrillo", "mainTexture": {"asset": "Bandera"}},
          {"name": "Pintura", "shader": "Custom/MyShader"}]},
      "objects": [{"name": "Pared", "components": [
        {"type": "MeshRenderer", "fields": {"materials": [{"asset": "Ladrillo"}, {"asset": "Pintura"}]}}]}]})",
                      error);
    ASSERT_NE(s, nullptr) << error.Message();
    auto flag = FindTexture(*s, "Bandera");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->GetPixel(0, 0), Color::Red());                // the bottom row comes first
    EXPECT_EQ(flag->GetPixel(1, 0), (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(flag->GetPixel(0, 1), (Color{0, 0, 1, 1}));          // alpha 1 unless given
    // (5, 5) clamps to (1, 1), the second colour of the second row listed.
    EXPECT_EQ(flag->GetPixel(5, 5), (Color{1, 1, 1, 0}));          // clamped

    auto splash = FindTexture(*s, "Mancha");
    ASSERT_NE(splash, nullptr);
    // The centre is (2, 2) and the radius 2. Corner pixel (0, 0) has its centre at (0.5, 0.5),
    // about 2.12 away, so it keeps the fill; pixel (1, 0) is about 1.58 away and is coloured.
    const char* rows[] = {".##.", "####", "####", ".##."};  // top row first, as drawn
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(splash->GetPixel(x, 3 - y), rows[y][x] == '#' ? Color(1, 0, 0, 0.5f) : Color::Clear())
                << x << "," << 3 - y;

    // A renderer's material texture, by property; written through, read back from the same texture.
    EXPECT_EQ(FindTexture(*s, "Pared/_MainTex"), flag);
    // Neither material has this property yet. The same lookup succeeds below, once slot 1 has been
    // given a texture.
    EXPECT_EQ(FindTexture(*s, "Pared/_DrawingTex"), nullptr);
    auto drawing = std::make_shared<Texture2D>(256, 256, Color::Clear());
    Renderer* wall = s->FindPath("Pared")->GetComponent<Renderer>();
    // materials() puts this renderer's copies in the slots first, so the texture is set on the
    // copy of "Pintura" and not on the scene's asset. The lookup then passes slot 0, which lacks
    // the property, and finds it in slot 1.
    wall->materials()[1]->SetTexture("_DrawingTex", drawing);
    ASSERT_EQ(FindTexture(*s, "Pared/_DrawingTex"), drawing);
    FindTexture(*s, "Pared/_DrawingTex")->SetPixel(112, 48, {1, 0, 0, 0.5f});
    EXPECT_EQ(drawing->GetPixel(112, 48), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(FindTexture(*s, "Lienzo")->GetPixel(3, 3), Color::Clear());
    // In turn: an unknown asset name, an unknown object, an empty property and an empty object
    // path.
    for (const char* none : {"Nada", "Nadie/_MainTex", "Pared/", "/_MainTex"}) EXPECT_EQ(FindTexture(*s, none), nullptr) << none;
}

TEST(TextureAsset, PixelRowsMustFillTheDeclaredSize) {
    struct Bad {
        std::string entry;
        std::string expected;
    };
    const std::string rows = "2 rows of 2 colours (height rows of width colours, the bottom row first)";
    // The third entry also has too few rows, yet the colour error is the one reported, since
    // colours are parsed before rows are counted. In the last, width * height would overflow an
    // int, so the sides must be checked before any pixels are made.
    for (const auto& [entry, expected] : std::vector<Bad>{
             {R"("width": 2, "height": 2, "pixels": [[[1, 0, 0]]])", rows},
             {R"("width": 2, "height": 2, "pixels": [[[1, 0, 0]], [[1, 0, 0], [0, 0, 0]]])", rows},
             {R"("width": 2, "height": 2, "pixels": [[[1, 0]]])", "a colour [r, g, b] or [r, g, b, a] in 0..1"},
             {R"("width": 0, "height": 2, "disc": [1, 1, 1])", "a width and a height from 1 to 8192 for the disc"},
             {R"("width": 2147483647, "height": 2147483647, "disc": [1, 1, 1])",
              "a width and a height from 1 to 8192 for the disc"},
         }) {
        Engine e(Registry::Builtin());
        FileError error;
        // The entry is spliced in after the name, so it is a bare run of fields without braces of
        // its own.
        auto s = LoadText(e, R"({"aula": 1, "assets": {"textures": [{"name": "T", )" + entry + "}]}, \"objects\": []}",
                          error);
        EXPECT_EQ(s, nullptr) << entry;
        EXPECT_EQ(error.expected, expected) << entry;
    }
}

}  // namespace

namespace {

// Every normal reversed and every triangle's first two corners exchanged, submesh by submesh.
void TurnInsideOut(Mesh& m) {
    // Works on copies and hands them back through the setters, because the accessors are read-only
    // and the setters are what check and count a change.
    std::vector<Vector3> normals = m.normals();
    for (Vector3& n : normals) n = n * -1;
    m.SetNormals(normals);
    for (int s = 0; s < m.subMeshCount(); ++s) {
        std::vector<int> t = m.GetTriangles(s);
        // Exchanging two corners reverses the direction they go round: (0, 1, 2) becomes (1, 0,
        // 2), which turns the face to the other side.
        for (size_t i = 0; i + 2 < t.size(); i += 3) std::swap(t[i], t[i + 1]);
        // The submesh must be given: the overload without it would make the whole mesh a single
        // submesh.
        m.SetTriangles(t, s);
    }
}

TEST(MeshFilterCopy, MeshIsTheObjectsOwnCopyAndTheSharedAssetStaysAsItWas) {
    Engine e(Registry::Builtin());
    Scene& s = e.NewScene();
    auto cube = Mesh::Primitive("cube");
    auto* inside = s.CreateObject("Domo")->AddComponent<MeshFilter>();
    auto* outside = s.CreateObject("Caja")->AddComponent<MeshFilter>();
    inside->sharedMesh = outside->sharedMesh = cube;

    Mesh& own = inside->mesh();
    EXPECT_EQ(own.name, "cube (Instance)");
    EXPECT_EQ(&inside->mesh(), &own);  // made once
    EXPECT_EQ(inside->sharedMesh.get(), &own);
    EXPECT_EQ(outside->sharedMesh, cube);
    // Taken by value. A reference would follow the cube and could not reveal a change to it.
    const std::vector<int> before = cube->triangles();
    const Vector3 firstNormal = cube->normals()[0];
    TurnInsideOut(own);
    EXPECT_EQ(cube->triangles(), before);
    EXPECT_EQ(cube->normals()[0], firstNormal);
    EXPECT_EQ(own.normals()[0], firstNormal * -1);
    EXPECT_EQ(own.triangles()[0], before[1]);
    EXPECT_EQ(own.triangles()[1], before[0]);
    EXPECT_EQ(own.triangles()[2], before[2]);
    EXPECT_EQ(own.triangles().size(), before.size());

    auto* none = s.CreateObject("Vacio")->AddComponent<MeshFilter>();
    EXPECT_THROW(none->mesh(), MissingReference);
}

TEST(MeshData, SubmeshesKeepTheirOwnTrianglesAndPrimitivesHaveOutwardNormals) {
    auto m = std::make_shared<Mesh>();
    m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    m->SetSubMeshCount(2);
    m->SetTriangles({0, 1, 2}, 0);
    m->SetTriangles({2, 1, 3}, 1);
    // The flat list joins the submeshes in order, submesh 0 first, whatever the number of
    // triangles in each.
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(m->GetTriangles(1), (std::vector<int>{2, 1, 3}));
    EXPECT_THROW(m->GetTriangles(2), std::out_of_range);
    EXPECT_THROW(m->SetTriangles({0, 1, 2}, -1), std::out_of_range);
    // With four vertices the highest valid index is 3.
    EXPECT_THROW(m->SetTriangles({0, 1, 9}, 1), std::invalid_argument);
    EXPECT_EQ(m->GetTriangles(1), (std::vector<int>{2, 1, 3}));  // a refused list changes nothing
    m->RecalculateNormals();
    // For (0, 1, 2) the edges are +x and +y, whose cross product is +z; (2, 1, 3) goes round the
    // same way, so the vertices they share get the same normal.
    for (Vector3 n : m->normals()) EXPECT_EQ(n, (Vector3{0, 0, 1}));  // anticlockwise seen from +z
    m->SetSubMeshCount(3);
    EXPECT_TRUE(m->GetTriangles(2).empty());
    m->SetSubMeshCount(1);
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 1, 2}));
    // One normal for four vertices is refused; the list must be empty or match the vertex count.
    EXPECT_THROW(m->SetNormals({{0, 0, 1}}), std::invalid_argument);
    // Three vertices are still enough for the remaining triangle (0, 1, 2), so only the normals
    // are lost.
    m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_TRUE(m->normals().empty());  // a new vertex count drops them
    const uint64_t changes = m->changes();
    m->SetTriangles({1, 0, 2}, 0);
    // Compared with "greater than" because what matters to a user of the counter is that it moved,
    // not by how much.
    EXPECT_GT(m->changes(), changes);

    for (const char* name : {"cube", "sphere", "capsule"}) {
        auto p = Mesh::Primitive(name);
        ASSERT_EQ(p->normals().size(), p->vertices().size()) << name;
        for (size_t i = 0; i < p->vertices().size(); ++i) {
            if (p->normals()[i] != Vector3::Zero()) {  // the poles' seam points have no faces of their own
                // These shapes are convex and centred on the origin, so an outward normal makes a
                // positive dot product with its vertex's position.
                EXPECT_GT(Vector3::Dot(p->normals()[i], p->vertices()[i]), 0) << name << " " << i;
            }
        }
    }
    // The plane and the quad pass through the origin, where that dot product is 0 and tells
    // nothing, so their directions are compared outright.
    EXPECT_EQ(Mesh::Primitive("plane")->normals()[0], Vector3::Up());
    EXPECT_EQ(Mesh::Primitive("quad")->normals()[0], (Vector3{0, 0, -1}));
}

TEST(MeshAsset, DeclaresNormalsAndOneTriangleListASubmesh) {
    Engine e(Registry::Builtin());
    FileError error;
    auto s = LoadSceneText(e, R"({"aula": 1, "assets": {"meshes": [
        {"name": "Dos", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [1, 1, 0]],
         "submeshes": [[0, 1, 2], [2, 1, 3]]},
        {"name": "Hacia", "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
         "normals": [[0, 0, -1], [0, 0, -1], [0, 0, -1]], "triangles": [0, 1, 2]}]},
      "objects": [{"name": "Domo", "components": [{"type": "MeshFilter", "fields": {"mesh": {"asset": "Dos"}}}]}]})",
                           "mallas.json", -1, error);
    ASSERT_NE(s, nullptr) << error.Message();
    auto two = s->assets().Find<Mesh>("Dos");
    EXPECT_EQ(two->subMeshCount(), 2);
    EXPECT_EQ(two->GetTriangles(1), (std::vector<int>{2, 1, 3}));
    // Vertex 3 is used by the second submesh alone, so its normal shows that the computation
    // covers more than the first list.
    EXPECT_EQ(two->normals()[3], (Vector3{0, 0, 1}));  // computed: the file gives none
    // The winding (0, 1, 2) would give +z, so reading -z proves that the normals in the file are
    // kept and not recomputed.
    EXPECT_EQ(s->assets().Find<Mesh>("Hacia")->normals()[0], (Vector3{0, 0, -1}));
    EXPECT_EQ(s->FindPath("Domo")->GetComponent<MeshFilter>()->sharedMesh, two);

    struct Bad {
        std::string entry;
        std::string expected;
    };
    for (const auto& [entry, expected] : std::vector<Bad>{
             {R"("primitive": "cube", "submeshes": [[0, 1, 2]])",
              "either \"triangles\" (or a primitive) or triangle lists in \"submeshes\", not both"},
             {R"("vertices": [[0, 0, 0]], "normals": [[0, 0, 1], [0, 0, 1]])", "one normal a vertex (1)"},
             {R"("vertices": [[0, 0, 0]], "submeshes": [[0, 0]])", "three vertex indices a triangle"},
             {R"("submeshes": [])", "from 1 to 1024 triangle lists"},
             {R"("submeshes": "dos")", "a submesh count or one triangle list a submesh"},
         }) {
        // A new engine for each entry, so that one refused load cannot affect the next.
        Engine other(Registry::Builtin());
        FileError bad;
        auto none = LoadSceneText(other, R"({"aula": 1, "assets": {"meshes": [{"name": "M", )" + entry +
                                             "}]}, \"objects\": []}",
                                  "mallas.json", -1, bad);
        EXPECT_EQ(none, nullptr) << entry;
        EXPECT_EQ(bad.expected, expected) << entry;
    }
}

}  // namespace
