#pragma once
// The study countdown of the pairs game. Each time its object is enabled it counts whole seconds
// of real time down from timeValue on its label; at zero it writes "Termino", shows the board's
// covers, unlocks the board and hides its own object.
#include "activities/choice/BehaviourButtons.h"
#include "engine/ui/Text.h"

class CronometroActividad2 : public aula::Behaviour {
public:
    aula::Ref<BehaviourButtons> _behaviourButtons;
    int timeValue = 0;
    aula::Ref<aula::Text> _text;
    aula::Ref<aula::Object> _panales;
    int _counter = 0;

    void OnEnable() override;
    void OcultarPanales();

private:
    aula::SequenceHandle tick_;
};
