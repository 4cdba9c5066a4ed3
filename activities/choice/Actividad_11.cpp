/*
 * Runs a quiz around a spinning wheel, with _stateRuleta as the gate for answers. Update polls for
 * a press; Responder casts it into the scene, compares the number in the hit object's name with
 * the pointer's _posF, counts the answer and closes the gate. A timed sequence then clears the
 * result and calls SetGiroRuleta, and the wheel's next rest opens the gate again. From the seventh
 * answer on, Update writes the score line and leaves the wheel to Terminar, which holds it for
 * good.
 */
#include "activities/choice/Actividad_11.h"

#include "activities/choice/BehaviourColisinador.h"
#include "activities/choice/Behaviour_Ruleta.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Numbers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Codec.h"
#include "engine/render/Render.h"
#include "engine/input/Input.h"

using namespace aula;

void Actividad_11::Start() {
    intentos = 0;
    aciertos = 0;
    if (_botones.empty() || !_botones[0]) {
        engine().log().Warning("Actividad_11 on '" + gameObject().Path() +
                               "' has no first button to take the buttons' colour from; it stays white");
        return;
    }
    // Read once, before an answer has tinted the button; InstanciarBotones paints this colour
    // back.
    _defaultColor = Require(_botones[0]->GetComponent<MeshRenderer>(), "the mesh renderer of the first button")
                        .material()
                        .color;
}

void Actividad_11::Update() {
    // Right, wrong, wrong, wrong gives 4 - 1 = 3 with 4 below 6, so the help shows; three right
    // and then three wrong gives 6 - 3 = 3, but 6 is not below 6.
    if (intentos - aciertos == kErroresAyuda && intentos < kIntentosAyuda) _textPopUp->SetActive(true);
    if (intentos >= kRespuestas) {
        Transform* linea = _desempeño->transform.GetChild(0);
        Require(linea ? linea->gameObject().GetComponent<Text>() : nullptr, "the performance line's label")
            .text = PerformanceLine(aciertos, intentos, kEspaciosDesempeño, Precision::Single);
        // The end begins once: a hold begun in every frame would keep resetting the roulette
        // (and stacking sequences) for as long as the scene lasts.
        if (!terminando_) {
            terminando_ = true;
            StartSequence(Terminar());
        }
        // Leaves before Responder, so an eighth answer cannot be counted.
        return;
    }
    Responder();
}

void Actividad_11::Responder() {
    Input& input = engine().input();
    // Mouse and touch share one flag, so a press reported as both counts once; the ray below goes
    // through mousePosition in either case.
    bool pressed = input.GetMouseButtonDown(0) || (input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began);
    if (!pressed) return;
    Camera* camera = Camera::main(scene());
    if (!camera) {
        engine().log().Warning("Actividad_11: there is no main camera to cast the tap through");
        return;
    }
    RaycastHit hit;
    if (!PhysicsWorld::Of(*this).Raycast(camera->ScreenPointToRay(input.mousePosition()), hit)) return;
    if (!_behaviourRuleta->_stateRuleta) return;
    // The name is the button's number. A hit on something like the sector "Cyan" gives no number
    // and ends here uncounted.
    std::optional<int> numero = ParseInt(hit.gameObject->name);
    if (!numero) return;
    Object& button = *hit.gameObject;
    if (*numero != _behaviourColisinador->_posF) {
        Luces("Luces_Mal");
        _controlAudio->PlayAudio(Sonido::Mal);
        intentos = intentos + 1;
        _textIntentos->text = std::to_string(intentos);
        // Closed in the same frame as the count, so a second tap while the result shows cannot
        // score again.
        _behaviourRuleta->_stateRuleta = false;
        engine().log().Info("Incorrecto");
        Colorear(button, Color::Red());
        StartSequence(InstanciarBotones());
    } else {
        Luces("Luces_Bien");
        _controlAudio->PlayAudio(Sonido::Bien);
        intentos = intentos + 1;
        aciertos = aciertos + 1;
        _textAciertos->text = std::to_string(aciertos);
        _textIntentos->text = std::to_string(intentos);
        _behaviourRuleta->_stateRuleta = false;
        engine().log().Info("Correcto");
        Colorear(button, Color::Green());
        StartSequence(DesactivarButton(&button));
    }
}

void Actividad_11::SetGiroRuleta(int min, int max) {
    // Once the performance panel is up the roulette stays at rest: the pointer's short spin off
    // a used-up sector would otherwise set it turning under the panel.
    if (terminado_) return;
    _behaviourRuleta->vel = static_cast<float>(engine().random().Range(min, max));
    _behaviourRuleta->_stateGiro = false;
    // A spin is no rest: the short spin off a used-up sector starts while the roulette is at rest
    // and would leave answers open while it turns, judged against the phrase it is leaving.
    _behaviourRuleta->_stateRuleta = false;
}

Sequence Actividad_11::InstanciarBotones() {
    co_await Seconds(kEsperaRespuesta);
    Luces("Luces_Idle");
    // Buttons already answered right are repainted too, but stay out of sight because their
    // renderers are off.
    for (auto& button : _botones)
        if (button) Colorear(*button, _defaultColor);
    SetGiroRuleta(800, 2000);
}

Sequence Actividad_11::DesactivarButton(Object* button) {
    Ref<Object> boton = button;
    co_await Seconds(kEsperaRespuesta);
    Luces("Luces_Idle");
    // Renderer off hides the button and collider off takes it out of the ray's reach; the object
    // itself stays active.
    Require(boton->GetComponent<MeshRenderer>(), "the button's mesh renderer").SetEnabled(false);
    Require(boton->GetComponent<BoxCollider>(), "the button's box collider").SetEnabled(false);
    // A sector that is gone (or was never seen) is skipped: the wheel must still spin again, or
    // the activity would wait for ever.
    Object* color = _behaviourColisinador->_ObjectColor.Get();
    MeshRenderer* sector = color ? color->GetComponent<MeshRenderer>() : nullptr;
    if (sector) sector->SetEnabled(false);
    else engine().log().Warning("Actividad_11: there is no sector under the pointer to take out of play");
    SetGiroRuleta(800, 2000);
}

// Update starts this one frame after the seventh answer, so that answer's own sequence normally
// wakes first and spins the wheel once more. Setting vel to 0 and _stateGiro to true undoes that
// spin, and terminado_ then makes SetGiroRuleta refuse later ones.
Sequence Actividad_11::Terminar() {
    co_await Seconds(kEsperaRespuesta);
    _desempeño->SetActive(true);
    _behaviourRuleta->vel = 0;
    _behaviourRuleta->_stateGiro = true;
    terminado_ = true;
}

void Actividad_11::Luces(const char* estado) {
    Require(_luces->GetComponent<Animator>(), "the light panel's animator").Play(estado);
}

void Actividad_11::Colorear(Object& button, Color color) {
    // The message is a temporary string; it lives until the end of this whole statement, so the
    // pointer from c_str() stays valid inside Require.
    Require(button.GetComponent<MeshRenderer>(), ("the mesh renderer of button '" + button.name + "'").c_str())
        .material()
        .color = color;
}

// terminando_ and terminado_ are not registered: they are progress of the running scene, not
// settings.
AULA_TYPE(Actividad_11) {
    type.Field("_behaviourColisinador", &Actividad_11::_behaviourColisinador)
        .Field("_behaviourRuleta", &Actividad_11::_behaviourRuleta)
        .Field("_controlAudio", &Actividad_11::_controlAudio)
        .Field("_botones", &Actividad_11::_botones)
        .Field("_defaultColor", &Actividad_11::_defaultColor)
        .Field("_desempeño", &Actividad_11::_desempeño)
        .Field("_textIntentos", &Actividad_11::_textIntentos)
        .Field("_textAciertos", &Actividad_11::_textAciertos)
        .Field("intentos", &Actividad_11::intentos)
        .Field("aciertos", &Actividad_11::aciertos)
        .Field("_textPopUp", &Actividad_11::_textPopUp)
        .Field("_luces", &Actividad_11::_luces);
}
