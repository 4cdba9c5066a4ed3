#pragma once
// A wheel-collider motorcycle with engine sounds. At its start it makes its two engine sources
// (children placed at the bike: the running sound looping and silent, the start sound at 0.7 and
// gone when it has played). Each physics step, in this order: it stays upright and reads the
// device axes "Vertical" (throttle), "Horizontal" (steering) and "Jump" (brake); steers the front
// wheel by `maxSteerAngle` times twice the steering; works out its speed from the rear wheel and
// drives it by `maxTorque` times the throttle (no speed limit); eases the engine's volume toward
// the throttle within [0.35, 0.85] and its pitch toward 1 + t (t from the engine's revolutions,
// which nothing sets, within [0, 1]); draws the visible wheels at their colliders' poses; brakes
// both wheels.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

class BikeController : public aula::Behaviour {
public:
    aula::Ref<aula::WheelCollider> frontDriverW, rearDriveW;
    aula::Ref<aula::Object> frontDriverT, rearDriverT;
    float topSpeed = 250;
    float maxTorque = 200;
    float maxSteerAngle = 45;
    float currentSpeed = 0;
    float maxBrakeTorque = 2200;
    float m_horizontalInput = 0, m_verticalInput = 0, frenar = 0;
    aula::AssetRef<aula::AudioClip> engineStartClip;
    aula::AssetRef<aula::AudioClip> engineClip;
    float MaxEngineRPM = 6000;
    float MinEngineRPM = 1000;
    float highSpeedSteerAngle = 5;
    float highSpeedSteerAngleAtSpeed = 80;
    float maxSpeed = 180;
    float Brake = 2500;

    static constexpr float kDistanciaMinima = 5;       // of both engine sources
    static constexpr float kVolumenArranque = 0.7f;    // of the start sound
    static constexpr float kVolumenMinimo = 0.35f, kVolumenMaximo = 0.85f;
    static constexpr float kRapidezSonido = 5;         // the share of the way eased in a second

    void Start() override;
    void FixedUpdate() override;

    void SoundsInitialize();
    // A child object named audioName at the bike's pose with a fully 3D source on it; played at
    // once if asked, and destroyed after the clip's length if asked. Without a clip the source is
    // made silent, with one log line.
    aula::AudioSource* CreateAudioSource(const std::string& audioName, float minDistance, float volume,
                                         const aula::AssetRef<aula::AudioClip>& audioClip, bool loop, bool playNow,
                                         bool destroyAfterFinished);

    aula::AudioSource* engineSource() const { return engineAudio.Get(); }
    aula::AudioSource* engineStartSource() const { return engineStartAudio.Get(); }

private:
    aula::Ref<aula::Rigidbody> rigid;
    aula::Ref<aula::AudioSource> engineStartAudio;
    aula::Ref<aula::AudioSource> engineAudio;
    float EngineRPM = 0;
    [[maybe_unused]] float motorInput = 0, defsteerAngle = 0, Speed = 0;  // declared by the controller, not read by its steps

    void Sonido(float paso);
};
