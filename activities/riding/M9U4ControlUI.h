#pragma once
// The car quiz's panels and counters: the concept and key-word panels open and close by their
// buttons, the flags passed and the right ones are counted here, and after the fourth turn the
// performance panel shows right flags over flags passed, nine spaces and the percentage.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class M9U4ControlUI : public aula::Behaviour {
public:
    bool stateAnimationA = false;
    bool stateAnimationB = false;
    aula::Ref<aula::Object> _desempeño;
    aula::Ref<aula::Text> _textDesempeño;
    aula::Ref<aula::Text> _textIntentos;
    aula::Ref<aula::Text> _textAciertos;
    int _intentos = 0;
    int _aciertos = 0;

    void AnimationWords(aula::Object* button);
    void ShowDesempeño();

    // The performance line: right, "/", passed, nine spaces, the percentage and "%". Before any
    // flag was passed (0 of 0) the percentage reads 0.
    static std::string LineaDesempeño(int aciertos, int intentos);

private:
    aula::Sequence Cambiar(bool& state);
};
