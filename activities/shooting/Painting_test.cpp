// Projectiles and surface painting: the drawing texture, stamping, the launch arc, impacts and
// the click ray.
#include <gtest/gtest.h>

#include "activities/shooting/ClickScript.h"
#include "activities/shooting/MyShaderBehavior.h"
#include "activities/shooting/Paint.h"
#include "activities/shooting/Projectile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

// Builds walls and splashes for the painting tests; the physics world is made in SetUp, before a
// collider is added.
class Painting : public aula::testing::ShellFixture {
protected:
    void SetUp() override { scene->System<PhysicsWorld>(); }

    // The splash is also added to the scene's assets, under one fixed name whatever its size or
    // colour.
    AssetRef<Texture2D> Splash(int w, int h, Color c) {
        auto t = std::make_shared<Texture2D>(w, h, c);
        t->name = "Mancha";
        scene->assets().Add(t);
        return t;
    }
    // A 1 x 1 wall facing -z whose lower left corner is at the world origin's x and y.
    template <class Surface = MyShaderBehavior>
    Surface* Wall(const std::string& shader = "Custom/MyShader", Vector3 at = {0.5f, 0.5f, 9}) {
        // With the default position the wall spans 0 to 1 in x and y, so a point on it reads
        // directly as a texture coordinate.
        Object* wall = Make("Pared");
        wall->transform.SetPosition(at);
        wall->AddComponent<BoxCollider>()->size = {1, 1, 0.1f};
        auto m = std::make_shared<Material>(shader);
        m->name = "Pintura";
        auto* renderer = wall->AddComponent<MeshRenderer>();
        // The paint material comes second, so Start has to search past one with another shader.
        renderer->sharedMaterials = {std::make_shared<Material>("Standard"), m};
        auto* surface = wall->AddComponent<Surface>();
        // Start runs in this frame, so the caller gets a surface that is already set up or has
        // already declined.
        Frames(1);
        return surface;
    }
    // Counts the lines equal to the whole text; a line that merely contains it does not count.
    int Logged(const std::string& text) {
        int n = 0;
        for (auto& l : engine.log().Lines()) n += l.text == text;
        return n;
    }
    static void ExpectColour(Color found, Color expected) {
        EXPECT_NEAR(found.r, expected.r, 1e-5);
        EXPECT_NEAR(found.g, expected.g, 1e-5);
        EXPECT_NEAR(found.b, expected.b, 1e-5);
        EXPECT_NEAR(found.a, expected.a, 1e-5);
    }
};

TEST_F(Painting, TheSurfaceGetsAClearDrawingTextureOnItsPaintMaterial) {
    MyShaderBehavior* surface = Wall();
    ASSERT_TRUE(surface->isEnabled);
    EXPECT_EQ(surface->m_material->shader, "Custom/MyShader");
    AssetRef<Texture2D> drawing = FindTexture(*scene, "Pared/_DrawingTex");
    ASSERT_EQ(drawing, surface->m_texture);
    EXPECT_EQ(drawing->width, 256);
    EXPECT_EQ(drawing->height, 256);
    EXPECT_EQ(drawing->GetPixel(100, 200), Color::Clear());
    // The one Apply is Start's own; each stamp adds another.
    EXPECT_EQ(drawing->applyCount, 1);
}

TEST_F(Painting, WithoutThePaintShaderOrARendererNothingIsPainted) {
    MyShaderBehavior* plain = Wall("Standard");
    EXPECT_FALSE(plain->isEnabled);
    // isEnabled is still false, so PaintOn returns before it touches the missing texture.
    plain->PaintOn({0.5f, 0.5f, 0}, Splash(4, 4, Color::Red()));  // ignored
    EXPECT_FALSE(plain->m_texture);
    // This object has no renderer at all, which ends Start at its first check.
    auto* bare = Make("Suelta")->AddComponent<MyShaderBehavior>();
    Frames(1);
    EXPECT_FALSE(bare->isEnabled);
}

TEST_F(Painting, ASplashIsCentredOnThePointTimes256) {
    MyShaderBehavior* surface = Wall();
    surface->PaintOn({0.5f, 0.25f, 9}, Splash(32, 32, Color::Red()));
    const Texture2D& d = *surface->m_texture;
    // The centre is pixel (128, 64) and half the splash is 16, so it covers 112 to 143 across and
    // 48 to 79 in y: the four corners and the centre are checked.
    for (auto [x, y] : {std::pair{112, 48}, {143, 48}, {112, 79}, {143, 79}, {128, 64}})
        EXPECT_EQ(d.GetPixel(x, y), Color::Red()) << x << "," << y;
    // One pixel beyond each of the four sides must still be clear.
    for (auto [x, y] : {std::pair{111, 60}, {144, 60}, {128, 47}, {128, 80}})
        EXPECT_EQ(d.GetPixel(x, y), Color::Clear()) << x << "," << y;
    EXPECT_EQ(d.applyCount, 2);
}

TEST_F(Painting, SplashPixelsBlendByTheirAlpha) {
    MyShaderBehavior* surface = Wall();
    auto splash = Splash(2, 1, {1, 0.5f, 0, 0.5f});
    splash->SetPixel(1, 0, {0, 1, 0, 0});  // a clear splash pixel leaves the drawing alone
    surface->PaintOn({0.5f, 0.5f, 0}, splash);
    const Texture2D& d = *surface->m_texture;
    // The splash is 2 wide and 1 high, so it starts at 128 - 1 = 127 and, as 1 / 2 is 0 in
    // integers, at y = 128. Half of (1, 0.5, 0) over clear gives (0.5, 0.25, 0).
    ExpectColour(d.GetPixel(127, 128), {0.5f, 0.25f, 0, 0.5f});
    ExpectColour(d.GetPixel(128, 128), Color::Clear());
    surface->PaintOn({0.5f, 0.5f, 0}, splash);
    // The second stamp goes half of the remaining way: 0.5 to 0.75 in red, 0.25 to 0.375 in green;
    // alpha is 0.5 + 0.5.
    ExpectColour(d.GetPixel(127, 128), {0.75f, 0.375f, 0, 1});
    surface->PaintOn({0.5f, 0.5f, 0}, splash);
    EXPECT_FLOAT_EQ(d.GetPixel(127, 128).a, 1);  // alpha saturates
}

TEST_F(Painting, PaintHasTheSameCode) {
    Paint* surface = Wall<Paint>();
    ASSERT_TRUE(surface->isEnabled);
    surface->PaintOn({0.5f, 0.25f, 9}, Splash(32, 32, Color::Red()));
    EXPECT_EQ(surface->m_texture->GetPixel(112, 48), Color::Red());
}

TEST(LaunchArc, FortyFiveDegreesTenUnitsAwayOnTheSameHeight) {
    // On level ground at 45 degrees the squared speed is distance times gravity: 10 * 9.81 = 98.1,
    // so the speed is 9.905 and each component 7.004.
    auto speeds = Projectile::LaunchSpeeds(10, 0, std::tan(45 * 0.017453292f), -9.81f);
    ASSERT_TRUE(speeds);
    EXPECT_NEAR(speeds->x, 7.004, 0.001);
    EXPECT_NEAR(speeds->y, 7.004, 0.001);
    EXPECT_NEAR(std::hypot(speeds->x, speeds->y), 9.905, 0.001);
}

// A straight line at 45 degrees is 10 high after 10 units and gravity bends the arc below it, so
// no speed reaches a height of 10 or 12 there.
TEST(LaunchArc, ATargetOutOfReachAtTheAngleHasNoSpeed) {
    const float tan45 = 1;
    EXPECT_FALSE(Projectile::LaunchSpeeds(10, 10, tan45, -9.81f));   // zero divisor
    EXPECT_FALSE(Projectile::LaunchSpeeds(10, 12, tan45, -9.81f));   // negative square
    EXPECT_TRUE(Projectile::LaunchSpeeds(10, -3, tan45, -9.81f));    // below: reachable
}

// Adds a ball on a ground and a target 10 units ahead at the same height, the same numbers as in
// the LaunchArc test, so the launch speeds are again 7.004.
class Projectiles : public Painting {
protected:
    void SetUp() override {
        Painting::SetUp();
        Object* ground = Make("Suelo");
        // The ground is 1 high around y = -0.75, so its top is at -0.25, just where the ball of
        // radius 0.25 around y = 0 touches it.
        ground->transform.SetPosition({0, -0.75f, 0});
        ground->AddComponent<BoxCollider>()->size = {4, 1, 4};
        target = Make("Blanco");
        target->transform.SetPosition({0.5f, 0, 10});
        Object* ball = Make("Proyectil");
        ball->transform.SetPosition({0.5f, 0, 0});
        ball->AddComponent<SphereCollider>()->radius = 0.25f;
        body = ball->AddComponent<Rigidbody>();
        projectile = ball->AddComponent<Projectile>();
        projectile->TargetObjectTF = target;
        projectile->LaunchAngle = 45;
        projectile->splashTexture = Splash(8, 8, Color(0, 0, 1, 1));
        // Lets the ball come to rest on the ground before a test launches it.
        Frames(10);
    }
    Object* target = nullptr;
    Rigidbody* body = nullptr;
    Projectile* projectile = nullptr;
};

TEST_F(Projectiles, SpaceLaunchesOnTheArcTowardsTheTarget) {
    engine.input().PressKey("Space");
    Frames(1);
    EXPECT_TRUE(projectile->LaunchActive);
    Vector3 v = body->velocity();
    EXPECT_NEAR(v.x, 0, 0.01);
    EXPECT_NEAR(v.y, 7.004, 0.25);  // a fixed step of gravity may already have acted
    EXPECT_NEAR(v.z, 7.004, 0.01);
    // Once off the ground it turns along its velocity.
    Frames(20);
    Vector3 along = body->velocity().Normalized();
    // Both vectors have length 1, so a dot product of 1 means the same direction.
    EXPECT_NEAR(Vector3::Dot(projectile->transform().forward(), along), 1, 1e-3);
}

TEST_F(Projectiles, SpaceDoesNothingWhileALaunchIsUnderWayAndRAlwaysResets) {
    engine.input().PressKey("Space");
    Frames(10);
    // Taken in mid-flight: a second launch would lift the vertical speed again instead of letting
    // it fall.
    Vector3 before = body->velocity();
    engine.input().PressKey("Space");
    Frames(1);
    EXPECT_LT(body->velocity().y, before.y);  // only gravity: no new launch
    engine.input().PressKey("R");
    Frames(1);
    EXPECT_EQ(projectile->transform().position(), Vector3(0.5f, 0, 0));
}

TEST_F(Projectiles, AnImpactOnAPaintableWallStampsAndPutsItBack) {
    // Scaled to twice its height, the wall spans y 0 to 2. The arc is z - z * z / 10 high, about 1
    // near z = 9, so the ball meets it.
    MyShaderBehavior* wall = Wall("Custom/MyShader", {0.5f, 1, 9});
    wall->transform().SetLocalScale({1, 2, 1});
    engine.input().PressKey("Space");
    // Reaching the wall takes about 9 / 7 = 1.3 s; the rest leaves time for the return.
    Seconds(1.5);
    EXPECT_FALSE(projectile->LaunchActive);
    EXPECT_LT(Vector3::Distance(projectile->transform().position(), {0.5f, 0, 0}), 0.3f);  // back, rolling a little
    int painted = 0;
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 256; ++y) painted += wall->m_texture->GetPixel(x, y) == Color(0, 0, 1, 1);
    // All 8 * 8 splash pixels are opaque, so each replaces the clear pixel below it with exactly
    // the splash colour.
    EXPECT_EQ(painted, 64);
    int contacts = 0;
    // rfind from position 0 matches only at the start of the line, so this is a prefix test.
    for (auto& l : engine.log().Lines()) contacts += l.text.rfind("Points colliding: ", 0) == 0;
    EXPECT_EQ(contacts, 3);  // the ground at the start, the wall, the ground again
}

TEST_F(Projectiles, ATargetOutOfReachRefusesTheLaunch) {
    // 12 up at a distance of 10 lies above the 45 degree line.
    target->transform.SetPosition({0.5f, 12, 10});
    engine.input().PressKey("Space");
    Frames(1);
    EXPECT_FALSE(projectile->LaunchActive);
    EXPECT_EQ(body->velocity(), Vector3::Zero());
    EXPECT_EQ(Logged("Projectile on 'Proyectil': the target cannot be reached at 45 degrees; no launch"), 1);
}

TEST_F(Projectiles, AMarkOnTheTargetRaisesTheAim) {
    // The inner Make runs first: Base goes under the target and Mark under Base, so Mark is found
    // two levels down.
    Object* mark = Make("Mark", Make("Base", target));
    mark->transform.SetLocalPosition({0, 1.5f, 0});
    EXPECT_FLOAT_EQ(projectile->GetPlatformOffset(), 1.5f);
}

TEST_F(Painting, TheClickRayPaintsWhereItPointsOnAPress) {
    MyShaderBehavior* wall = Wall();
    Object* pointer = Make("Puntero");
    pointer->transform.SetPosition({0.25f, 0.75f, 0});
    auto* click = pointer->AddComponent<ClickScript>();
    click->splashTexture = Splash(2, 2, Color::Green());
    Frames(1);
    EXPECT_EQ(LastLog(), "Did Hit");
    // The ray has hit and logged already, but without a press nothing is painted.
    EXPECT_EQ(wall->m_texture->GetPixel(64, 192), Color::Clear());
    engine.input().PointerPress({10, 10});
    Frames(1);
    // (0.25, 0.75) times 256 is (64, 192), and a 2 x 2 splash starts one pixel before it, so it
    // covers 63 to 64 and 191 to 192.
    EXPECT_EQ(wall->m_texture->GetPixel(63, 191), Color::Green());
    EXPECT_EQ(wall->m_texture->GetPixel(64, 192), Color::Green());
    // Moved beside the wall, the ray finds nothing.
    pointer->transform.SetPosition({5, 5, 0});
    Frames(1);
    EXPECT_EQ(LastLog(), "Did not Hit");
}

}  // namespace
