#include "activities/text/BehaviourAcertijos.h"

#include "activities/text/ControlAcertijos.h"
#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace {

// The passage zones by exact name; the position is the passage animation's number.
const char* const kPasajes[] = {"EntradaOcean", "SalidaOcean", "EntradaDungeon", "SalidaDungeon"};

int PassageNumber(const std::string& name) {
    for (int k = 0; k < 4; ++k)
        if (name == kPasajes[k]) return k;
    return -1;
}

template <class T>
bool InRange(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size());
}

}  // namespace

void BehaviourAcertijos::Start() {
    contadorBien = 0;
    contadorMal = 0;
    _animator = GetComponent<Animator>();
    _resueltos = std::vector<int>(_acertijos.size(), kSinJuzgar);
}

void BehaviourAcertijos::OnTriggerEnter(Collider& other) {
    Object& zona = other.gameObject();
    for (int k = 0; k < static_cast<int>(_personajes.size()); ++k) {
        if (_personajes[static_cast<size_t>(k)].Get() == &zona) return OpenRiddle(k);
    }
    if (zona.name == "Water") return StartWaterCarry();
    int pasaje = PassageNumber(zona.name);
    if (pasaje >= 0) StartPassage(pasaje);
}

void BehaviourAcertijos::OpenRiddle(int k) {
    if (!InRange(_acertijos, k) || !_acertijos[static_cast<size_t>(k)] || !InRange(_resueltos, k)) {
        engine().log().Warning("BehaviourAcertijos: riddle character " + std::to_string(k) + " ('" +
                               _personajes[static_cast<size_t>(k)]->name + "') has no riddle panel; nothing opens");
        return;
    }
    index = k;
    Object* acertijo = _acertijos[static_cast<size_t>(k)].Get();
    acertijo->SetActive(true);
    _controlAudio->PlayAudio(Sonido::Acertijo);
    // A riddle already judged opens as it was left: answers locked, close button shown.
    if (_resueltos[static_cast<size_t>(k)] == kSinJuzgar) GetDefault(acertijo);
}

void BehaviourAcertijos::StartWaterCarry() {
    if (!_target) {
        engine().log().Warning("BehaviourAcertijos: the water has no _target to carry the character to; nothing happens");
        return;
    }
    _animationWater->SetActive(true);
    StartSequence(AnimationWater());
    SetKinematic(true);
    stateWater = true;
}

void BehaviourAcertijos::StartPassage(int k) {
    const std::string passage = std::string("passage '") + kPasajes[k] + "'";
    if (!_animator) {
        engine().log().Warning("BehaviourAcertijos: " + passage + " needs an Animator on '" + gameObject().Path() +
                               "'; nothing happens");
        return;
    }
    if (_controllers.size() < 2 || !_controllers[0] || !_controllers[1]) {
        engine().log().Warning("BehaviourAcertijos: " + passage +
                               " needs _controllers 0 (normal) and 1 (passages); nothing happens");
        return;
    }
    if (!InRange(_animations, k) || !_animations[static_cast<size_t>(k)]) {
        engine().log().Warning("BehaviourAcertijos: " + passage + " has no entry " + std::to_string(k) +
                               " in _animations; nothing happens");
        return;
    }
    const AnimationClip& animacion = *_animations[static_cast<size_t>(k)];
    _animator->runtimeAnimatorController = _controllers[1];
    _animator->Play(animacion.name);
    StartSequence(SetTransition(RoundToInt(animacion.length), k));
}

void BehaviourAcertijos::Update() {
    if (!stateWater) return;
    if (!_target) {
        engine().log().Warning("BehaviourAcertijos: the water's _target is gone; the carry stops here");
        SetKinematic(false);
        stateWater = false;
        return;
    }
    Vector3 destino = _target->transform.position();
    float paso = speed * engine().time().deltaTime;
    transform().SetPosition(Vector3::MoveTowards(transform().position(), destino, paso));
    if (Vector3::Distance(transform().position(), destino) < 0.001f) {
        SetKinematic(false);
        stateWater = false;
    }
}

void BehaviourAcertijos::SetKinematic(bool value) {
    if (auto* cuerpo = GetComponent<Rigidbody>()) {
        cuerpo->isKinematic = value;
        return;
    }
    engine().log().Warning("BehaviourAcertijos: '" + gameObject().Path() +
                           "' has no Rigidbody to make " + (value ? "kinematic" : "dynamic"));
}

void BehaviourAcertijos::GetDefault(Object* acertijo) {
    if (!acertijo) {
        engine().log().Warning("BehaviourAcertijos.GetDefault: no riddle panel given; nothing is prepared");
        return;
    }
    // The panel prepared last is not counted again.
    if (acertijo == temporal.Get()) return;
    // Copied: hiding the close button runs its disable hooks, which may change the children.
    std::vector<Object*> hijos = acertijo->transform.children();
    for (Object* hijo : hijos) {
        if (hijo->transform.childCount() == 0) {
            _close = hijo;
            hijo->SetActive(false);
        } else {
            _preguntas += 1;
        }
    }
    temporal = acertijo;
}

void BehaviourAcertijos::SetTemporales() {
    _controlAcertijos->OlvidarRespuestas();
    _preguntas = 0;
    _close = nullptr;
}

bool BehaviourAcertijos::HayAcertijoAbierto() const {
    return InRange(_acertijos, index) && InRange(_resueltos, index) && _acertijos[static_cast<size_t>(index)];
}

void BehaviourAcertijos::RegistrarResultado(bool resuelto) {
    if (!HayAcertijoAbierto()) {
        engine().log().Warning("BehaviourAcertijos.RegistrarResultado: riddle " + std::to_string(index) +
                               " has no panel; nothing is recorded");
        return;
    }
    if (resuelto) contadorBien += 1;
    else contadorMal += 1;
    if (_close) _close->SetActive(true);
    _acertijos[static_cast<size_t>(index)]->SetActive(false);
    _resueltos[static_cast<size_t>(index)] = resuelto ? kResuelto : kJuzgadoMal;
}

bool BehaviourAcertijos::MostrarResuelto() {
    if (!InRange(_texts, index) || !_texts[static_cast<size_t>(index)]) return false;
    _texts[static_cast<size_t>(index)]->gameObject().SetActive(true);
    return true;
}

void BehaviourAcertijos::MostrarFinal() {
    if (contadorBien == kAcertijos) _FinalBien->SetActive(true);
    else _FinalMal->SetActive(true);
}

void BehaviourAcertijos::MostrarDesempeño(int intentos) {
    _Desempeño->SetActive(true);
    _textDesempeño->text = PerformanceLine(contadorBien, intentos, kEspaciosDesempeño, Precision::Single);
}

Sequence BehaviourAcertijos::AnimationWater() {
    co_await Seconds(6);
    _animationWater->SetActive(false);
}

Sequence BehaviourAcertijos::SetTransition(int delay, int anim) {
    co_await Seconds(delay);
    _playerPos = transform().localPosition();
    _animator->SetEnabled(false);
    if (InRange(_controllers, 0)) _animator->runtimeAnimatorController = _controllers[0];
    transform().SetPosition(_playerPos);
    _animator->SetEnabled(true);
    if (anim != 2 && anim != 3) co_return;
    Transform* tercero = transform().GetChild(2);
    if (!tercero) {
        engine().log().Warning("BehaviourAcertijos: '" + gameObject().Path() +
                               "' has no third child to place for the dungeon");
        co_return;
    }
    if (anim == 3) tercero->SetLocalPosition({0, 2, -3});
    else tercero->SetLocalPosition({0, 1.5f, -1.5f});
}

AULA_TYPE(BehaviourAcertijos) {
    type.Field("_controlAcertijos", &BehaviourAcertijos::_controlAcertijos)
        .Field("_controlAudio", &BehaviourAcertijos::_controlAudio)
        .Field("_personajes", &BehaviourAcertijos::_personajes)
        .Field("_acertijos", &BehaviourAcertijos::_acertijos)
        .Field("_caracteres", &BehaviourAcertijos::_caracteres)
        .Field("_texts", &BehaviourAcertijos::_texts)
        .Field("_resueltos", &BehaviourAcertijos::_resueltos)
        .Field("_listBien", &BehaviourAcertijos::_listBien)
        .Field("_listMal", &BehaviourAcertijos::_listMal)
        .Field("_controllers", &BehaviourAcertijos::_controllers)
        .Field("_animations", &BehaviourAcertijos::_animations)
        .Field("_cameraPosition", &BehaviourAcertijos::_cameraPosition)
        .Field("_cameraRotation", &BehaviourAcertijos::_cameraRotation)
        .Field("_animator", &BehaviourAcertijos::_animator)
        .Field("_playerPos", &BehaviourAcertijos::_playerPos)
        .Field("index", &BehaviourAcertijos::index)
        .Field("_preguntas", &BehaviourAcertijos::_preguntas)
        .Field("_close", &BehaviourAcertijos::_close)
        .Field("_target", &BehaviourAcertijos::_target)
        .Field("speed", &BehaviourAcertijos::speed)
        .Field("stateWater", &BehaviourAcertijos::stateWater)
        .Field("_animationWater", &BehaviourAcertijos::_animationWater)
        .Field("_FinalBien", &BehaviourAcertijos::_FinalBien)
        .Field("_FinalMal", &BehaviourAcertijos::_FinalMal)
        .Field("_Desempeño", &BehaviourAcertijos::_Desempeño)
        .Field("_textDesempeño", &BehaviourAcertijos::_textDesempeño)
        .Field("contadorBien", &BehaviourAcertijos::contadorBien)
        .Field("contadorMal", &BehaviourAcertijos::contadorMal)
        .Field("temporal", &BehaviourAcertijos::temporal)
        .Op("GetDefault", &BehaviourAcertijos::GetDefault)
        .Op("SetTemporales", &BehaviourAcertijos::SetTemporales)
        .Op("AnimationWater", &BehaviourAcertijos::AnimationWater);
    // SetTransition takes two arguments, more than a call by name carries; a passage starts it.
}
