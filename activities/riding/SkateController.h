#pragma once
// A wheel-collider skateboard with a leaning rider. Each physics step it stays upright (no roll),
// reads the device axes "Vertical" (forward), "Horizontal" (turn) and "Jump" (brake), steers the
// front wheels, works out its speed from the rear-left wheel and drives both rear wheels below
// `topSpeed`, and brakes all four. Each frame the rider `skater` leans about its own forward axis,
// 20 degrees a second, left while the turn input is negative and its roll is below 20 degrees,
// right while it is positive and its roll (read in [0, 360)) is 340 degrees or less: from upright
// a right lean takes one step to just under 360 and stops there. The front wheels are drawn at
// their colliders' poses.
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

class SkateController : public aula::Behaviour {
public:
    aula::Ref<aula::WheelCollider> WheelFL, WheelFR, WheelBL, WheelBR;
    aula::Ref<aula::Object> FL, FR, BL, BR;
    float topSpeed = 250;
    float maxTorque = 200;
    float maxSteerAngle = 45;
    float currentSpeed = 0;
    float maxBrakeTorque = 2200;
    aula::Ref<aula::Object> skater;

    static constexpr float kInclinacion = 20;        // degrees a second of lean
    static constexpr float kInclinacionIzquierda = 20;  // the left lean stops at this roll
    static constexpr float kInclinacionDerecha = 340;   // the right lean goes on while the roll is at most this

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    aula::Ref<aula::Rigidbody> rigid;
    float Forward = 0, Turn = 0, Brake = 0;
    aula::Ref<aula::Rigidbody> rb;
};
