/*
 * Switches between the screens of _ListaLayouts by their active flags. No current index is stored:
 * LayoutActual works it out from the flags, so Forward and Backward also follow a change made
 * elsewhere. Both move through GoToLayout.
 */
#include "shell/ControlNavegacion.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void ControlNavegacion::GoToLayout(int index) {
    // Tested before anything is hidden, so a bad index leaves the current screen showing.
    if (index < 0 || index >= Count()) {
        engine().log().Warning("ControlNavegacion.GoToLayout: screen " + std::to_string(index) +
                               " is outside the list of " + std::to_string(Count()) + " screens");
        return;
    }
    // The target is hidden too, so going to the screen already shown turns it off and on and
    // enables its behaviours anew.
    for (auto& layout : _ListaLayouts) layout->SetActive(false);
    _ListaLayouts[static_cast<size_t>(index)]->SetActive(true);
}

int ControlNavegacion::LayoutActual() const {
    for (int i = 0; i < Count(); ++i) {
        Object* layout = _ListaLayouts[static_cast<size_t>(i)].Get();
        if (layout && layout->activeSelf()) return i;
    }
    // With no active screen the answer is 0, the same as for the first screen, so Forward then
    // goes to 1.
    return 0;
}

Object* ControlNavegacion::GetLayoutActual() const {
    // LayoutActual gives 0 for an empty list too, which would index past its end.
    if (_ListaLayouts.empty()) {
        engine().log().Warning("ControlNavegacion.GetLayoutActual: the screen list is empty");
        return nullptr;
    }
    return _ListaLayouts[static_cast<size_t>(LayoutActual())].Get();
}

std::optional<int> ControlNavegacion::GetIndexLayout(Object* g) const {
    if (!g) return std::nullopt;
    for (int i = 0; i < Count(); ++i) {
        Object* layout = _ListaLayouts[static_cast<size_t>(i)].Get();
        // Compares names, not objects: of several screens with the same name, the first one's
        // index is returned.
        if (layout && layout->name == g->name) return i;
    }
    return std::nullopt;
}

std::optional<int> ControlNavegacion::GetLayout(Object* elem) const { return GetIndexLayout(elem); }

void ControlNavegacion::Forward() {
    int i = LayoutActual() + 1;
    // There is no wrapping round: with three screens, Forward on index 2 gets 3, plays the cue and
    // stays.
    if (i >= 1 && i < Count()) GoToLayout(i);
    else _controlAudio->PlayAudio(Sonido::Mal);
}

void ControlNavegacion::Backward() {
    int i = LayoutActual() - 1;
    if (i >= 0 && i < Count()) GoToLayout(i);
    else _controlAudio->PlayAudio(Sonido::Mal);
}

AULA_TYPE(ControlNavegacion) {
    type.Field("_controlAudio", &ControlNavegacion::_controlAudio)
        .Field("_ListaLayouts", &ControlNavegacion::_ListaLayouts)
        .Op("GoToLayout", &ControlNavegacion::GoToLayout)
        .Op("LayoutActual", &ControlNavegacion::LayoutActual)
        .Op("GetIndexLayout", &ControlNavegacion::GetIndexLayout)
        .Op("GetLayout", &ControlNavegacion::GetLayout)
        .Op("Forward", &ControlNavegacion::Forward)
        .Op("Backward", &ControlNavegacion::Backward);
}
