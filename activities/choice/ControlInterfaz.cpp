/*
 * Scrolls the tray of loose pieces while a button is held and switches the view of the model on
 * and off. Update moves the content by the flags that StateUp and StateDown set. Mostar and
 * Ocultar start an animation and an Esperar sequence, which notes the change in pendientes_ and
 * has Terminar apply the final state once the slide is over. OnDisable applies the noted changes
 * early when the object goes inactive.
 */
#include "activities/choice/ControlInterfaz.h"

#include <algorithm>

#include "activities/choice/BehaviourRompecabezas.h"
#include "engine/anim/Animator.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using namespace aula;

void ControlInterfaz::Update() {
    auto& rect = Require(_contenido->GetComponent<RectTransform>(), "the RectTransform of the tray's content");
    // The content may move by half of what exceeds the viewport: a height of 1300 gives a = 200.
    // The limit is tested before the step, so with 1310 (a = 205) the tray still goes from 200 to
    // 220. A height below 900 makes a negative, and from 0 neither test passes.
    float a = (rect.size.y - kVentana) * 0.5f;
    Transform& contenido = _contenido->transform;
    Vector3 p = contenido.localPosition();
    if (_Up && p.y < a) p.y = p.y + kPaso;
    if (_Down && p.y > -a) p.y = p.y - kPaso;
    if (p != contenido.localPosition()) contenido.SetLocalPosition(p);
}

void ControlInterfaz::StateUp(bool b) {
    _behaviourRompecabezas->SetFichas();
    _Up = b;
}

void ControlInterfaz::StateDown(bool b) {
    _behaviourRompecabezas->SetFichas();
    _Down = b;
}

void ControlInterfaz::Mostar() {
    for (auto& elemento : _elemetos) elemento->SetActive(false);
    SetInteractable(_ocultar, false);
    SetInteractable(_mostrar, false);
    _visualizacion->SetActive(true);
    Require(_visualizacion->GetComponent<Animator>(), "the Animator of the model view").Play("Mostrar_Rompecabezas");
    StartSequence(Esperar(Vista::Mostrada));
}

void ControlInterfaz::Ocultar() {
    Require(_visualizacion->GetComponent<Animator>(), "the Animator of the model view").Play("Ocultar_Rompecabezas");
    StartSequence(Esperar(Vista::Oculta));
}

Sequence ControlInterfaz::Esperar(Vista vista) {
    pendientes_.push_back(vista);
    co_await Seconds(kAnimacion);
    // Entries of one kind are interchangeable, so each sequence takes out the first that matches;
    // finding none means OnDisable has already finished the change.
    auto mia = std::find(pendientes_.begin(), pendientes_.end(), vista);
    if (mia == pendientes_.end()) co_return;
    pendientes_.erase(mia);
    Terminar(vista);
}

void ControlInterfaz::Terminar(Vista vista) {
    if (vista == Vista::Mostrada) {
        _mostrar->SetActive(false);
        _ocultar->SetActive(true);
        SetInteractable(_ocultar, true);
        return;
    }
    _ocultar->SetActive(false);
    _mostrar->SetActive(true);
    SetInteractable(_mostrar, true);
    for (auto& elemento : _elemetos) elemento->SetActive(true);
    _visualizacion->SetActive(false);
}

// Leaving the screen while the model view slides ends its sequence: the change is finished now,
// so the buttons are not left locked when the screen comes back.
void ControlInterfaz::OnDisable() {
    if (gameObject().activeInHierarchy()) return;  // only disabled: the sequences go on
    // The list is emptied before Terminar starts switching objects on and off. The changes are
    // applied in the order they were asked for, so the latest one decides the final state.
    std::vector<Vista> pendientes = std::move(pendientes_);
    pendientes_.clear();
    for (Vista vista : pendientes) Terminar(vista);
}

void ControlInterfaz::SetInteractable(const Ref<Object>& boton, bool b) {
    Require(boton->GetComponent<Button>(), ("the Button of '" + boton->name + "'").c_str()).interactable = b;
}

AULA_TYPE(ControlInterfaz) {
    type.Field("_behaviourRompecabezas", &ControlInterfaz::_behaviourRompecabezas)
        .Field("_contenido", &ControlInterfaz::_contenido)
        .Field("_Up", &ControlInterfaz::_Up)
        .Field("_Down", &ControlInterfaz::_Down)
        .Field("_elemetos", &ControlInterfaz::_elemetos)
        .Field("_ocultar", &ControlInterfaz::_ocultar)
        .Field("_mostrar", &ControlInterfaz::_mostrar)
        .Field("_visualizacion", &ControlInterfaz::_visualizacion)
        .Op("StateUp", &ControlInterfaz::StateUp)
        .Op("StateDown", &ControlInterfaz::StateDown)
        .Op("Mostar", &ControlInterfaz::Mostar)
        .Op("Ocultar", &ControlInterfaz::Ocultar);
}
