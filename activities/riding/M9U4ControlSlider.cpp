#include "activities/riding/M9U4ControlSlider.h"

#include "engine/reflect/Codec.h"

using namespace aula;

void M9U4ControlSlider::Start() {
    Ref<M9U4ControlSlider> self(this);
    _slider->onValueChanged.AddListener([self](float value) {
        if (self) self->Cambio(value);
    });
    _minValue = _slider->minValue;
    _maxValue = _slider->maxValue;
    posTexto = Texto->transform.localPosition();
}

// The slider may reach its maximum again while the step waits its second: one step is owed,
// not two.
void M9U4ControlSlider::Cambio(float value) {
    Texto->transform.SetLocalPosition({posTexto.x, value, posTexto.z});
    if (value == _maxValue && !avancePendiente_) StartSequence(Avanzar());
}

Sequence M9U4ControlSlider::Avanzar() {
    avancePendiente_ = true;
    co_await Seconds(1);
    avancePendiente_ = false;
    _controlNavegacion->Forward();
}

void M9U4ControlSlider::OnDisable() {
    // Its sequences stop with the object: a step that was waiting is not owed any more.
    if (!gameObject().activeInHierarchy()) avancePendiente_ = false;
    if (!started()) return;
    _slider->SetValue(_minValue);
    Texto->transform.SetLocalPosition({posTexto.x, _minValue, posTexto.z});
}

AULA_TYPE(M9U4ControlSlider) {
    type.Field("_slider", &M9U4ControlSlider::_slider)
        .Field("_minValue", &M9U4ControlSlider::_minValue)
        .Field("_maxValue", &M9U4ControlSlider::_maxValue)
        .Field("Texto", &M9U4ControlSlider::Texto)
        .Field("posTexto", &M9U4ControlSlider::posTexto)
        .Field("_controlNavegacion", &M9U4ControlSlider::_controlNavegacion)
        .Op("Cambio", &M9U4ControlSlider::Cambio);
}
