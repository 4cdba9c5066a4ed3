/*
 * Plays the panels' opening and closing animations and writes the final score line. Each panel has
 * a flag that is true while it counts as open; AnimationWords reads it to choose the clip, and
 * Cambiar flips it later. The counters are only read here: the flags on the track raise them.
 */
#include "activities/riding/M9U4ControlUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void M9U4ControlUI::AnimationWords(Object* button) {
    if (!button) return;
    // The button's object name selects the flag, so renaming that object in the scene makes its
    // presses do nothing.
    bool* state = button->name == "Conceptos" ? &stateAnimationA : button->name == "Claves" ? &stateAnimationB : nullptr;
    if (!state) return;
    if (auto* animator = button->GetComponent<Animator>()) animator->Play(*state ? "CloseWords" : "OpenWords");
    else engine().log().Warning("M9U4ControlUI: the panel button '" + button->Path() + "' has no animator");
    StartSequence(Cambiar(*state));
}

// Until 1.5 seconds have passed the flag still holds the old position. The reference must be to a
// member, since it is used after the caller has returned.
Sequence M9U4ControlUI::Cambiar(bool& state) {
    co_await Seconds(1.5);
    state = !state;
}

void M9U4ControlUI::ShowDesempeño() {
    _textDesempeño->text = LineaDesempeño(_aciertos, _intentos);
    _desempeño->SetActive(true);
}

std::string M9U4ControlUI::LineaDesempeño(int aciertos, int intentos) {
    return PerformanceLine(aciertos, intentos, 9, Precision::Single);
}

AULA_TYPE(M9U4ControlUI) {
    type.Field("stateAnimationA", &M9U4ControlUI::stateAnimationA)
        .Field("stateAnimationB", &M9U4ControlUI::stateAnimationB)
        .Field("_desempeño", &M9U4ControlUI::_desempeño)
        .Field("_textDesempeño", &M9U4ControlUI::_textDesempeño)
        .Field("_textIntentos", &M9U4ControlUI::_textIntentos)
        .Field("_textAciertos", &M9U4ControlUI::_textAciertos)
        .Field("_intentos", &M9U4ControlUI::_intentos)
        .Field("_aciertos", &M9U4ControlUI::_aciertos)
        .Op("AnimationWords", &M9U4ControlUI::AnimationWords)
        .Op("ShowDesempeño", &M9U4ControlUI::ShowDesempeño);
}
