/*
 * Copies the two axes into the object's Joystick, remembering the previous frame to tell a release
 * from lasting rest.
 */
#include "demo/DemoMandoTeclas.h"

#include "engine/core/Engine.h"
#include "engine/packages/PadDeflection.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void DemoMandoTeclas::Update() {
    Joystick* joystick = GetComponent<Joystick>();
    if (!joystick) return;
    const float h = engine().input().GetAxis("Horizontal"), v = engine().input().GetAxis("Vertical");
    const bool moving = h != 0 || v != 0;
    // After a release one zero deflection still goes through; without it the joystick would stay
    // at its last deflection.
    if (moving || moved_) joystick->SetDeflection(h, v);
    moved_ = moving;
}

AULA_TYPE(DemoMandoTeclas) {}
