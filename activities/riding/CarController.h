#pragma once
// The car of the car-racing quiz ("Car_Racing"): driven on four wheel colliders by the "Vertical"
// and "Horizontal" axes, held by its brakes while a paragraph or a question is shown, with a
// driving and a braking sound. Its colliders run through the track's named triggers, which start
// a turn, switch to the key-word flags, bring up the question or the performance panel. The four
// answer buttons call EvaluarQuestion.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/packages/PadDeflection.h"
#include "engine/physics/PhysicsHandler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

class M9U4ControlActivity;
class M9U4ControlUI;

class CarController : public aula::Behaviour, public aula::PhysicsHandler {
public:
    aula::Ref<aula::Joystick> Joystick1;
    aula::Ref<aula::WheelCollider> WheelFL, WheelFR, WheelBL, WheelBR;
    aula::Ref<aula::Object> FL, FR, BL, BR;
    float topSpeed = 250;
    float maxTorque = 200;
    float maxSteerAngle = 45;
    float currentSpeed = 0;
    float maxBrakeTorque = 2200;
    float Forward = 0;
    float Turn = 0;
    float Brake = 0;
    aula::Ref<aula::Rigidbody> rb;
    aula::Ref<aula::Object> _arms;
    aula::Ref<M9U4ControlActivity> _m9U4ControlActivity;
    aula::Ref<M9U4ControlUI> _m9U4ControlUi;
    std::vector<aula::AssetRef<aula::AudioClip>> _clips;
    aula::Ref<aula::AudioSource> _audioSource;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnTriggerEnter(aula::Collider& other) override;

    void BrakeTrue();
    void BrakeFalse();
    void EvaluarQuestion(int answer);
    aula::Sequence DelayQuestion();

    // Speed from the back-left wheel: radius × 6 × rpm × 60 / 1000 (radius 0.5 at 100 rpm is 18).
    static float Velocidad(float radius, float rpm);

private:
    void Sonidos();
    // The clip of that place in _clips; fewer clips than two are told once, and no sound plays.
    const aula::AssetRef<aula::AudioClip>* Clip(size_t index);
    static void Rueda(const aula::WheelCollider& wheel, aula::Object& visible);
    bool pocosClips_ = false;
};
