/*
 * Runs a countdown that belongs to the object's enabling: OnEnable starts one CountDown sequence,
 * keeps its handle in tick_, and the sequence's end callback leads to OcultarPanales.
 */
#include "activities/choice/CronometroActividad2.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"
#include "shell/Countdown.h"

using namespace aula;

void CronometroActividad2::OnEnable() {
    // Loaded anew from timeValue, so a second enabling starts over instead of resuming.
    _counter = timeValue;
    // Re-enabling the behaviour alone does not stop its sequences: one countdown at a time.
    StopSequence(tick_);
    tick_ = StartSequence(CountDown(_counter, _text, [this] {
        engine().log().Info("Termino");
        OcultarPanales();
    }));
}

// Switches _panales on, whatever the name suggests; only the object holding this countdown is
// hidden.
void CronometroActividad2::OcultarPanales() {
    _panales->SetActive(true);
    _behaviourButtons->_multipleTouch = false;
    gameObject().SetActive(false);
}

AULA_TYPE(CronometroActividad2) {
    type.Field("_behaviourButtons", &CronometroActividad2::_behaviourButtons)
        .Field("timeValue", &CronometroActividad2::timeValue)
        .Field("_text", &CronometroActividad2::_text)
        .Field("_panales", &CronometroActividad2::_panales)
        .Field("_counter", &CronometroActividad2::_counter)
        .Op("OcultarPanales", &CronometroActividad2::OcultarPanales);
}
