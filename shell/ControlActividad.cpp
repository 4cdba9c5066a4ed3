/*
 * Ties a slider to an object that moves up and down with it, and asks a question when the slider
 * reaches its top. Start copies the slider's limits and the object's resting position, MovText
 * follows each change, and SI and NO both reset the exercise, with NO also counting an attempt.
 */
#include "shell/ControlActividad.h"

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void ControlActividad::Start() {
    // The slider may outlive this behaviour: a change only reaches it while it exists.
    Ref<ControlActividad> self(this);
    _slider->onValueChanged.AddListener([self](float) {
        if (ControlActividad* c = self.Get()) c->MovText();
    });
    // Replaces whatever the scene file gave for the two limits.
    _minValue = _slider->minValue;
    _maxValue = _slider->maxValue;
    // Only x and z are used later; the height comes from the slider.
    posTexto = Texto->transform.localPosition();
}

void ControlActividad::MovText() {
    Texto->transform.SetLocalPosition({posTexto.x, _slider->value(), posTexto.z});
    if (multipleTargets) {
        // A height of exactly kTargetBHeight belongs to B, so one target is on and the other off.
        bool high = Texto->transform.localPosition().y >= kTargetBHeight;
        _targetA->SetActive(!high);
        _targetB->SetActive(high);
    }
    // The exact comparison works because _maxValue is the slider's own limit, copied in Start.
    if (_slider->value() == _maxValue && needPregunta) _pregunta->SetActive(true);
}

void ControlActividad::TrueElements() {
    for (auto& elemento : _elemts) elemento->SetActive(true);
}

void ControlActividad::FalseElements() {
    for (auto& elemento : _elemts) elemento->SetActive(false);
}

void ControlActividad::SI() {
    ReturnToStart();
    _pregunta->SetActive(false);
}

void ControlActividad::NO() {
    ReturnToStart();
    CountAttempt();
    // Hidden last, after any MovText the reset set off.
    _pregunta->SetActive(false);
}

void ControlActividad::ReturnToStart() {
    // Setting the value announces the change, so MovText runs too when the value moves.
    _slider->SetValue(_minValue);
    // Needed when the slider is already at its minimum, since no change is announced then.
    Texto->transform.SetLocalPosition({posTexto.x, _slider->value(), posTexto.z});
    FalseElements();
}

void ControlActividad::CountAttempt() {
    std::optional<int> actual = ParseInt(intentos->text);
    if (!actual) {
        // A counter that cannot be read starts again: this attempt is the first.
        engine().log().Warning("ControlActividad on '" + gameObject().Path() + "': the attempt counter '" +
                               intentos->text + "' is not a whole number; counting restarts at 1");
        intentos->text = "1";
        return;
    }
    // Widened before adding, so 2147483647 becomes 2147483648 instead of overflowing an int.
    intentos->text = std::to_string(static_cast<long long>(*actual) + 1);
}

AULA_TYPE(ControlActividad) {
    type.Field("_elemts", &ControlActividad::_elemts)
        .Field("state", &ControlActividad::state)
        .Field("_slider", &ControlActividad::_slider)
        .Field("_minValue", &ControlActividad::_minValue)
        .Field("_maxValue", &ControlActividad::_maxValue)
        .Field("Texto", &ControlActividad::Texto)
        .Field("posTexto", &ControlActividad::posTexto)
        .Field("multipleTargets", &ControlActividad::multipleTargets)
        .Field("_targetA", &ControlActividad::_targetA)
        .Field("_targetB", &ControlActividad::_targetB)
        .Field("needPregunta", &ControlActividad::needPregunta)
        .Field("_pregunta", &ControlActividad::_pregunta)
        .Field("intentos", &ControlActividad::intentos)
        .Op("MovText", &ControlActividad::MovText)
        .Op("TrueElements", &ControlActividad::TrueElements)
        .Op("FalseElements", &ControlActividad::FalseElements)
        .Op("SI", &ControlActividad::SI)
        .Op("NO", &ControlActividad::NO);
}
