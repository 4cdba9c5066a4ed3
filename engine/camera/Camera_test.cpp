/*
 * Checks the camera's conversions against values worked out by hand, then by round trips from a
 * turned camera, and checks which camera counts as the main one. The hand values rest on a 200 by
 * 100 pixel screen, whose aspect of 2 makes the view twice as wide as high.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

using namespace aula;

namespace {

// Compares each axis on its own; eps is in the unit of the points compared, be it pixels, world
// units or viewport fractions.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct CameraTest : ::testing::Test {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    // The object gets no tag here, so main() passes it over until a test sets one.
    Camera* Make(const char* name, bool ortho) {
        Object* o = s.CreateObject(name);
        auto* c = o->AddComponent<Camera>();
        c->orthographic = ortho;
        c->pixelSize = {200, 100};
        return c;
    }
};

}  // namespace

// Perspective, 90 degrees vertical, aspect 2: at depth 10 the view is 40 wide and 20 high.
TEST_F(CameraTest, PerspectiveKnownValues) {
    Camera* c = Make("Cam", false);
    c->fieldOfView = 90;
    ExpectNear(c->WorldToScreenPoint({0, 0, 10}), {100, 50, 10});
    // 20 / (10 * 2) and 10 / (10 * 1) are both 1, the top right corner of the view.
    ExpectNear(c->WorldToScreenPoint({20, 10, 10}), {200, 100, 10});
    ExpectNear(c->WorldToScreenPoint({-20, -10, 10}), {0, 0, 10});
    // Three quarters across is 0.5 in the -1 to 1 range, so x = 0.5 * 2 * 4 = 4 and y = 0.5 * 1 *
    // 4 = 2.
    ExpectNear(c->ScreenToWorldPoint({150, 75, 4}), {4, 2, 4});
    // No depth: the camera's own position.
    ExpectNear(c->ScreenToWorldPoint({17, 93, 0}), {0, 0, 0});
    ExpectNear(c->ScreenToViewportPoint({50, 25, 3}), {0.25f, 0.25f, 3});
    ExpectNear(c->ViewportToWorldPoint({1, 0.5f, 2}), {4, 0, 2});

    Ray centre = c->ScreenPointToRay({100, 50});
    ExpectNear(centre.origin, {0, 0, 0.3f});
    ExpectNear(centre.direction, {0, 0, 1});
    Ray corner = c->ScreenPointToRay({200, 100});
    ExpectNear(corner.direction, Vector3{2, 1, 1}.Normalized());
    // On the near plane at 0.3 the half extents are 0.6 and 0.3.
    ExpectNear(corner.origin, {0.6f, 0.3f, 0.3f});
}

// Orthographic, size 5, aspect 2: the view is 20 wide and 10 high whatever the depth.
TEST_F(CameraTest, OrthographicKnownValues) {
    Camera* c = Make("Cam", true);
    c->transform().SetPosition({1, 2, -10});
    ExpectNear(c->WorldToScreenPoint({1, 2, 0}), {100, 50, 10});
    // 10 right and 5 up of the camera is exactly half the view each way; the depth is 5 - (-10) =
    // 15.
    ExpectNear(c->WorldToScreenPoint({11, 7, 5}), {200, 100, 15});
    ExpectNear(c->ScreenToWorldPoint({0, 0, 10}), {-9, -3, 0});
    Ray r = c->ScreenPointToRay({200, 0});
    // The bottom right corner, {1 + 10, 2 - 5}, starting 0.3 in front of z = -10.
    ExpectNear(r.origin, {11, -3, -9.7f});
    ExpectNear(r.direction, {0, 0, 1});
    EXPECT_NEAR(r.GetPoint(9.7f).z, 0, 1e-4);
}

// Screen to world and back, from a turned and moved camera, for both projections.
TEST_F(CameraTest, RoundTrips) {
    for (bool ortho : {false, true}) {
        Camera* c = Make(ortho ? "Ortho" : "Persp", ortho);
        c->fieldOfView = 47;
        c->orthographicSize = 3.5f;
        c->pixelSize = {1280, 720};
        c->transform().SetPosition({3, -2, 5});
        // Turning about all three axes makes a wrong order or a missing inverse in the rotation
        // show up.
        c->transform().SetEulerAngles({20, 135, 10});
        for (Vector3 screen : {Vector3{0, 0, 1}, Vector3{640, 360, 7}, Vector3{1000, 90, 25}}) {
            Vector3 world = c->ScreenToWorldPoint(screen);
            ExpectNear(c->WorldToScreenPoint(world), screen, 2e-3f);
            Vector3 viewport = c->ScreenToViewportPoint(screen);
            ExpectNear(c->ViewportToWorldPoint(viewport), world, 2e-3f);
            ExpectNear(c->WorldToViewportPoint(world), viewport, 1e-4f);
            // The ray through the point passes through it.
            Ray ray = c->ScreenPointToRay({screen.x, screen.y});
            Vector3 toPoint = world - ray.origin;
            // Projecting onto the direction gives the distance along the ray only if the direction
            // has unit length.
            float along = Vector3::Dot(toPoint, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 2e-3f);
        }
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(s), nullptr);
    Camera* untagged = Make("Untagged", false);
    Camera* inactive = Make("Inactive", false);
    inactive->gameObject().tag = "MainCamera";
    inactive->gameObject().SetActive(false);
    Camera* disabled = Make("Disabled", false);
    disabled->gameObject().tag = "MainCamera";
    disabled->SetEnabled(false);
    Camera* first = Make("First", false);
    first->gameObject().tag = "MainCamera";
    Camera* second = Make("Second", false);
    second->gameObject().tag = "MainCamera";
    // The three cameras made before this one are each passed over for one reason: no tag, an
    // inactive object, a disabled component.
    EXPECT_EQ(Camera::main(s), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(s), second);
    // It comes before Second in the hierarchy, so enabling it is enough to win.
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::main(s), disabled);
    (void)untagged;
}

// The main camera follows tags, sibling order and cameras added between calls.
TEST_F(CameraTest, MainSeesTagsOrderAndNewCamerasBetweenCalls) {
    // Has neither tag nor camera, so finding B shows that the search goes down through such
    // parents.
    Object* rig = s.CreateObject("Rig");
    Camera* a = s.CreateObject("A", rig)->AddComponent<Camera>();
    Camera* b = s.CreateObject("B", rig)->AddComponent<Camera>();
    b->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(s), b);
    a->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(s), a);
    a->transform().SetAsLastSibling();
    EXPECT_EQ(Camera::main(s), b);
    Object* c = s.CreateObject("C", rig);
    c->transform.SetSiblingIndex(0);
    c->tag = "MainCamera";
    // C is tagged and comes first but has no camera yet, so the search moves on to B.
    EXPECT_EQ(Camera::main(s), b);
    Camera* added = c->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(s), added);
}
