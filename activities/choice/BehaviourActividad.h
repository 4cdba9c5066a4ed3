#pragma once
// A picture-choice screen. Each choice button passes itself to ChangeSprite: its picture's name
// (word-word-number) names its answer picture (word-word-number+12), which is looked up among
// the right and the wrong pictures. Six answers are taken; the performance line is rewritten on
// every choice, and after the sixth answer the navigator moves on.
#include <vector>

#include "engine/render/Render.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/ControlNavegacion.h"

class BehaviourActividad : public aula::Behaviour {
public:
    aula::Ref<ControlNavegacion> _controlNavegacion;
    aula::Ref<ControlAudio> _controlAudio;
    std::vector<aula::AssetRef<aula::Sprite>> _Bien;
    std::vector<aula::AssetRef<aula::Sprite>> _Mal;
    aula::Ref<aula::Text> _textIntentos;
    aula::Ref<aula::Text> _textDesempeno;
    int _intentos = 0;
    int _aciertos = 0;

    void ChangeSprite(aula::Object* button);

private:
    static constexpr int kRespuestas = 6;         // answers taken
    static constexpr int kEspaciosDesempeño = 8;  // between the counts and the percentage
    static constexpr int kDesplazamiento = 12;    // the answer picture's number over the button's

    // The name of the answer picture of a button's picture; empty when it is not word-word-number.
    std::string NombreRespuesta(const aula::Object& button);
    void Juzgar(aula::Object& button, const std::string& respuesta);
    void Mostrar(aula::Object& button, const aula::AssetRef<aula::Sprite>& imagen);
};
