#include "activities/text/IngresoTextos.h"

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"
#include "shell/Countdown.h"

using namespace aula;

void IngresoTextos::OnEnable() {
    _counter = timeValue;
    BeginTick();
}

// The word is judged only when the field's name gives a blank of the table; the comparison is
// exact, code unit by code unit (no case or accent folding, no trimming).
void IngresoTextos::Evaluar(Text* t) {
    if (!t) return Warn("Evaluar needs the text label of an answer field; nothing is judged");
    if (t->text.empty()) return;
    const std::string* esperada = PalabraEsperada(*t);
    if (!esperada) return;
    bool bien = t->text == *esperada;
    t->color = bien ? kColorBien : kColorMal;
    Sonido sonido = bien ? Sonido::Bien : Sonido::Mal;
    if (!_controlAudio)
        return Warn("no ControlAudio is set; cue " + std::to_string(static_cast<int>(sonido)) + " is not played");
    _controlAudio->PlayAudio(sonido);
}

void IngresoTextos::Reiniciar() {
    SetActive(_reiniciar, false, "_reiniciar");
    SetActive(_timer, false, "_timer");
    for (auto& elemento : _elementos) SetActive(elemento, true, "an element of _elementos");
    _counter = timeValue;
    BeginTick();
}

void IngresoTextos::Ocultar() {
    StopAllSequences();
    SetActive(_reiniciar, true, "_reiniciar");
    SetActive(_timer, true, "_timer");
    for (auto& elemento : _elementos) SetActive(elemento, false, "an element of _elementos");
}

// The blank number is the second piece of the field's name split at "_", looked up as text.
const std::string* IngresoTextos::PalabraEsperada(const Text& t) {
    Transform* campo = t.transform().parent();
    if (!campo) {
        Warn("label '" + t.gameObject().Path() + "' is not inside an answer field; not judged");
        return nullptr;
    }
    std::vector<std::string> piezas = SplitName(campo->gameObject().name, '_');
    if (piezas.size() < 2) {
        Warn("answer field '" + campo->gameObject().Path() + "' has no '_' before its blank number; not judged");
        return nullptr;
    }
    auto palabra = palabras_.find(piezas[1]);
    return palabra == palabras_.end() ? nullptr : &palabra->second;
}

// One countdown at a time: a restart, or the behaviour enabled again while its object stayed
// active, replaces the running one instead of adding a second tick.
void IngresoTextos::BeginTick() {
    StopSequence(tick_);
    if (!gameObject().activeInHierarchy())
        return Warn("the countdown cannot run while '" + gameObject().Path() + "' is inactive");
    if (!_text) return Warn("no _text label is set; the countdown does not run");
    tick_ = StartSequence(Tick());
}

// The shell's countdown tick: the new count in the "mm : ss" form each second of real time, and
// at exactly zero the blanks are taken away.
Sequence IngresoTextos::Tick() { return CountDown(_counter, _text, [this] { Ocultar(); }); }

void IngresoTextos::SetActive(const Ref<Object>& object, bool active, const char* what) {
    if (!object) return Warn(std::string(what) + " is not set; nothing to " + (active ? "show" : "hide"));
    object->SetActive(active);
}

void IngresoTextos::Warn(const std::string& what) {
    engine().log().Warning(TypeName() + " on '" + gameObject().Path() + "': " + what);
}

AULA_TYPE(IngresoTextos) {
    type.Field("_controlAudio", &IngresoTextos::_controlAudio)
        .Field("timeValue", &IngresoTextos::timeValue)
        .Field("_text", &IngresoTextos::_text)
        .Field("_elementos", &IngresoTextos::_elementos)
        .Field("_counter", &IngresoTextos::_counter)
        .Field("_timer", &IngresoTextos::_timer)
        .Field("_reiniciar", &IngresoTextos::_reiniciar)
        .Op("Evaluar", &IngresoTextos::Evaluar)
        .Op("Reiniciar", &IngresoTextos::Reiniciar)
        .Op("Ocultar", &IngresoTextos::Ocultar);
}
