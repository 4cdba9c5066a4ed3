#pragma once
// A button that shows an information pop-up for `delay` seconds of game time. ButtonInformacion1
// and ButtonInformacionCara are the same behaviour under the names other scenes were built with.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class ButtonInformacion : public aula::Behaviour {
public:
    aula::Ref<aula::Button> _buttonInfo;
    aula::Ref<aula::Object> _popUpInformacion;
    float delay = 0;

    void Start() override;
    void SetPopUp();
    aula::Sequence DelayPopUp();
};
