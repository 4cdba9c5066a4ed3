/*
 * Turns a click on a picture into a scored answer. ChangeSprite derives the expected answer name
 * from the button's picture, and Juzgar searches the two lists for it, raises the shared counters,
 * plays the cue and has Mostrar swap the picture. The labels are rewritten from those counters at
 * the end, whether or not the click was judged.
 */
#include "activities/choice/BehaviourActividad.h"

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace aula;

void BehaviourActividad::ChangeSprite(Object* button) {
    Object& boton = Require(button, "the choice button");
    std::string respuesta = NombreRespuesta(boton);
    // An empty name is kept out of Juzgar because it would equal the name of an unnamed picture in
    // the lists.
    if (!respuesta.empty()) Juzgar(boton, respuesta);
    // This tests the total, not whether this click was counted, so a further click after the sixth
    // answer calls Forward again.
    if (_intentos == kRespuestas) _controlNavegacion->Forward();
    // Before any answer the line reads 0/0 and 0% (no division by zero attempts).
    _textDesempeno->text = PerformanceLine(_aciertos, _intentos, kEspaciosDesempeño, Precision::Single);
    _textIntentos->text = std::to_string(_intentos);
}

// Judges one click once: the first picture of the lists that answers it decides. Each list is
// read only as far as it goes (_Mal may be shorter than _Bien).
void BehaviourActividad::Juzgar(Object& button, const std::string& respuesta) {
    // At the same index the right list is tried before the wrong one, so a name found in both
    // there counts as right.
    for (size_t i = 0; i < _Bien.size(); ++i) {
        if (_Bien[i] && _Bien[i]->name == respuesta && _intentos < kRespuestas) {
            _intentos = _intentos + 1;
            _aciertos = _aciertos + 1;
            _controlAudio->PlayAudio(Sonido::Bien);
            Mostrar(button, _Bien[i]);
            return;
        }
        // The size check must come before the indexing. The limit is the same as in the right
        // branch, so after six answers neither branch can run.
        if (i < _Mal.size() && _Mal[i] && _Mal[i]->name == respuesta && _intentos <= kRespuestas - 1) {
            _intentos = _intentos + 1;
            _controlAudio->PlayAudio(Sonido::Mal);
            Mostrar(button, _Mal[i]);
            return;
        }
    }
}

// The swap also changes the name a later call would read: "a-b-13" would then look for "a-b-25".
// Switching the button off keeps an answered picture from being chosen again.
void BehaviourActividad::Mostrar(Object& button, const AssetRef<Sprite>& imagen) {
    Require(button.GetComponent<Button>(), "the choice button's Button").interactable = false;
    Require(button.GetComponent<Image>(), "the choice button's Image").sprite = imagen;
}

std::string BehaviourActividad::NombreRespuesta(const Object& button) {
    const Image& image = Require(button.GetComponent<Image>(), "the choice button's Image");
    std::string nombre = image.sprite ? image.sprite->name : "";
    std::vector<std::string> piezas = SplitName(nombre, '-');
    // The count is checked before the third piece is read. A button without a sprite has an empty
    // name and also ends in the warning below.
    std::optional<int> numero = piezas.size() >= 3 ? ParseInt(piezas[2]) : std::nullopt;
    if (!numero) {
        // Not an answer: such a picture names no answer picture, so it is not judged.
        engine().log().Warning("BehaviourActividad: the picture '" + nombre + "' of '" + button.Path() +
                               "' is not word-word-number; it is not judged");
        return {};
    }
    // The sum is made in long long because a number near the top of int would overflow: 2147483647
    // gives 2147483659.
    return piezas[0] + "-" + piezas[1] + "-" + std::to_string(static_cast<long long>(*numero) + kDesplazamiento);
}

// Both counters are registered beside the references, and ChangeSprite is the one operation; the
// helpers and constants stay unregistered.
AULA_TYPE(BehaviourActividad) {
    type.Field("_controlNavegacion", &BehaviourActividad::_controlNavegacion)
        .Field("_controlAudio", &BehaviourActividad::_controlAudio)
        .Field("_Bien", &BehaviourActividad::_Bien)
        .Field("_Mal", &BehaviourActividad::_Mal)
        .Field("_textIntentos", &BehaviourActividad::_textIntentos)
        .Field("_textDesempeno", &BehaviourActividad::_textDesempeno)
        .Field("_intentos", &BehaviourActividad::_intentos)
        .Field("_aciertos", &BehaviourActividad::_aciertos)
        .Op("ChangeSprite", &BehaviourActividad::ChangeSprite);
}
