/*
 * Steps one frame at a time to check when the axes take over a joystick's deflection and when they
 * leave it alone.
 */
#include "demo/DemoMandoTeclas.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/packages/PadDeflection.h"
#include "engine/reflect/Registry.h"

using namespace aula;

TEST(DemoMandoTeclas, TheArrowAxesMoveTheJoystickAndLeaveItAloneAtRest) {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    Object* o = s.CreateObject("Joystick");
    auto* joystick = o->AddComponent<Joystick>();
    o->AddComponent<DemoMandoTeclas>();
    joystick->SetDeflection(0.5f, 0);  // as a timeline's stick sets it
    e.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.5f);
    e.input().SetAxis("Horizontal", -1);
    e.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(joystick->Horizontal(), -1);
    // This is the one frame in which a resting axis is still written.
    e.input().SetAxis("Horizontal", 0);
    e.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0);  // the keys let go: back to rest
    // The axes rested in the frame before as well, so this deflection must survive the next step.
    joystick->SetDeflection(0, 1);
    e.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(joystick->Vertical(), 1);
}
