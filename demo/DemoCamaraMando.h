#pragma once
// Turns its object (a camera) by an on-screen joystick: the horizontal deflection turns it about
// the vertical at `velocidad` degrees a second at full deflection, the vertical one tilts it up
// (positive) or down, at most `inclinacion` degrees either way. It starts from the pose the
// scene gave it.
#include "engine/core/Component.h"
#include "engine/packages/PadDeflection.h"

class DemoCamaraMando : public aula::Behaviour {
public:
    aula::Ref<aula::Joystick> mando;
    float velocidad = 30;    // degrees a second
    float inclinacion = 30;  // the largest tilt, degrees
    float giro = 0;          // degrees turned about the vertical (right positive), from the start
    float alzado = 0;        // degrees tilted up, from the start

    void Start() override;
    void Update() override;

private:
    aula::Vector3 inicial_;  // the Euler angles the scene gave it
};
