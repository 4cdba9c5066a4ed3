/*
 * Drives the board in the physics step and the rider's lean and the front wheels' drawing in the
 * frame step. FixedUpdate reads the axes into Forward, Turn and Brake, and Update reuses Turn, so
 * the lean follows the input of the latest physics step. Start has to run first, as it takes the
 * body and locks its roll.
 */
#include "activities/riding/SkateController.h"

#include "activities/riding/Ruedas.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"
#include "engine/input/Input.h"

using namespace aula;

void SkateController::Start() {
    rb = GetComponent<Rigidbody>();
    rb->freezeRotationZ = true;
}

void SkateController::FixedUpdate() {
    Vector3 angulos = transform().eulerAngles();
    // Rewrites the rotation with the same pitch and yaw and a roll of 0, which also removes a roll
    // set from elsewhere.
    transform().SetEulerAngles({angulos.x, angulos.y, 0});
    Input& input = engine().input();
    Forward = input.GetAxis("Vertical");
    Turn = input.GetAxis("Horizontal");
    Brake = input.GetAxis("Jump");

    WheelFL->steerAngle = maxSteerAngle * Turn;
    WheelFR->steerAngle = maxSteerAngle * Turn;
    // With a radius of 0.1 at 500 rpm this gives 0.1 * 6 * 500 * 60 / 1000 = 18. Rolling backwards
    // gives a negative speed, which is below topSpeed.
    currentSpeed = WheelBL->radius * 6 * WheelBL->rpm() * 60 / 1000;
    if (currentSpeed < topSpeed) {
        WheelBL->motorTorque = maxTorque * Forward;
        WheelBR->motorTorque = maxTorque * Forward;
    }
    // Written in each step, also as 0, so letting go of the brake frees the wheels.
    for (auto* rueda : {&WheelFL, &WheelFR, &WheelBL, &WheelBR}) (*rueda)->brakeTorque = maxBrakeTorque * Brake;
}

void SkateController::Update() {
    // A frame of 0.02 s makes a step of 0.4 degrees, so the lean can pass its limit by less than
    // one step.
    float paso = kInclinacion * engine().time().deltaTime;
    float inclinacion = skater->transform.localEulerAngles().z;
    if (Turn < 0 && inclinacion < kInclinacionIzquierda) skater->transform.Rotate(Vector3::Forward(), paso);
    if (Turn > 0 && inclinacion <= kInclinacionDerecha) skater->transform.Rotate(Vector3::Forward(), -paso);
    riding::DibujarRueda(WheelFL, FL);
    riding::DibujarRueda(WheelFR, FR);
}

AULA_TYPE(SkateController) {
    type.Field("WheelFL", &SkateController::WheelFL)
        .Field("WheelFR", &SkateController::WheelFR)
        .Field("WheelBL", &SkateController::WheelBL)
        .Field("WheelBR", &SkateController::WheelBR)
        .Field("FL", &SkateController::FL)
        .Field("FR", &SkateController::FR)
        .Field("BL", &SkateController::BL)
        .Field("BR", &SkateController::BR)
        .Field("topSpeed", &SkateController::topSpeed)
        .Field("maxTorque", &SkateController::maxTorque)
        .Field("maxSteerAngle", &SkateController::maxSteerAngle)
        .Field("currentSpeed", &SkateController::currentSpeed)
        .Field("maxBrakeTorque", &SkateController::maxBrakeTorque)
        .Field("skater", &SkateController::skater);
}
