/*
 * Drives a two-wheeled body from three input axes in the physics step and eases an engine sound
 * along with the throttle. Start makes the sound sources; from then on FixedUpdate reads the axes
 * into members, which Sonido and the wheel settings use within the same step. The input must
 * therefore be read before the rest of the step.
 */
#include "activities/riding/BikeController.h"

#include <algorithm>

#include "activities/riding/Ruedas.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/input/Input.h"

using namespace aula;

namespace {

// Moves by a share of the remaining distance: from 0 toward 0.85 with 0.1 gives 0.085, and a share
// of 1 lands on the goal.
float Acercar(float actual, float meta, float fraccion) { return actual + (meta - actual) * fraccion; }

}  // namespace

void BikeController::Start() {
    SoundsInitialize();
    rigid = GetComponent<Rigidbody>();
}

void BikeController::SoundsInitialize() {
    // Starts at volume 0 because Sonido raises it step by step. It loops, so it is not given a
    // lifetime.
    engineAudio = CreateAudioSource("engineSound", kDistanciaMinima, 0, engineClip, true, true, false);
    engineStartAudio = CreateAudioSource("engineStartSound", kDistanciaMinima, kVolumenArranque, engineStartClip, false, true, true);
}

AudioSource* BikeController::CreateAudioSource(const std::string& audioName, float minDistance, float volume,
                                               const AssetRef<AudioClip>& audioClip, bool loop, bool playNow,
                                               bool destroyAfterFinished) {
    // Made as a child of the bike, so the sound travels with it.
    Object* objeto = scene().CreateObject(audioName, &gameObject());
    objeto->transform.SetPosition(transform().position());
    objeto->transform.SetRotation(transform().rotation());
    AudioSource* fuente = objeto->AddComponent<AudioSource>();
    // Leaves the decision to start playing to playNow alone.
    fuente->playOnAwake = false;
    fuente->minDistance = minDistance;
    fuente->volume = volume;
    fuente->clip = audioClip;
    fuente->loop = loop;
    fuente->spatialBlend = 1;
    if (!audioClip) {
        // Nothing to play, and no length to wait for: the source stays, silent.
        engine().log().Warning("BikeController on '" + gameObject().Path() + "': no clip for '" + audioName +
                               "'; it stays silent");
        return fuente;
    }
    if (playNow) fuente->Play();
    // Destroys the whole child object, not just the source. A reference kept to that source is
    // empty afterwards, so users of engineStartSource must expect null.
    if (destroyAfterFinished) Destroy(objeto, audioClip->length);
    return fuente;
}

void BikeController::FixedUpdate() {
    Vector3 angulos = transform().eulerAngles();
    // Only the roll is cleared; pitch and heading are written back as they were read.
    transform().SetEulerAngles({angulos.x, angulos.y, 0});
    Input& input = engine().input();
    m_verticalInput = input.GetAxis("Vertical");
    m_horizontalInput = input.GetAxis("Horizontal");
    frenar = input.GetAxis("Jump");

    // The doubling makes half input reach maxSteerAngle: with 45, an input of 0.25 gives 22.5
    // degrees and a full one 90.
    frontDriverW->steerAngle = maxSteerAngle * (m_horizontalInput * 2);

    // A radius of 0.3 at 100 rpm gives 10.8.
    currentSpeed = rearDriveW->radius * 6 * rearDriveW->rpm() * 60 / 1000;
    rearDriveW->motorTorque = maxTorque * m_verticalInput;
    Sonido(engine().time().deltaTime);

    riding::DibujarRueda(frontDriverW, frontDriverT);
    riding::DibujarRueda(rearDriveW, rearDriverT);

    // The motor torque set above is not cut while braking, so both act when throttle and brake are
    // held together.
    frontDriverW->brakeTorque = maxBrakeTorque * frenar;
    rearDriveW->brakeTorque = maxBrakeTorque * frenar;
}

void BikeController::Sonido(float paso) {
    // The source is empty until SoundsInitialize has run.
    if (!engineAudio) return;
    // A step of 0.02 s gives a share of 0.1. The cap matters from 0.2 s up, where a larger share
    // would overshoot the goal.
    float fraccion = std::min(1.0f, kRapidezSonido * paso);
    float volumen = std::clamp(m_verticalInput, kVolumenMinimo, kVolumenMaximo);
    // With revolutions at 0 and the default limits this is -666.7 / 7000, about -0.095, which
    // clamps to 0 and leaves the pitch goal at 1.
    float t = std::clamp((EngineRPM - MinEngineRPM / 1.5f) / (MinEngineRPM + MaxEngineRPM), 0.0f, 1.0f);
    engineAudio->volume = Acercar(engineAudio->volume, volumen, fraccion);
    engineAudio->pitch = Acercar(engineAudio->pitch, 1 + t, fraccion);
}

AULA_TYPE(BikeController) {
    type.Field("frontDriverW", &BikeController::frontDriverW)
        .Field("rearDriveW", &BikeController::rearDriveW)
        .Field("frontDriverT", &BikeController::frontDriverT)
        .Field("rearDriverT", &BikeController::rearDriverT)
        .Field("topSpeed", &BikeController::topSpeed)
        .Field("maxTorque", &BikeController::maxTorque)
        .Field("maxSteerAngle", &BikeController::maxSteerAngle)
        .Field("currentSpeed", &BikeController::currentSpeed)
        .Field("maxBrakeTorque", &BikeController::maxBrakeTorque)
        .Field("m_horizontalInput", &BikeController::m_horizontalInput)
        .Field("m_verticalInput", &BikeController::m_verticalInput)
        .Field("frenar", &BikeController::frenar)
        .Field("engineStartClip", &BikeController::engineStartClip)
        .Field("engineClip", &BikeController::engineClip)
        .Field("MaxEngineRPM", &BikeController::MaxEngineRPM)
        .Field("MinEngineRPM", &BikeController::MinEngineRPM)
        .Field("highSpeedSteerAngle", &BikeController::highSpeedSteerAngle)
        .Field("highSpeedSteerAngleAtSpeed", &BikeController::highSpeedSteerAngleAtSpeed)
        .Field("maxSpeed", &BikeController::maxSpeed)
        .Field("Brake", &BikeController::Brake);
}
