// Turning by drag, steady spins and the swing.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "scene_fx/Rotate.h"
#include "scene_fx/Rotate1.h"
#include "scene_fx/RotateBetweenAngles.h"
#include "scene_fx/Virus.h"
#include "shell/testing/ShellFixture.h"
#include "engine/input/Input.h"

using namespace aula;

namespace {

class SceneMotionTest : public aula::testing::ShellFixture {
protected:
    // Compares quaternions, because different Euler angles can describe one rotation; the Euler
    // values only make a failure readable.
    void ExpectRotation(const Object& o, Quaternion expected) {
        Quaternion q = o.transform.localRotation();
        EXPECT_TRUE(q == expected) << "found Euler " << q.EulerAngles().x << ", " << q.EulerAngles().y << ", "
                                   << q.EulerAngles().z << "; expected " << expected.EulerAngles().x << ", "
                                   << expected.EulerAngles().y << ", " << expected.EulerAngles().z;
    }
};

// A 2 x 2 box in front of the main camera, at the screen's centre, turning "Jugador".
TEST_F(SceneMotionTest, RotateTurnsThePlayerByTheMouseAxesWhileItsColliderIsDragged) {
    Object* eye = Make("Camara");
    eye->tag = "MainCamera";
    eye->transform.SetPosition({0, 0, -10});
    eye->AddComponent<Camera>();
    Object* handle = Make("Asa");
    handle->AddComponent<BoxCollider>()->size = {2, 2, 2};
    Object* player = Make("Jugador");
    auto* rotate = handle->AddComponent<Rotate>();
    rotate->_Player = player;
    EXPECT_FLOAT_EQ(rotate->rotSpeed, 20);
    Input& in = engine.input();
    in.SetAxis("Mouse X", 1);
    in.SetAxis("Mouse Y", 0.5f);
    // The axes are already set here, so this shows that axis values alone turn nothing.
    Frames(2);
    ExpectRotation(*player, Quaternion());  // no press, no turn

    in.PointerPress({640, 360});
    Frames(1);  // the press: no drag yet
    ExpectRotation(*player, Quaternion());
    Frames(1);  // one drag frame: 0.3490658 degrees per unit of axis
    const float perUnit = 20 * 0.017453292f;
    // The right-hand factor acts in the axes left by the left-hand one, which matches Rotate
    // turning about up first and then about the object's own right.
    Quaternion once = Quaternion::AngleAxis(-perUnit, Vector3::Up()) * Quaternion::AngleAxis(0.5f * perUnit, Vector3::Right());
    ExpectRotation(*player, once);
    EXPECT_NEAR(perUnit, 0.3490658, 1e-6);
    in.PointerMove({1200, 700});  // off the collider, still held: the drag goes on
    Frames(1);
    // The axes still hold 1 and 0.5, so a second drag frame applies the same turn again.
    ExpectRotation(*player, once * once);
    in.PointerRelease();
    Frames(3);
    ExpectRotation(*player, once * once);

    rotate->_Player.Reset();
    // Counting from here keeps the check independent of warnings logged earlier in the test.
    size_t warnings = engine.log().Count(LogLevel::Warning);
    in.PointerPress({640, 360});
    // The first frame is the press and the other three are drag frames, yet only one warning is
    // expected.
    Frames(4);
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), warnings + 1) << "one line for a drag without a player";
}

TEST_F(SceneMotionTest, Rotate1SpinsEightDegreesASecondAboutTheWorldVerticalThroughItself) {
    Object* base = Make("Base");
    base->transform.SetEulerAngles({30, 0, 0});  // a tilted parent: the spin is still about world up
    Object* fruta = Make("Fruta", base);
    fruta->transform.SetPosition({3, 1, 2});
    auto* spin = fruta->AddComponent<Rotate1>();
    EXPECT_FLOAT_EQ(spin->angle1, 5);
    Quaternion start = fruta->transform.rotation();
    Seconds(1);
    EXPECT_TRUE(fruta->transform.position() == Vector3(3, 1, 2));
    double turned = engine.time().time - 1.0 / 60;  // the first frame's hooks start the behaviour
    // The spin stands on the left of the start rotation because it is about a world axis; on the
    // right it would turn about the object's tilted one.
    EXPECT_TRUE(fruta->transform.rotation() == Quaternion::AngleAxis(static_cast<float>(8 * turned), Vector3::Up()) * start);
    spin->SetEnabled(false);
    Quaternion held = fruta->transform.rotation();
    Seconds(1);
    EXPECT_TRUE(fruta->transform.rotation() == held);
}

TEST_F(SceneMotionTest, VirusTumblesFiftyDegreesASecondAboutItsOwnUpThenItsOwnRight) {
    Object* virus = Make("Virus");
    virus->AddComponent<Virus>();
    Frames(1);  // first update
    // 50 degrees a second over a 1/60 s frame is about 0.833 degrees for each of the two turns.
    const float step = 50.0f / 60;
    Quaternion one = Quaternion::AngleAxis(step, Vector3::Up()) * Quaternion::AngleAxis(step, Vector3::Right());
    ExpectRotation(*virus, one);
    Frames(1);
    // Each frame turns in the object's own axes, so two frames are the one-frame rotation
    // multiplied by itself.
    ExpectRotation(*virus, one * one);
}

// One row of the swing table: the settings, how long to run, and the state expected at the end.
struct SwingCase {
    const char* what;
    Vector3 endAngles;
    float speedY;
    double seconds;       // run at 4 frames a second
    float angleY;         // angles.y afterwards
    bool stillRunning;
};

TEST_F(SceneMotionTest, RotateBetweenAnglesPingPongsTheYAngleAndStopsWhenTheAnglesMeetTheEnd) {
    // With an end of 90.1, 120 s gives 2 × 90.1 - 120 = 60.2 on the way down. With an end of 90
    // the frame at 90 s meets it, so the angle is still 90 at 120 s. In the last row y is back at
    // 1 after 3 s, but x stays 0 and never equals 5.
    const SwingCase cases[] = {
        {"an end of zero: set to zero and stopped in the first frame", {0, 0, 0}, 1, 0.25, 0, false},
        {"rising at one degree a second", {0, 90, 0}, 1, 30, 30, true},
        {"falling back after the end", {0, 90.1f, 0}, 1, 120, 60.2f, true},
        {"at 4 frames a second the game time lands on 90 s: stopped at the end", {0, 90, 0}, 1, 120, 90, false},
        {"a y speed of zero holds the angle at zero", {0, 90, 0}, 0, 10, 0, true},
        {"meets an end of 1 at one second and stops there for good", {0, 1, 0}, 1, 3, 1, false},
        {"an end with an x angle is never met", {5, 1, 0}, 1, 3, 1, true},
    };
    for (const SwingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The swing follows the game time, so one engine shared by all rows would start the later
        // ones partway through.
        Engine fresh(Registry::Builtin());  // its game time starts at 0
        Scene& s = fresh.NewScene("Swing", 0);
        Object* swing = s.CreateObject("Columpio");
        // Angles other than zero on every axis let the x and z checks below show that the swing
        // overwrites them.
        swing->transform.SetEulerAngles({10, 20, 30});
        auto* r = s.CreateObject("Control")->AddComponent<RotateBetweenAngles>();
        r->objectToRotate = swing;
        r->rotateThisObject = true;
        r->rotatingSpeed = {0, c.speedY, 0};
        r->endAngles = c.endAngles;
        r->angles = {7, 7, 7};  // zero before the first frame
        // Steps of 0.25 s are exact in binary, so the game time reaches 1 and 90 without rounding
        // error.
        fresh.Run(c.seconds, 4);
        EXPECT_NEAR(r->angles.y, c.angleY, 1e-3);
        EXPECT_FLOAT_EQ(r->angles.x, 0);
        EXPECT_EQ(r->rotateThisObject, c.stillRunning);
        if (!c.stillRunning) EXPECT_FLOAT_EQ(r->rotatingSpeed.y, 0);
        Vector3 e = swing->transform.eulerAngles();
        EXPECT_NEAR(e.y, c.angleY, 1e-3);
        EXPECT_NEAR(e.x, 0, 1e-3);
        EXPECT_NEAR(e.z, 0, 1e-3);
        if (!c.stillRunning) {
            // One more second would move a running swing, so an unchanged angle shows that the
            // stop lasts.
            fresh.Run(1, 4);
            EXPECT_NEAR(swing->transform.eulerAngles().y, c.angleY, 1e-3) << "a stopped swing stays";
        }
    }
}

TEST_F(SceneMotionTest, RotateBetweenAnglesWithoutAnObjectSaysSoOnce) {
    auto* r = Make("Control")->AddComponent<RotateBetweenAngles>();
    r->rotateThisObject = true;
    r->rotatingSpeed = {0, 1, 0};
    r->endAngles = {0, 90, 0};
    size_t warnings = engine.log().Count(LogLevel::Warning);
    Frames(5);
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), warnings + 1);
    // The missing object skips only the write to a transform; angles.y is computed before that
    // check.
    EXPECT_GT(r->angles.y, 0) << "the angles still move";
}

}  // namespace
