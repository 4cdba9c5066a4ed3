/*
 * Runs the round as a chain of delayed calls: a launch raises intentos and kicks the ball,
 * ApplyThrust puts it on its arc, OnCollisionEnter judges the flight and schedules EnablePlatform,
 * and that schedules ResetPalabras and Reset for the next attempt. intentos is the shared index:
 * it picks the words, the right target and the end of the round, and it is raised at the kick,
 * before the later steps read it. The ball is kinematic while it waits on the launcher, and both
 * ways to launch check this to refuse a second launch in flight.
 */
#include "activities/shooting/ParabolicShoot.h"

#include "activities/shooting/Raycast.h"
#include "activities/shooting/Target_validator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Numbers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Codec.h"

using namespace aula;
using Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts::Raycast;

namespace Recursos::NUVA_UNIDAD_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts {

namespace {

// Also the length of kRightTarget, so AnswerTrue checks intentos against it before it indexes the
// table.
constexpr int kAttempts = 6;
// The target holding the right word, attempt by attempt.
constexpr int kRightTarget[kAttempts] = {2, 1, 0, 2, 1, 2};

// An unset object, or one without a MeshRenderer, is passed over silently.
void SetMaterial(const Ref<Object>& o, const AssetRef<Material>& material) {
    if (!o) return;
    if (MeshRenderer* renderer = o->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(material);
}

void SetLights(const Object& target, const AssetRef<Material>& first, const AssetRef<Material>& second) {
    if (Target_validator* validator = target.GetComponent<Target_validator>()) {
        SetMaterial(validator->_light1, first);
        SetMaterial(validator->_light2, second);
    }
}

}  // namespace

// The vertical part solves d.y = v * t - g * t * t / 2 for v; x and z are plain distance over
// time. For d = (0, 0, 6), t = 3 and g = 9.81 the result is (0, 14.715, 2). t must not be 0, which
// ApplyThrust checks before it calls.
Vector3 ParabolicShoot::RequiredVelocity(Vector3 d, float t, float g) {
    return {d.x / t, (d.y + t * t * (g * 0.5f)) / t, d.z / t};
}

void ParabolicShoot::Start() {
    _Lanzar = true;
    _resetButton = false;
    _ballActive = false;
    aciertos = 0;
    intentos = 0;
    _Light1 = _Camera->TrueLight;
    _Light2 = _Camera->FalseLight;
    _rigidBody = GetComponent<Rigidbody>();
    // Kept relative to the launcher, so Reset finds the right place even if the launcher has moved
    // or turned since.
    _startPosition = transform().localPosition();
    Transform* parent = transform().parent();
    // Remembered because ApplyThrust detaches the ball and Reset has to attach it again; null if
    // the ball starts at the root.
    _parent = parent ? &parent->gameObject() : nullptr;
    ShowTrail(false);
    // Marks the right target of the first attempt; ResetPalabras does it for the later ones.
    AnswerTrue();
    // Repeating, Reset comes after 1 s and then every _time + 2.5 s, which is 5.5 s with the
    // default _time of 3.
    if (_repeat) InvokeRepeating("Reset", 1, _time + 2.5f);
    else Invoke("Reset", 1.5f);
}

void ParabolicShoot::Update() {
    if (intentos == kAttempts) {
        // The step is taken once, and with it the ball's pending calls end: the thrust scheduled
        // after the sixth kick would otherwise detach the ball from the hidden screen, make it
        // active again (stepping again every frame) and judge a seventh time after the
        // performance screen has read and cleared the stored count. So the sixth shot never counts.
        if (!stepTaken_) {
            stepTaken_ = true;
            CancelInvoke();
            GotoNext();
        }
        return;
    }
    if (Sphere) Sphere->transform.SetPosition(_target);
    // Seconds since the thrust; the value stands still once Reset lowers _shootCompleted.
    if (_shootCompleted) _elapsed = static_cast<float>(engine().time().time) - _timeStartThrust;
    _speed = _rigidBody->velocity();
    const Input& input = engine().input();
    if (input.GetKeyDown("Space") && _rigidBody->isKinematic) {
        ApplyStartVelocity();
        Invoke("ApplyThrust", 0.2f);
    }
    // A ball that has dropped to y = -2 goes back to the launcher as if R had been pressed.
    if (input.GetKeyDown("R") || transform().position().y <= -2) Reset();
    // Takes up the request left by ButtonLanzar, so the kick happens in Update and not inside the
    // button's call.
    if (_ballActive) {
        _ballActive = false;
        ApplyStartVelocity();
        Invoke("ApplyThrust", 0.2f);
    }
}

void ParabolicShoot::ButtonLanzar() {
    // Not kinematic means that the ball is already launched; the press is ignored.
    if (!_rigidBody->isKinematic) return;
    _Lanzar = false;
    _ballActive = true;
}

void ParabolicShoot::GotoNext() { _controlNavegacion->Forward(); }

void ParabolicShoot::ApplyStartVelocity() {
    // Space and the button can fall in the same frame: Space is handled first, and with the flag
    // lowered here Update does not launch a second time.
    _ballActive = false;
    _rigidBody->isKinematic = false;
    // From here on intentos is the index of the next attempt: after the first kick it is 1.
    intentos += 1;
    _rigidBody->AddForce({_startVelocity.x, 0, 0}, ForceMode::VelocityChange);
    _rigidBody->AddForce({0, _startVelocity.y, 0}, ForceMode::VelocityChange);
    _rigidBody->AddForce({0, 0, _startVelocity.z}, ForceMode::VelocityChange);
}

void ParabolicShoot::ApplyThrust() {
    // No arc takes no time: a flight time of 0 or less would divide by zero.
    if (_time <= 0) {
        engine().log().Warning("ParabolicShoot on '" + gameObject().Path() + "': _time is " + FormatFloat(_time) +
                               ", not a flight time; no thrust");
        return;
    }
    _rigidBody->isKinematic = false;
    ShowTrail(true);
    // Measured now, from where the kick has carried the ball, so the arc starts at its present
    // place.
    const Vector3 d = _target - transform().position();
    // Detached, the ball no longer follows the launcher's movements during its flight.
    transform().SetParent(nullptr);
    const float t = _time;
    const float g = PhysicsWorld::Of(*this).gravity().Magnitude();
    const Vector3 v = RequiredVelocity(d, t, g);
    // Only the difference is added, so what is left of the kick does not spoil the arc: with an
    // upward speed of 1 and 14.7 needed, 13.7 is added.
    const Vector3 change = v - _rigidBody->velocity();
    _rigidBody->AddForce({change.x, 0, 0}, ForceMode::VelocityChange);
    _rigidBody->AddForce({0, change.y, 0}, ForceMode::VelocityChange);
    _rigidBody->AddForce({0, 0, change.z}, ForceMode::VelocityChange);
    _timeStartThrust = static_cast<float>(engine().time().time);
    _shootCompleted = true;
    // Opens a new flight: together with _shootCompleted this lets the next collision be judged.
    flightJudged_ = false;
}

void ParabolicShoot::OnCollisionEnter(Collision& collision) {
    // A flight is judged at its first collision only: a bounce or a second contact neither counts
    // again (aciertos never exceeds the launches) nor schedules a lock that would cut the next
    // attempt short.
    if (!_shootCompleted || flightJudged_) return;
    flightJudged_ = true;
    // The struck object only needs the tag; the verdict comes from Platform, the target aimed at,
    // whichever one was touched.
    if (collision.gameObject->CompareTag("target")) {
        Target_validator* aimed = Platform ? Platform->GetComponent<Target_validator>() : nullptr;
        if (!aimed) {
            engine().log().Warning("ParabolicShoot on '" + gameObject().Path() +
                                   "': the aimed Platform is not a target with a Target_validator; the shot is not judged");
        } else if (aimed->_True) {
            aciertos += 1;
            engine().settings().SetInt("aciertos", aciertos);
            // The changed tag keeps the verdict visible: EnablePlatform whitens the lights of
            // those still tagged "target" and leaves this one's alone.
            Platform->tag = "Select";
            _textAciertos->text = std::to_string(aciertos);
            _textIntentos->text = std::to_string(intentos);
            SetLights(*Platform, _Light1, _Light1);
            SetMaterial(Platform, _Camera->Ring);
        } else {
            _textIntentos->text = std::to_string(intentos);
            Platform->tag = "Select";
            SetLights(*Platform, _Light2, _Light2);
            SetMaterial(Platform, _Camera->Ring);
            // A wrong shot locks the other targets at once; after a right one they wait for the
            // delayed call below.
            EnablePlatform();
        }
        if (collision.gameObject->transform.position() == _target) {
            auto& onHit = OnHit.In(scene());
            if (onHit.HasSubscribers()) onHit.Invoke();
        }
    }
    // Reached for any first collision of a flight, the ground included, so a miss also leads on to
    // the next attempt.
    Invoke("EnablePlatform", 0.1f);
}

void ParabolicShoot::EnablePlatform() {
    for (auto& target : _Camera->Targets) {
        if (!target) continue;
        if (target->CompareTag("target")) {
            target->tag = "Select";
            SetLights(*target, _Camera->Withe, _Camera->Withe);
            SetMaterial(target, _Camera->Ring);
        }
        if (target->CompareTag("Select")) SetMaterial(target, _Camera->Ring);
        // At 1 to 5 another attempt follows and is prepared in 2 s; at 6 nothing more is
        // scheduled.
        if (intentos <= 5) {
            Invoke("ResetPalabras", 2);
            Invoke("Reset", 2);
        }
    }
}

void ParabolicShoot::ResetPalabras() {
    const auto& targets = _Camera->Targets;
    if (targets.size() < 3) {
        engine().log().Warning("ParabolicShoot on '" + gameObject().Path() + "': the aim has " +
                               std::to_string(targets.size()) + " targets, not 3; no words are shown");
    } else {
        for (size_t i = 0; i < 3; ++i) {
            Target_validator* validator = targets[i] ? targets[i]->GetComponent<Target_validator>() : nullptr;
            // Children count from 0, so the word's sprite sits on the fourth child of the target.
            Transform* word = targets[i] ? targets[i]->transform.GetChild(3) : nullptr;
            SpriteRenderer* renderer = word ? word->gameObject().GetComponent<SpriteRenderer>() : nullptr;
            // Past the end of a word list (or on a target without one) nothing is shown.
            if (!validator || !renderer || intentos < 0 || intentos >= static_cast<int>(validator->_Palabras.size())) {
                engine().log().Warning("ParabolicShoot on '" + gameObject().Path() + "': target " + std::to_string(i) +
                                       " has no word " + std::to_string(intentos) + " to show");
                continue;
            }
            // intentos was raised at the kick, so after the first launch word 1 of each list
            // appears, not word 0.
            renderer->sprite = validator->_Palabras[static_cast<size_t>(intentos)];
        }
    }
    for (auto& target : targets) {
        // Only locked targets are opened again: they get back the tag that OnCollisionEnter looks
        // for and their two resting lights.
        if (!target || !target->CompareTag("Select")) continue;
        target->tag = "target";
        SetLights(*target, _Camera->_light1, _Camera->_light2);
        SetMaterial(target, _Camera->Ring);
    }
    _Lanzar = true;
    _ballActive = false;
    // Called with the same intentos as the words above, so the right target always belongs to the
    // words of that attempt.
    AnswerTrue();
}

void ParabolicShoot::AnswerTrue() {
    // After the sixth launch the table has no entry; the flags keep their last values.
    if (intentos < 0 || intentos >= kAttempts) return;
    const auto& targets = _Camera->Targets;
    if (targets.size() < 3) {
        engine().log().Warning("ParabolicShoot on '" + gameObject().Path() + "': the aim has " +
                               std::to_string(targets.size()) + " targets, not 3; no target is right");
        return;
    }
    for (int i = 0; i < 3; ++i) {
        Target_validator* validator = targets[i] ? targets[i]->GetComponent<Target_validator>() : nullptr;
        // Sets all three flags, so the previous answer is cleared as well: at intentos 1 the table
        // gives 1, and targets 0 and 2 become false.
        if (validator) validator->_True = i == kRightTarget[intentos];
    }
}

// Puts the ball back without touching intentos, so a launch broken off with R still counts as an
// attempt.
void ParabolicShoot::Reset() {
    ShowTrail(false);
    // Attached before the position is set, because _startPosition is relative to the launcher.
    transform().SetParent(_parent ? &_parent->transform : nullptr);
    _shootCompleted = false;
    _rigidBody->isKinematic = true;
    transform().SetLocalPosition(_startPosition);
    _Lanzar = true;
}

// Does nothing on a ball without a TrailRenderer. The trail shows from the thrust until Reset.
void ParabolicShoot::ShowTrail(bool shown) {
    if (TrailRenderer* trail = GetComponent<TrailRenderer>()) trail->SetEnabled(shown);
}

}  // namespace Recursos::NUVA_UNIDAD_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts

using Recursos::NUVA_UNIDAD_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts::ParabolicShoot;

// The methods scheduled by name above (Reset, ApplyThrust, EnablePlatform, ResetPalabras) are
// registered here under the same strings; a renamed one has to change in both places.
AULA_TYPE_NAMED("Recursos.NUVA_UNIDAD_3.AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR.Scripts.ParabolicShoot", ParabolicShoot) {
    type.Field("_target", &ParabolicShoot::_target)
        .Field("Sphere", &ParabolicShoot::Sphere)
        .Field("Catapult", &ParabolicShoot::Catapult)
        .Field("Platform", &ParabolicShoot::Platform)
        .Field("_controlNavegacion", &ParabolicShoot::_controlNavegacion)
        .Field("_red", &ParabolicShoot::_red)
        .Field("_Camera", &ParabolicShoot::_Camera)
        .Field("_time", &ParabolicShoot::_time)
        .Field("_repeat", &ParabolicShoot::_repeat)
        .Field("_startVelocity", &ParabolicShoot::_startVelocity)
        .Field("_speed", &ParabolicShoot::_speed)
        .Field("_elapsed", &ParabolicShoot::_elapsed)
        .Field("_rigidBody", &ParabolicShoot::_rigidBody)
        .Field("_startPosition", &ParabolicShoot::_startPosition)
        .Field("_parent", &ParabolicShoot::_parent)
        .Field("_parent2", &ParabolicShoot::_parent2)
        .Field("_timeStartThrust", &ParabolicShoot::_timeStartThrust)
        .Field("_shootCompleted", &ParabolicShoot::_shootCompleted)
        .Field("_Light1", &ParabolicShoot::_Light1)
        .Field("_Light2", &ParabolicShoot::_Light2)
        .Field("_Lanzar", &ParabolicShoot::_Lanzar)
        .Field("_resetButton", &ParabolicShoot::_resetButton)
        .Field("_ballActive", &ParabolicShoot::_ballActive)
        .Field("aciertos", &ParabolicShoot::aciertos)
        .Field("intentos", &ParabolicShoot::intentos)
        .Field("_textAciertos", &ParabolicShoot::_textAciertos)
        .Field("_textIntentos", &ParabolicShoot::_textIntentos)
        .Op("ButtonLanzar", &ParabolicShoot::ButtonLanzar)
        .Op("GotoNext", &ParabolicShoot::GotoNext)
        .Op("Reset", &ParabolicShoot::Reset)
        .Op("ApplyThrust", &ParabolicShoot::ApplyThrust)
        .Op("EnablePlatform", &ParabolicShoot::EnablePlatform)
        .Op("ResetPalabras", &ParabolicShoot::ResetPalabras)
        .Op("AnswerTrue", &ParabolicShoot::AnswerTrue)
        .Op("ApplyStartVelocity", &ParabolicShoot::ApplyStartVelocity);
}
