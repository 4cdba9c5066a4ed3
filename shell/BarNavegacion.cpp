/*
 * Switches the navigation bar's buttons and moves between screens through _controlNavegacion. The
 * longest path is the information button: InformacionButton checks everything it needs, shows the
 * information screen and starts WaitInformacion, which returns to the earlier screen after the
 * narration's length. _stateInformacion is false during that trip, so a second press does nothing,
 * and each way out sets it to true again.
 */
#include "shell/BarNavegacion.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/Button.h"
#include "shell/ComportamientoLayout.h"

using namespace aula;

void BarNavegacion::Habilitar() {
    for (auto& button : _navBar) button->SetActive(true);
}

void BarNavegacion::DesHabilitar() {
    for (auto& button : _navBar) button->SetActive(false);
}

// Leaves active only the elements with exactly this name; if none matches, the whole bar is
// hidden.
void BarNavegacion::Restringir(const std::string& ButtonName) {
    for (auto& button : _navBar) button->SetActive(button->name == ButtonName);
}

void BarNavegacion::Intertactuable(bool b) {
    for (auto& element : _navBar) {
        // An element without a Button is reported and the loop goes on, so the rest are still
        // switched.
        if (auto* button = element->GetComponent<Button>()) button->interactable = b;
        else engine().log().Warning("BarNavegacion.Intertactuable: '" + element->Path() + "' has no Button");
    }
}

void BarNavegacion::InformacionButton() {
    if (!_stateInformacion) return;
    // Cleared before the checks, so each early return below has to set it again, mostly through
    // RefuseInformacion.
    _stateInformacion = false;
    Object* current = _controlNavegacion->GetLayoutActual();
    if (!current) return RefuseInformacion("no screen is shown");
    auto* layout = current->GetComponent<ComportamientoLayout>();
    if (!layout) return RefuseInformacion("screen '" + current->name + "' has no ComportamientoLayout");
    Object* info = layout->_elementoInformacion.Get();
    if (!info) return RefuseInformacion("screen '" + current->name + "' has no information screen");
    // Read before GoToLayout changes the current screen, since this is the index to come back to.
    std::optional<int> retorno = _controlNavegacion->GetLayout(current);
    auto* narration = info->GetComponent<AudioSource>();
    if (!narration || !narration->clip)
        return RefuseInformacion("information screen '" + info->name + "' has no narration to play");
    // The clip's length decides how long the information screen stays: a 12-second clip keeps it
    // for 12 seconds.
    float time = narration->clip->length;

    if (_controlNavegacion->GetLayout(info) == retorno) {
        // The screen is its own information screen: its narration starts over only once it has ended.
        auto* source = current->GetComponent<AudioSource>();
        if (source && !source->isPlaying()) source->Play();
        _stateInformacion = true;
        return;
    }
    std::optional<int> indexInfo = _controlNavegacion->GetLayout(info);
    if (!indexInfo) return RefuseInformacion("information screen '" + info->name + "' is not one of the screens");
    // The wait below runs on the bar's object; it could not start on an inactive one.
    if (!gameObject().activeInHierarchy()) return RefuseInformacion("the bar's object is inactive");

    // The move comes first because ShowFirstChildOfCurrent works on whichever screen is current,
    // here the information screen.
    _controlNavegacion->GoToLayout(*indexInfo);
    Intertactuable(false);
    ShowFirstChildOfCurrent(false);
    // The time and the return index are passed by value, so the sequence keeps its own copies
    // after this method returns.
    StartSequence(WaitInformacion(time, *retorno));
}

// Undoes the steps of InformacionButton once the wait is over.
Sequence BarNavegacion::WaitInformacion(float time, int retorno) {
    co_await RealSeconds(time);
    // Must come before GoToLayout, while the information screen is still current; afterwards it
    // would act on the screen returned to.
    ShowFirstChildOfCurrent(true);
    Intertactuable(true);
    _controlNavegacion->GoToLayout(retorno);
    // Set last, so the information button is accepted again only once the earlier screen is back.
    _stateInformacion = true;
}

void BarNavegacion::Menu() { _controlNavegacion->GoToLayout(0); }

void BarNavegacion::Actividad(int activ) { _controlNavegacion->GoToLayout(activ); }

void BarNavegacion::Cerrar() { _controlScene->LoadScene(1); }

// Logs why the request was dropped and makes the button usable again; without the reset, one
// refusal would block every later press.
void BarNavegacion::RefuseInformacion(const std::string& why) {
    engine().log().Warning("BarNavegacion.InformacionButton: " + why + "; nothing happens");
    _stateInformacion = true;
}

void BarNavegacion::ShowFirstChildOfCurrent(bool show) {
    Object* current = _controlNavegacion->GetLayoutActual();
    // No current screen and no first child both end as null, so one check covers the two cases.
    Transform* child = current ? current->transform.GetChild(0) : nullptr;
    if (!child) {
        engine().log().Warning("BarNavegacion: the shown screen has no first child to " +
                               std::string(show ? "show" : "hide"));
        return;
    }
    child->gameObject().SetActive(show);
}

AULA_TYPE(BarNavegacion) {
    type.Field("_controlNavegacion", &BarNavegacion::_controlNavegacion)
        .Field("_controlScene", &BarNavegacion::_controlScene)
        .Field("_navBar", &BarNavegacion::_navBar)
        .Field("_stateInformacion", &BarNavegacion::_stateInformacion)
        .Op("Habilitar", &BarNavegacion::Habilitar)
        .Op("DesHabilitar", &BarNavegacion::DesHabilitar)
        .Op("Restringir", &BarNavegacion::Restringir)
        .Op("Intertactuable", &BarNavegacion::Intertactuable)
        .Op("InformacionButton", &BarNavegacion::InformacionButton)
        .Op("Menu", &BarNavegacion::Menu)
        .Op("Actividad", &BarNavegacion::Actividad)
        .Op("Cerrar", &BarNavegacion::Cerrar);
    // WaitInformacion takes two arguments, more than a call by name carries; the information
    // button starts it.
}
