#pragma once
// The start slider of the car quiz: a label travels up with the slider's value; pushed to its
// maximum, the navigator steps forward a second later. Leaving the screen puts both back.
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "shell/ControlNavegacion.h"

class M9U4ControlSlider : public aula::Behaviour {
public:
    aula::Ref<aula::Slider> _slider;
    float _minValue = 0;
    float _maxValue = 0;
    aula::Ref<aula::Object> Texto;
    aula::Vector3 posTexto;
    aula::Ref<ControlNavegacion> _controlNavegacion;

    void Start() override;
    void OnDisable() override;

    void Cambio(float value);
    aula::Sequence Avanzar();

private:
    bool avancePendiente_ = false;
};
