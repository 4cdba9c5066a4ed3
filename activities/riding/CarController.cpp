/*
 * Turns the two axes into steering, drive and brake torque in the physics step, and copies the
 * colliders' poses to the visible wheels in Update. Brake is the shared switch: triggers, the
 * quiz's activity and the answer sequence set it, and the next FixedUpdate carries it to the
 * wheels and the sounds. A question trigger holds the car, EvaluarQuestion colours the options,
 * and DelayQuestion lets the car go two seconds later.
 */
#include "activities/riding/CarController.h"

#include "activities/riding/M9U4ControlActivity.h"
#include "activities/riding/M9U4ControlUI.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void CarController::Start() {
    rb = GetComponent<Rigidbody>();
    _audioSource = GetComponent<AudioSource>();
}

void CarController::FixedUpdate() {
    Forward = engine().input().GetAxis("Vertical");
    Turn = engine().input().GetAxis("Horizontal");
    if (_arms) _arms->transform.SetLocalEulerAngles({0, 0, -15 * Turn});
    // Runs before currentSpeed is worked out again below, so the braking sound is chosen by the
    // speed of the previous step.
    Sonidos();
    WheelFL->steerAngle = maxSteerAngle * Turn;
    WheelFR->steerAngle = maxSteerAngle * Turn;
    currentSpeed = Velocidad(WheelBL->radius, WheelBL->rpm());
    // At or above topSpeed the torques keep their last values instead of dropping to 0, and a new
    // Forward, even a reversed one, waits until the speed is below the limit.
    if (currentSpeed < topSpeed) {
        WheelBL->motorTorque = maxTorque * Forward;
        WheelBR->motorTorque = maxTorque * Forward;
    }
    // Written in every step, braking or not, so that Brake = 0 clears the torque of an earlier
    // stop.
    for (WheelCollider* wheel : {WheelFL.Get(), WheelFR.Get(), WheelBL.Get(), WheelBR.Get()})
        if (wheel) wheel->brakeTorque = maxBrakeTorque * Brake;
}

void CarController::Sonidos() {
    if (!_audioSource) return;
    if (Forward > 0.05f && Brake == 0) {
        // Starting only when the source is silent lets the driving clip run on instead of
        // beginning again at each physics step.
        if (!_audioSource->isPlaying())
            if (auto* clip = Clip(0)) {
                _audioSource->clip = *clip;
                _audioSource->Play();
            }
    } else {
        _audioSource->Stop();
    }
    if (Brake == 1 && currentSpeed > 1) {
        _audioSource->Stop();
        if (auto* clip = Clip(1)) {
            _audioSource->clip = *clip;
            _audioSource->Play();
        }
    }
}

// An empty place in the list counts as missing, just like a short list. One flag serves both
// sounds, so a second missing clip adds no second line. The pointer leads into _clips and is meant
// for use at once.
const AssetRef<AudioClip>* CarController::Clip(size_t index) {
    if (index < _clips.size() && _clips[index]) return &_clips[index];
    if (!pocosClips_)
        engine().log().Warning("CarController on '" + gameObject().Path() + "': the car has no sound " +
                               std::to_string(index) + " (driving, braking); it drives without it");
    pocosClips_ = true;
    return nullptr;
}

// The sign of rpm is kept: a negative rpm gives a negative speed, which stays below any positive
// topSpeed.
float CarController::Velocidad(float radius, float rpm) { return radius * 6 * rpm * 60 / 1000; }

void CarController::Update() {
    Rueda(*WheelFL, *FL);
    Rueda(*WheelBL, *BL);
    Rueda(*WheelFR, *FR);
    Rueda(*WheelBR, *BR);
}

void CarController::Rueda(const WheelCollider& wheel, Object& visible) {
    Vector3 position;
    Quaternion rotation;
    wheel.GetWorldPose(position, rotation);
    visible.transform.SetPosition(position);
    visible.transform.SetRotation(rotation);
}

void CarController::OnTriggerEnter(Collider& other) {
    const std::string& name = other.gameObject().name;
    M9U4ControlActivity& activity = *_m9U4ControlActivity;
    if (name == "ColliderTurno") {
        // Turns 1 to 4 have words; _turno is 5 once the fourth is laid out, and the next start
        // trigger then ends the quiz.
        if (activity._turno > 4) _m9U4ControlUi->ShowDesempeño();
        else activity.ShowText();
    } else if (name == "ColliderClaves") {
        // The two triggers take turns: this one switches itself off and the start trigger back on
        // for the next round.
        activity._conceptos->SetActive(false);
        activity._claves->SetActive(true);
        activity._startCollision->SetActive(true);
        activity._clavesCollision->SetActive(false);
    } else if (name == "ColliderQuestion") {
        Brake = 1;
        activity.MostrarPregunta();
    }
}

void CarController::BrakeTrue() { Brake = 1; }
void CarController::BrakeFalse() { Brake = 0; }

void CarController::EvaluarQuestion(int answer) {
    M9U4ControlActivity& activity = *_m9U4ControlActivity;
    int k = activity._turno;
    // _turno has already moved on when a turn's question is asked, hence the minus one. At _turno
    // 4 the right answer is 3: answering 3 turns number 3 green, anything else turns 1, 2 and 4
    // red.
    if (k >= 2 && k <= 5) {
        int right = k - 1;
        if (answer == right) {
            activity.MostrarNumero(right, M9U4ControlActivity::Numero::Verde);
        } else {
            for (int option = 1; option <= 4; ++option)
                if (option != right) activity.MostrarNumero(option, M9U4ControlActivity::Numero::Rojo);
        }
    }
    // Started for every answer, even when _turno is out of range and nothing is coloured, so the
    // car is not left braked.
    StartSequence(DelayQuestion());
}

Sequence CarController::DelayQuestion() {
    co_await Seconds(2);
    _m9U4ControlActivity->_questionCollision->SetActive(false);
    _m9U4ControlActivity->_parrafoQuestion->gameObject().SetActive(false);
    Brake = 0;
}

AULA_TYPE(CarController) {
    type.Field("Joystick1", &CarController::Joystick1)
        .Field("WheelFL", &CarController::WheelFL)
        .Field("WheelFR", &CarController::WheelFR)
        .Field("WheelBL", &CarController::WheelBL)
        .Field("WheelBR", &CarController::WheelBR)
        .Field("FL", &CarController::FL)
        .Field("FR", &CarController::FR)
        .Field("BL", &CarController::BL)
        .Field("BR", &CarController::BR)
        .Field("topSpeed", &CarController::topSpeed)
        .Field("maxTorque", &CarController::maxTorque)
        .Field("maxSteerAngle", &CarController::maxSteerAngle)
        .Field("currentSpeed", &CarController::currentSpeed)
        .Field("maxBrakeTorque", &CarController::maxBrakeTorque)
        .Field("Forward", &CarController::Forward)
        .Field("Turn", &CarController::Turn)
        .Field("Brake", &CarController::Brake)
        .Field("rb", &CarController::rb)
        .Field("_arms", &CarController::_arms)
        .Field("_m9U4ControlActivity", &CarController::_m9U4ControlActivity)
        .Field("_m9U4ControlUi", &CarController::_m9U4ControlUi)
        .Field("_clips", &CarController::_clips)
        .Field("_audioSource", &CarController::_audioSource)
        .Op("BrakeTrue", &CarController::BrakeTrue)
        .Op("BrakeFalse", &CarController::BrakeFalse)
        .Op("EvaluarQuestion", &CarController::EvaluarQuestion)
        .Op("DelayQuestion", &CarController::DelayQuestion);
}
