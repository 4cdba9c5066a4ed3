/*
 * Turns menu operations into animations and visibility changes. The expand button and the page
 * strip each keep a flag for their last requested state, and that flag chooses the next animation.
 * Opening the information panel also closes the expand button, so the two share one flag.
 */
#include "shell/Interfaz2D_Behaviour.h"

#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"
#include "engine/storage/Settings.h"

using namespace aula;

namespace {
// The object's path goes into the name given to Require, so a missing animator can be traced to
// its object.
void PlayOn(Object& target, const std::string& state) {
    Require(target.GetComponent<Animator>(), ("the animator on '" + target.Path() + "'").c_str()).Play(state);
}
}  // namespace

void Interfaz2D_Behaviour::Awake() { _ButtonMas->SetActive(true); }

// The flag says whether the button is open: the first call plays the opening, the second the
// closing.
void Interfaz2D_Behaviour::StateButtonMas() {
    if (stateButton) {
        PlayOn(*_ButtonMas, "CloseButtonMas");
        stateButton = false;
    } else {
        PlayOn(*_ButtonMas, "OpenButtonMas");
        stateButton = true;
    }
}

void Interfaz2D_Behaviour::OpenInformacion() {
    _Informacion->SetActive(true);
    PlayOn(*_ButtonMas, "CloseButtonMas");
    // Must follow the closing animation played here, whatever the flag was before; otherwise the
    // next StateButtonMas would close a button already closed.
    stateButton = false;
}

void Interfaz2D_Behaviour::CloseInformacion() { _Informacion->SetActive(false); }

void Interfaz2D_Behaviour::ControllerPaginado() {
    if (statePaginado) {
        PlayOn(*_Paginado, "ClosePaginado");
        statePaginado = false;
    } else {
        PlayOn(*_Paginado, "OpenPaginado");
        statePaginado = true;
    }
}

// The address is read at each call, so a change in the app settings takes effect at once.
void Interfaz2D_Behaviour::OpenURL() { engine().app().OpenURL(engine().app().settings().webPage); }

AULA_TYPE(Interfaz2D_Behaviour) {
    type.Field("_ButtonMas", &Interfaz2D_Behaviour::_ButtonMas)
        .Field("_Informacion", &Interfaz2D_Behaviour::_Informacion)
        .Field("_Paginado", &Interfaz2D_Behaviour::_Paginado)
        .Field("stateButton", &Interfaz2D_Behaviour::stateButton)
        .Field("statePaginado", &Interfaz2D_Behaviour::statePaginado)
        .Op("StateButtonMas", &Interfaz2D_Behaviour::StateButtonMas)
        .Op("OpenInformacion", &Interfaz2D_Behaviour::OpenInformacion)
        .Op("CloseInformacion", &Interfaz2D_Behaviour::CloseInformacion)
        .Op("ControllerPaginado", &Interfaz2D_Behaviour::ControllerPaginado)
        .Op("OpenURL", &Interfaz2D_Behaviour::OpenURL);
}
