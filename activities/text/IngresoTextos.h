#pragma once
// A text with up to ten blanks, each an input field named <prefix>_<number>, judged word by word
// against a word table, under a countdown: at zero the blanks are taken away and the restart
// button and the time-out object appear. The typed-answer behaviours are this one with their own
// table (ControlIngresoTextos, NUVA1_ControlActividad).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"

// Blank number, as the text of the field name's second piece ("1" to "10"), to the expected word.
using TablaPalabras = std::map<std::string, std::string>;

class IngresoTextos : public aula::Behaviour {
public:
    aula::Ref<ControlAudio> _controlAudio;
    int timeValue = 0;
    aula::Ref<aula::Text> _text;
    std::vector<aula::Ref<aula::Object>> _elementos;
    int _counter = 0;
    aula::Ref<aula::Object> _timer;
    aula::Ref<aula::Object> _reiniciar;

    static constexpr aula::Color kColorBien = aula::Color::From32(57, 181, 74, 255);
    static constexpr aula::Color kColorMal = aula::Color::Red();

    void OnEnable() override;
    void Evaluar(aula::Text* t);
    void Reiniciar();
    void Ocultar();

    const TablaPalabras& Palabras() const { return palabras_; }

protected:
    explicit IngresoTextos(const TablaPalabras& palabras) : palabras_(palabras) {}

private:
    // The expected word of the field that `t` shows, or null when the field's name gives none.
    const std::string* PalabraEsperada(const aula::Text& t);
    void BeginTick();
    aula::Sequence Tick();
    void SetActive(const aula::Ref<aula::Object>& object, bool active, const char* what);
    void Warn(const std::string& what);

    const TablaPalabras& palabras_;
    aula::SequenceHandle tick_;
};
