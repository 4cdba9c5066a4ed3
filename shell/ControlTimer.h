#pragma once
// A countdown on a text label. Each time its object is enabled it counts whole seconds of real
// time down from timeValue and, at zero, performs one end action: the first flag set among
// _forward, _needLayout, _needScene, _needFuncion and _needElemento, in that order.
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "shell/ControlNavegacion.h"
#include "shell/ControlScene.h"

class ControlTimer : public aula::Behaviour {
public:
    aula::Ref<ControlNavegacion> _controlNavegacion;
    aula::Ref<ControlScene> _controlScene;
    int timeValue = 0;
    aula::Ref<aula::Text> _text;
    bool _needScene = false;
    int indexScene = 0;
    bool _forward = false;
    bool _needLayout = false;
    aula::Ref<aula::Object> _layout;
    bool _needElemento = false;
    bool _stateElemento = false;
    std::vector<aula::Ref<aula::Object>> _elemento;
    int _counter = 0;
    bool _needFuncion = false;
    aula::EventList<> OtherFunctions{this, "OtherFunctions"};

    void OnEnable() override;
    void CallOtherFunctions();

private:
    aula::Sequence Tick();
    void EndAction();
    void GoToNamedLayout();
    void LoadSceneWithDelay();
    // Whether a reference an end action needs is set; one log line when it is not.
    template <class T>
    bool Needs(const aula::Ref<T>& reference, const char* action);

    aula::SequenceHandle tick_;
    bool ending_ = false;  // an end action is running (it may show this timer's screen again)
};
