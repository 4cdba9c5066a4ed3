#pragma once
// A slider activity: the slider's value is the height of a text object; past height 300 a second
// target replaces the first; at the slider's maximum a yes/no question shows. Either answer brings
// the slider and the text back to the bottom and hides the elements; "no" counts an attempt.
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class ControlActividad : public aula::Behaviour {
public:
    std::vector<aula::Ref<aula::Object>> _elemts;
    bool state = false;
    aula::Ref<aula::Slider> _slider;
    float _minValue = 0;
    float _maxValue = 0;
    aula::Ref<aula::Object> Texto;
    aula::Vector3 posTexto;
    bool multipleTargets = false;
    aula::Ref<aula::Object> _targetA;
    aula::Ref<aula::Object> _targetB;
    bool needPregunta = false;
    aula::Ref<aula::Object> _pregunta;
    aula::Ref<aula::Text> intentos;

    void Start() override;
    void MovText();
    void TrueElements();
    void FalseElements();
    void SI();
    void NO();

private:
    static constexpr float kTargetBHeight = 300;
    // Steps shared by both answers: slider and text back to the minimum, elements hidden.
    void ReturnToStart();
    void CountAttempt();
};
