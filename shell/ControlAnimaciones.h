#pragma once
// Plays the animations of a GetAnimaciones list one after another, each for 5 seconds followed by
// 1 second of rest, and shows the close button when the list is done. Restarts on every enable.
#include "engine/core/Object.h"
#include "shell/GetAnimaciones.h"

class ControlAnimaciones : public aula::Behaviour {
public:
    aula::Ref<GetAnimaciones> _getAnimaciones;
    bool _delay = false;
    float retardo = 0;
    int pos = 0;
    aula::Ref<aula::Object> _cerrar;

    void OnEnable() override;
    void PlayAnimation(int n);
    aula::Sequence StartDelay();
    aula::Sequence Delay();

private:
    int Count() const;
    void SetIndex(int n);
    // Nothing (more) to play at `pos`: the close button shows, with one log line saying why.
    void NothingToPlay(const char* why);
};
