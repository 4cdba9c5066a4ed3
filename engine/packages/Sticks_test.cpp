/*
 * Sets sticks by direct calls, by scene text and by operations found by name, and checks that the
 * same limits hold on each route. Pads hold their own deflections while OnScreenStick goes through
 * its scene's registry, so that registry is also compared with the device axes, with another
 * scene's and with what the stick reads.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/packages/OnScreenAxes.h"
#include "engine/packages/PadDeflection.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/LiveFields.h"
#include "engine/scene/SceneLoader.h"
#include "engine/input/Input.h"

using namespace aula;

namespace {

TEST(Sticks, DeflectionsStayWithinOneEitherWayAndNotANumberIsRest) {
    Engine e(Registry::Builtin());
    Scene& s = e.NewScene();
    auto* joystick = s.CreateObject("Joystick")->AddComponent<Joystick>();
    auto* pad = s.CreateObject("Pad")->AddComponent<TouchPad>();
    const struct {
        float set, read;
    } cases[] = {{0.25f, 0.25f}, {-1, -1}, {1.5f, 1}, {-7, -1}, {NAN, 0}, {INFINITY, 1}};
    for (auto [set, read] : cases) {
        // The vertical takes the negated value, so one case tests both limits: 1.5 must read as 1
        // and -1. Negated not-a-number is still not-a-number, and both read 0.
        joystick->SetDeflection(set, -set);
        EXPECT_FLOAT_EQ(joystick->Horizontal(), read) << set;
        EXPECT_FLOAT_EQ(joystick->Vertical(), read == 0 ? 0 : -read) << set;
        // Only the pad's vertical is set in this loop; the check after it relies on that.
        pad->SetVertical(set);
        EXPECT_FLOAT_EQ(pad->Vertical(), read) << set;
    }
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0);  // held where it was set, untouched by the other
}

TEST(Sticks, OnScreenAxesAreApartFromTheDeviceAxesAndEndWithTheirScene) {
    Engine e(Registry::Builtin());
    Scene& first = e.NewScene();
    e.input().SetAxis("Horizontal", -1);
    // The same name holds -1 on the device and 0.5 here, so a mix-up of the two would show.
    OnScreenAxes::In(first).SetAxis("Horizontal", 0.5f);
    OnScreenAxes::In(first).SetAxis("Vertical2", 3);
    EXPECT_FLOAT_EQ(OnScreenAxes::In(first).GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(OnScreenAxes::In(first).GetAxis("Vertical2"), 1);
    EXPECT_FLOAT_EQ(OnScreenAxes::In(first).GetAxis("Vertical"), 0);  // never set
    EXPECT_FLOAT_EQ(e.input().GetAxis("Horizontal"), -1);

    Scene& second = e.NewScene();
    // The new scene starts with a registry of its own, so the 0.5 set in the first does not
    // appear.
    EXPECT_FLOAT_EQ(OnScreenAxes::In(second).GetAxis("Horizontal"), 0);
}

TEST(Sticks, SceneFilesSetTheSticksAndTheirNamedAxes) {
    Engine e(Registry::Builtin());
    FileError error;
    // The joystick's -2 is out of range on purpose: it reads -1 only if loading goes through the
    // setter. The on-screen stick names other axes than the defaults, so "Horizontal" must stay at
    // 0.
    auto s = LoadSceneText(e, R"({"aula": 1, "objects": [
        {"name": "Joystick", "components": [{"type": "Joystick", "fields": {"horizontal": 0.5, "vertical": -2}}]},
        {"name": "Pad", "components": [{"type": "TouchPad", "fields": {"vertical": 1}}]},
        {"name": "Palancas", "components": [
          {"type": "OnScreenStick", "fields": {"horizontalAxis": "Horizontal2", "verticalAxis": "Vertical2",
                                               "horizontal": -0.25, "vertical": 1}}]}]})",
                           "sticks.json", -1, error);
    // The scene is dereferenced from here on, so a failed load has to end the test, with the
    // loader's message.
    ASSERT_NE(s, nullptr) << error.Message();
    auto* joystick = s->FindPath("Joystick")->GetComponent<Joystick>();
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(joystick->Vertical(), -1);
    EXPECT_FLOAT_EQ(s->FindPath("Pad")->GetComponent<TouchPad>()->Vertical(), 1);
    EXPECT_FLOAT_EQ(OnScreenAxes::In(*s).GetAxis("Horizontal2"), -0.25f);
    EXPECT_FLOAT_EQ(OnScreenAxes::In(*s).GetAxis("Vertical2"), 1);
    EXPECT_FLOAT_EQ(OnScreenAxes::In(*s).GetAxis("Horizontal"), 0);

    // A stick reads back what the registry holds, however it was set.
    auto* stick = s->FindPath("Palancas")->GetComponent<OnScreenStick>();
    OnScreenAxes::In(*s).SetAxis("Vertical2", -0.5f);
    EXPECT_FLOAT_EQ(stick->Vertical(), -0.5f);
    // Reading the field by name must reach the registry too; -0.5 is exact in binary, so plain
    // equality will do.
    EXPECT_EQ(GetFieldJson(*stick, *stick->Type()->FindField("vertical")), -0.5);
}

}  // namespace

namespace {

TEST(Sticks, APadsDeflectionsAreReachableByNameAsHeldButtonsSetThem) {
    Engine e(Registry::Builtin());
    Scene& s = e.NewScene();
    auto* pad = s.CreateObject("Pad")->AddComponent<TouchPad>();
    const TypeInfo* type = e.registry().Find("TouchPad");
    ASSERT_NE(type, nullptr);
    // The lookup takes an argument as well as a name, so this also checks that a float is
    // accepted.
    const OpInfo* horizontal = type->FindOp("SetHorizontal", Arg(0.8f));
    const OpInfo* vertical = type->FindOp("SetVertical", Arg(-2.0f));
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(vertical, nullptr);
    horizontal->invoke(*pad, Arg(0.8f));
    vertical->invoke(*pad, Arg(-2.0f));
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0.8f);
    EXPECT_FLOAT_EQ(pad->Vertical(), -1) << "clamped as the setter does";
}

}  // namespace
