#pragma once
// The bike games' score keeper: each judged sign is a try, a right one also a right answer (cue 1
// and the shell's counter; cue 2 for a wrong one); at either total the navigator steps forward
// to the performance screen, once. Pause and Resume switch the motorcycle controller off and on.
#include "engine/packages/MotorcycleController.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/ControlNavegacion.h"
#include "shell/ControlPuntaje.h"

class BikeManager : public aula::Behaviour {
public:
    int _rightAnswers = 0;
    int _tries = 0;
    int _totalRightsAnswers = 0;
    int _totalTries = 0;
    aula::Ref<aula::Text> _textRigthAnwser;
    aula::Ref<aula::Text> _textTries;
    aula::Ref<aula::MotorcycleController> _motorcycle;
    aula::Ref<ControlAudio> _controlAudio;
    aula::Ref<ControlNavegacion> _controlNavegacion;
    aula::Ref<ControlPuntaje> _controlPuntaje;

    void Score(bool answerSelected);
    void GoToDesempeño();
    void Pause();
    void Resume();

private:
    bool avanzado_ = false;  // the performance screen has been brought up
};
