#pragma once
// The light-panel answer activity. The roulette spins and slows on its own; the pointer above it
// (BehaviourColisinador) keeps the phrase of the colour under it and that phrase's position.
// While the roulette is at rest, a tap on the numbered 3D button of that position is right: the
// light panel answers, the button turns green or red, and 2 s later the roulette spins again
// (after a right answer the button and the sector leave play; after a wrong one the buttons
// return to their colour). Three wrong answers among the first five bring up the help pop-up;
// after the seventh answer the performance panel follows.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"

class BehaviourColisinador;
class Behaviour_Ruleta;

class Actividad_11 : public aula::Behaviour {
public:
    aula::Ref<BehaviourColisinador> _behaviourColisinador;
    aula::Ref<Behaviour_Ruleta> _behaviourRuleta;
    aula::Ref<ControlAudio> _controlAudio;
    std::vector<aula::Ref<aula::Object>> _botones;
    aula::Color _defaultColor;
    aula::Ref<aula::Object> _desempeño;
    aula::Ref<aula::Text> _textIntentos;
    aula::Ref<aula::Text> _textAciertos;
    int intentos = 0;
    int aciertos = 0;
    aula::Ref<aula::Object> _textPopUp;
    aula::Ref<aula::Object> _luces;

    void Start() override;
    void Update() override;
    // Starts a new spin: a speed drawn from min to max - 1; answers wait for its rest.
    void SetGiroRuleta(int min, int max);
    aula::Sequence InstanciarBotones();
    aula::Sequence DesactivarButton(aula::Object* button);
    aula::Sequence Terminar();

private:
    static constexpr int kRespuestas = 7;        // answers after which the performance panel follows
    static constexpr int kErroresAyuda = 3;      // wrong answers that bring up the help pop-up...
    static constexpr int kIntentosAyuda = 6;     // ...while fewer answers than this are given
    static constexpr float kEsperaRespuesta = 2; // seconds the result shows before the next spin
    static constexpr int kEspaciosDesempeño = 14; // between the counts and the percentage

    void Responder();
    void Luces(const char* estado);
    void Colorear(aula::Object& button, aula::Color color);
    bool terminando_ = false;  // the end sequence has begun
    bool terminado_ = false;   // the panel is shown and the roulette held for good
};
