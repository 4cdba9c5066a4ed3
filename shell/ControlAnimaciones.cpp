/*
 * Plays the numbers in the list's order by setting the animator's "Index". OnEnable starts at the
 * first entry, directly or through StartDelay; PlayAnimation sets the number and starts Delay,
 * which rests, moves pos on and calls PlayAnimation again. The shared pos carries the place from
 * one sequence to the next.
 */
#include "shell/ControlAnimaciones.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void ControlAnimaciones::OnEnable() {
    // Re-enabling the behaviour alone does not stop its sequences: the list restarts alone.
    StopAllSequences();
    _cerrar->SetActive(false);
    pos = 0;
    // Tested before the wait and before order[0], which an empty list does not have.
    if (Count() == 0) NothingToPlay("no animations to play");
    else if (_delay) StartSequence(StartDelay());
    else PlayAnimation(_getAnimaciones->order[0]);
}

// n is the value for "Index", not a place in the list; what plays next depends on pos alone.
void ControlAnimaciones::PlayAnimation(int n) {
    engine().log().Info(std::to_string(n));
    if (pos < Count()) {
        SetIndex(n);
        StartSequence(Delay());
    }
}

Sequence ControlAnimaciones::StartDelay() {
    co_await Seconds(retardo);
    // pos and the list are public and may have changed during the wait, so the range is tested
    // again.
    if (pos >= 0 && pos < Count()) PlayAnimation(_getAnimaciones->order[static_cast<size_t>(pos)]);
    else NothingToPlay("no animation at this position");
}

Sequence ControlAnimaciones::Delay() {
    co_await Seconds(5);
    SetIndex(0);
    co_await Seconds(1);
    // With three entries, pos 0 and 1 move on and pos 2 shows the close button.
    if (pos >= 0 && pos < Count() - 1) {
        pos += 1;
        PlayAnimation(_getAnimaciones->order[static_cast<size_t>(pos)]);
    } else {
        _cerrar->SetActive(true);
    }
}

int ControlAnimaciones::Count() const {
    // An unset list counts as empty, so the range tests also guard against a missing reference.
    return _getAnimaciones ? static_cast<int>(_getAnimaciones->order.size()) : 0;
}

void ControlAnimaciones::SetIndex(int n) {
    // Without an animator only the number is dropped; the waits go on and the close button still
    // shows.
    if (Animator* animator = _getAnimaciones->animator()) animator->SetInteger("Index", n);
}

void ControlAnimaciones::NothingToPlay(const char* why) {
    engine().log().Warning("ControlAnimaciones on '" + gameObject().Path() + "': " + why +
                           (_getAnimaciones ? "" : " (_getAnimaciones is not set)") + "; the close button shows");
    _cerrar->SetActive(true);
}

AULA_TYPE(ControlAnimaciones) {
    type.Field("_getAnimaciones", &ControlAnimaciones::_getAnimaciones)
        .Field("_delay", &ControlAnimaciones::_delay)
        .Field("retardo", &ControlAnimaciones::retardo)
        .Field("pos", &ControlAnimaciones::pos)
        .Field("_cerrar", &ControlAnimaciones::_cerrar)
        .Op("PlayAnimation", &ControlAnimaciones::PlayAnimation)
        .Op("StartDelay", &ControlAnimaciones::StartDelay)
        .Op("Delay", &ControlAnimaciones::Delay);
}
