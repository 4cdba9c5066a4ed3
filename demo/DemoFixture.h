#pragma once
// For the demo behaviours' tests: a scene with an orthographic main camera looking along +z from
// z = -10, 100 pixels a unit on a 1000 x 1000 screen (the screen centre is the world origin).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"

namespace aula::testing {

struct DemoScene : ::testing::Test {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    Camera* camara = nullptr;

    DemoScene() {
        Object* o = At("Camara", {0, 0, -10});
        o->tag = "MainCamera";
        camara = o->AddComponent<Camera>();
        camara->orthographic = true;
        camara->orthographicSize = 5;
        camara->pixelSize = {1000, 1000};
    }
    Object* At(const std::string& name, Vector3 p, Object* parent = nullptr) {
        Object* o = s.CreateObject(name, parent);
        o->transform.SetPosition(p);
        return o;
    }
    // Frames of exactly one fixed step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) e.Step(e.time().fixedDeltaTime);
    }
    void Seconds(float t) { Steps(static_cast<int>(t / e.time().fixedDeltaTime + 0.5f)); }
    // How many log lines equal text.
    int Logged(const std::string& text) {
        const auto& lines = e.log().Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.text == text; }));
    }
    // The screen pixel over a world point (in front of the camera).
    Vector2 Pantalla(Vector3 p) const {
        Vector3 sp = camara->WorldToScreenPoint(p);
        return {sp.x, sp.y};
    }
};

}  // namespace aula::testing
