#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/PhysicsFixture.h"
#include "engine/render/Render.h"

using namespace aula;
using namespace aula::testing;

namespace {
const Ray kForward({0, 0, 0}, {0, 0, 1});
}

TEST_F(PhysicsFixture, RayDistanceLimits) {
    BoxCollider* pared = Box("Pared", {0, 0, 10}, {1, 1, 1});
    struct Case {
        float maxDistance;
        bool hits;
    } cases[] = {{9.4f, false}, {9.6f, true}, {kInfinity, true}, {0, false}, {-3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDistance);
        RaycastHit hit;
        EXPECT_EQ(physics.Raycast(kForward, hit, c.maxDistance), c.hits);
        EXPECT_EQ(physics.Raycast(kForward, c.maxDistance), c.hits);
        if (!c.hits) continue;
        EXPECT_EQ(hit.collider, pared);
        EXPECT_EQ(hit.gameObject, &pared->gameObject());
        EXPECT_EQ(hit.rigidbody, nullptr);
        EXPECT_EQ(hit.transform(), &pared->transform());
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
        EXPECT_EQ(hit.point, kForward.GetPoint(hit.distance));
        EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    }
    // A miss leaves the hit as it was; a direction of length zero hits nothing.
    RaycastHit untouched;
    untouched.distance = 42;
    EXPECT_FALSE(physics.Raycast(Ray({0, 0, 0}, {0, 1, 0}), untouched));
    EXPECT_EQ(untouched.distance, 42);
    EXPECT_FALSE(physics.Raycast(Ray({0, 0, 0}, {0, 0, 0})));
}

// A ray that starts inside a collider does not hit it, static or on a body, whatever the shape.
TEST_F(PhysicsFixture, RayFromInsideAColliderPassesIt) {
    BoxCollider* lejos = Box("Lejos", {0, 0, 10}, {1, 1, 1});
    for (bool onBody : {false, true}) {
        Collider* shapes[] = {Box("Caja", {0, 0, 0}, {2, 2, 2}), Ball("Bola", {0, 0, 0}, 1),
                              At("Capsula", {0, 0, 0})->AddComponent<CapsuleCollider>()};
        for (Collider* inside : shapes) {
            SCOPED_TRACE(inside->gameObject().name + (onBody ? " on a body" : ""));
            if (onBody) Body(inside, true);
            RaycastHit hit;
            ASSERT_TRUE(physics.Raycast(kForward, hit));
            EXPECT_EQ(hit.collider, lejos);
            // From outside it is the first thing hit.
            ASSERT_TRUE(physics.Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit));
            EXPECT_EQ(hit.collider, inside) << hit.collider->gameObject().name << " at " << hit.distance;
            inside->SetEnabled(false);
        }
    }
}

// The closest of several, triggers included; RaycastAll gives each once, nearest first.
TEST_F(PhysicsFixture, RayFindsTheClosestHit) {
    Box("Quince", {0, 0, 15}, {1, 1, 1});
    BoxCollider* cinco = Box("Cinco", {0, 0, 5}, {1, 1, 1});
    Box("Diez", {0, 0, 10}, {1, 1, 1});
    SphereCollider* zona = Ball("Zona", {0, 0, 3}, 0.5f, true);
    Box("AlLado", {3, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(kForward, hit));
    EXPECT_EQ(hit.collider, zona);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    auto all = physics.RaycastAll(kForward);
    std::vector<std::string> names;
    for (auto& h : all) names.push_back(h.gameObject->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Zona", "Cinco", "Diez", "Quince"}));
    EXPECT_EQ(physics.RaycastAll(kForward, 9).size(), 2u);
    zona->SetEnabled(false);
    ASSERT_TRUE(physics.Raycast(kForward, hit));
    EXPECT_EQ(hit.collider, cinco);
    // Every collider is on layer 0.
    EXPECT_FALSE(physics.Raycast(kForward, hit, kInfinity, 1 << 3));
    EXPECT_TRUE(physics.Raycast(kForward, hit, kInfinity, 1));
}

// Two colliders below one rigid body: the hit names the one hit, and the body.
TEST_F(PhysicsFixture, RayHitsTheRightColliderOfABody) {
    Object* carro = At("Carro", {0, 0, 0});
    auto* rb = carro->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    At("Frente", {0, 0, 5}, carro)->AddComponent<BoxCollider>();
    auto* alto = At("Alto", {0, 3, 8}, carro)->AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Ray({0, 3, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, alto);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform(), &carro->transform);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Moved without a physics step: queries see the new place.
    carro->transform.SetPosition({0, -3, 0});
    ASSERT_TRUE(physics.Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, alto);
}

// A collider's shape is made again for whatever changed it since the last query: the scale of its
// object or of one above it, its place in its rigid body's frame, its centre on a body.
TEST_F(PhysicsFixture, RaysSeeTheShapeAsItWasLastChanged) {
    struct Case {
        const char* name;
        bool onBody;
        float before, after;
        std::function<void(Object& holder, BoxCollider& box)> change;
    };
    const Case cases[] = {
        {"its own scale", false, 9.5f, 8, [](Object&, BoxCollider& b) { b.transform().SetLocalScale({4, 4, 4}); }},
        {"a holder's scale", false, 9.5f, 8, [](Object& h, BoxCollider&) { h.transform.SetLocalScale({4, 4, 4}); }},
        {"its place on the body", true, 9.5f, 4.5f,
         [](Object&, BoxCollider& b) { b.transform().SetLocalPosition({0, 0, -5}); }},
        {"its centre on the body", true, 9.5f, 6.5f, [](Object&, BoxCollider& b) { b.center = {0, 0, -3}; }},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 5;
        Object* holder = At(c.name, {x, 0, 10});
        if (c.onBody) holder->AddComponent<Rigidbody>()->isKinematic = true;
        auto* box = At("Caja", {x, 0, 10}, holder)->AddComponent<BoxCollider>();
        const Ray ray({x, 0, 0}, {0, 0, 1});
        RaycastHit hit;
        Steps(2);
        ASSERT_TRUE(physics.Raycast(ray, hit));
        EXPECT_NEAR(hit.distance, c.before, 1e-3f);
        c.change(*holder, *box);
        Steps(1);
        ASSERT_TRUE(physics.Raycast(ray, hit));
        EXPECT_EQ(hit.collider, box);
        EXPECT_NEAR(hit.distance, c.after, 1e-3f);
    }
}

// Mesh triangles are hit from the front only, so a closed mesh is not hit from inside.
TEST_F(PhysicsFixture, RayAgainstMeshes) {
    auto* quad = At("Cuadro", {0, 0, 5})->AddComponent<MeshCollider>();
    quad->sharedMesh = Mesh::Primitive("quad");  // faces -z, towards the origin
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(kForward, hit));
    EXPECT_EQ(hit.collider, quad);
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_FALSE(physics.Raycast(Ray({0, 0, 10}, {0, 0, -1})));
    quad->SetEnabled(false);

    Object* cubo = At("Cubo", {0, 0, 0});
    cubo->transform.SetLocalScale({4, 4, 4});
    cubo->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive("cube");
    auto* mesh = cubo->AddComponent<MeshCollider>();  // takes the filter's mesh
    EXPECT_FALSE(physics.Raycast(kForward, hit));
    ASSERT_TRUE(physics.Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.distance, 8, 1e-3f);

    // The object's own copy of the mesh, turned inside out in place: now hit from inside only.
    Mesh& own = cubo->GetComponent<MeshFilter>()->mesh();
    for (int s = 0; s < own.subMeshCount(); ++s) {
        std::vector<int> t = own.GetTriangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3) std::swap(t[i], t[i + 1]);
        own.SetTriangles(t, s);
    }
    Steps(1);  // the next step rebuilds the shape of a mesh changed in place
    ASSERT_TRUE(physics.Raycast(kForward, hit));
    EXPECT_NEAR(hit.distance, 2, 1e-3f);
    ASSERT_TRUE(physics.Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 12, 1e-3f);  // through the near wall, onto the far one's inner side
}

TEST_F(PhysicsFixture, OverlapSphereFindsWhatTouchesIt) {
    BoxCollider* a = Box("A", {0, 0, 0}, {1, 1, 1});
    Box("Lejos", {5, 0, 0}, {1, 1, 1});
    SphereCollider* zona = Ball("Zona", {1.4f, 0, 0}, 0.5f, true);
    Rigidbody* rb = Body(Ball("B", {0, 1.2f, 0}), true);
    auto found = physics.OverlapSphere({0, 0.5f, 0}, 1);
    EXPECT_EQ(found, (std::vector<Collider*>{a, zona, rb->GetComponent<Collider>()}));
    EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 1, 1 << 4).empty());
    EXPECT_TRUE(physics.OverlapSphere({0, 10, 0}, 1).empty());
}
