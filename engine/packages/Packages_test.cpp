/*
 * Drives the camera's zoom and pan through the input and whole frames at 60 a second, then reads
 * the component, camera or transform. Input changes are set before the frame that is to see them,
 * so each phase of a gesture gets a frame of its own. The zoom numbers rest on the component's
 * defaults, since no test sets a range or a step.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/packages/CameraPan.h"
#include "engine/packages/CameraZoom.h"
#include "engine/reflect/Registry.h"

using namespace aula;

namespace {

struct Packages : ::testing::Test {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    void Frames(int n) {
        for (int k = 0; k < n; ++k) e.Step(1.0 / 60);
    }
};

TEST_F(Packages, ZoomStaysInItsRangeAndIsTheCamerasViewSize) {
    Object* o = s.CreateObject("Mapa");
    auto* camera = o->AddComponent<Camera>();
    auto* zoom = o->AddComponent<CameraZoom>();
    // Each pair is the value set and the value kept: 5 is raised to 10 and 70 lowered to 60.
    const std::pair<float, float> cases[] = {{30, 30}, {5, 10}, {70, 60}, {60, 60}};
    for (auto [set, shown] : cases) {
        zoom->SetZoom(set);
        EXPECT_FLOAT_EQ(zoom->zoom(), shown) << set;
        EXPECT_FLOAT_EQ(camera->fieldOfView, shown) << set;
    }
    zoom->ZoomIn();
    EXPECT_FLOAT_EQ(zoom->zoom(), 55);
    camera->orthographic = true;
    // The step back from 55 to 60 must now reach the orthographic size.
    zoom->ZoomOut();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 60);
}

TEST_F(Packages, TwoTouchesMovingApartZoomIn) {
    auto* zoom = s.CreateObject("Mapa")->AddComponent<CameraZoom>();
    zoom->SetZoom(40);
    e.input().SetTouch(0, TouchPhase::Began, {100, 100});
    e.input().SetTouch(1, TouchPhase::Began, {200, 100});
    // This frame gives the gesture its starting gap of 100 pixels.
    Frames(1);
    e.input().SetTouch(1, TouchPhase::Moved, {300, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(zoom->zoom(), 30);  // 100 px apart at 0.1 a pixel
    // Fingers lifted one after the other must not count as another pinch.
    e.input().SetTouch(1, TouchPhase::Ended, {300, 100});
    Frames(1);
    e.input().SetTouch(0, TouchPhase::Ended, {100, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(zoom->zoom(), 30);
}

TEST_F(Packages, PanMovesAgainstTheDragOnlyWhileEnabled) {
    Object* o = s.CreateObject("Mapa");
    o->transform.SetLocalPosition({0, 0, -5});
    auto* pan = o->AddComponent<CameraPan>();
    pan->speed = 2;
    auto drag = [&](Vector2 from, Vector2 to) {
        e.input().PointerPress(from);
        Frames(1);
        e.input().PointerMove(to);
        Frames(1);
        e.input().PointerRelease();
        Frames(1);
    };
    // The pointer moves by (-10, 30); times -2 that is (20, -60), and the depth stays.
    drag({100, 100}, {90, 130});
    EXPECT_EQ(o->transform.localPosition(), (Vector3{20, -60, -5}));
    pan->SetEnabled(false);
    drag({100, 100}, {0, 0});
    EXPECT_EQ(o->transform.localPosition(), (Vector3{20, -60, -5}));
}

}  // namespace
