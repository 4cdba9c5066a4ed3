#pragma once
// For tests that drive a car: a 1000 kg car on four wheels on a wide floor (400 x 400, its top at
// y = 0), nose along +z. The body "Coche" is a 1.8 x 0.5 x 4 box at (0, 0.6, 0); the wheels
// (radius 0.35, 0.2 of suspension travel) sit at x = -/+0.9 and z = +/-1.4. It is built unsettled:
// a second of fixed steps lets it rest on its springs.
#include <array>
#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace aula::testing {

struct CarRig {
    Object* car = nullptr;
    Rigidbody* body = nullptr;
    WheelCollider *frontLeft = nullptr, *frontRight = nullptr, *rearLeft = nullptr, *rearRight = nullptr;

    // The wheels' object names: front left, front right, rear left, rear right.
    CarRig(Scene& s, const std::array<const char*, 4>& wheelNames) {
        Object* floor = s.CreateObject("Suelo");
        floor->transform.SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {400, 1, 400};
        car = s.CreateObject("Coche");
        car->transform.SetPosition({0, 0.6f, 0});
        body = car->AddComponent<Rigidbody>();
        body->mass = 1000;
        auto* box = car->AddComponent<BoxCollider>();
        box->size = {1.8f, 0.5f, 4};
        box->center = {0, 0.5f, 0};
        frontLeft = Wheel(s, wheelNames[0], {-0.9f, 0, 1.4f});
        frontRight = Wheel(s, wheelNames[1], {0.9f, 0, 1.4f});
        rearLeft = Wheel(s, wheelNames[2], {-0.9f, 0, -1.4f});
        rearRight = Wheel(s, wheelNames[3], {0.9f, 0, -1.4f});
    }

private:
    WheelCollider* Wheel(Scene& s, const char* name, Vector3 local) {
        Object* o = s.CreateObject(name, car);
        o->transform.SetLocalPosition(local);
        auto* w = o->AddComponent<WheelCollider>();
        w->radius = 0.35f;
        w->suspensionDistance = 0.2f;
        return w;
    }
};

}  // namespace aula::testing
