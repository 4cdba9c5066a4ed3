/*
 * Runs the controller in a physics scene and checks where its object ends up, how fast its body
 * moves and how far it has turned. Mover supplies an object without a body, five units up; a test
 * adds what it needs, sets axes or pads, takes fixed steps and then reads the result.
 */
#include "engine/input/Input.h"
#include "engine/packages/MovementController.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"

using namespace aula;
using namespace aula::testing;

namespace {

struct Mover : PhysicsScene {
    Object* o = At("Personaje", {0, 5, 0});
    MovementController* controller = o->AddComponent<MovementController>();
    void Axes(float h, float v) {
        e.input().SetAxis("Horizontal", h);
        e.input().SetAxis("Vertical", v);
    }
};

TEST(MovementController, MovesItsObjectAlongTheGroundPlaneByTheNamedAxes) {
    struct Case {
        const char* name;
        bool body, kinematic;
        float h, v;
        // Ten steps of 0.02 s at speed 4 cover 0.8; with both axes at 1 the direction becomes
        // 0.7071 on each, hence 0.5657.
        Vector3 moved;  // after 10 fixed steps at speed 4
    } cases[] = {
        {"no body: the transform", false, false, 1, 0, {0.8f, 0, 0}},
        {"no body, both axes: no faster than one", false, false, 1, 1, {0.5657f, 0, 0.5657f}},
        {"dynamic body: its velocity", true, false, 0, -1, {0, 0, -0.8f}},
        {"kinematic body: left alone", true, true, 1, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps bodies and positions from carrying over.
        Mover m;
        if (c.body) m.Body(m.o->AddComponent<SphereCollider>(), c.kinematic, false);
        m.Axes(c.h, c.v);
        m.Steps(10);
        Vector3 d = m.o->transform.position() - Vector3{0, 5, 0};
        EXPECT_NEAR(d.x, c.moved.x, 1e-3);
        EXPECT_NEAR(d.y, c.moved.y, 1e-3);
        EXPECT_NEAR(d.z, c.moved.z, 1e-3);
    }
}

TEST(MovementController, KeepsTheBodysFallAndReadsTheAxesItIsGiven) {
    Mover m;
    Rigidbody* body = m.Body(m.o->AddComponent<SphereCollider>(), false, true);
    m.controller->horizontalAxis = "Palanca";
    m.e.input().SetAxis("Palanca", 0.5f);
    m.e.input().SetAxis("Horizontal", 1);  // not the one it reads
    m.Steps(10);
    // Half deflection at speed 4 gives 2; reading "Horizontal" would give 4.
    EXPECT_NEAR(body->velocity().x, 2, 1e-4);
    // A vertical speed reset in each step could not build up this far.
    EXPECT_LT(body->velocity().y, -1);  // falling under gravity all along
}

TEST(MovementController, ItsLookPadTurnsItAboutTheVertical) {
    Mover m;
    auto* girl = m.s.CreateObject("JoystickGirl")->AddComponent<TouchPad>();
    auto* camera = m.s.CreateObject("JoystickCamera")->AddComponent<TouchPad>();
    girl->SetDeflection(1, 1);
    camera->SetDeflection(-0.5f, 0);
    m.Steps(25);
    EXPECT_NEAR(m.o->transform.eulerAngles().y, 0, 1e-4);  // no pad yet
    m.controller->SetLookPad(girl);
    m.Steps(25);  // 0.5 s at 90 degrees a second
    EXPECT_NEAR(m.o->transform.eulerAngles().y, 45, 1e-2);
    m.controller->SetLookPad(camera);
    // One second at half deflection the other way is -45 degrees, which undoes the first turn.
    m.Steps(50);
    EXPECT_NEAR(m.o->transform.eulerAngles().y, 0, 1e-2);
    m.s.DestroyImmediate(&camera->gameObject());
    // Were the pad still read, these 0.2 s would turn the object by 9 degrees.
    m.Steps(10);  // a destroyed pad turns nothing
    EXPECT_NEAR(m.o->transform.eulerAngles().y, 0, 1e-2);
}

}  // namespace
