#include "shell/ControlTimer.h"

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"
#include "shell/Countdown.h"

using namespace aula;

void ControlTimer::OnEnable() {
    _counter = timeValue;
    // Re-enabling the behaviour alone does not stop its sequences: one countdown at a time.
    StopSequence(tick_);
    tick_ = StartSequence(Tick());
}

// Each tick shows the new remaining time and waits one second of real time; at exactly zero the
// end action follows, and a negative count does nothing.
Sequence ControlTimer::Tick() { return CountDown(_counter, _text, [this] { EndAction(); }); }

void ControlTimer::EndAction() {
    // An end action that shows this timer's screen again restarts the countdown; at timeValue 0
    // that would run the end action inside itself for ever.
    if (ending_) {
        engine().log().Warning("ControlTimer on '" + gameObject().Path() +
                               "': the end action showed its own screen again at 0 seconds; not repeated");
        return;
    }
    struct Ending {
        bool& flag;
        explicit Ending(bool& f) : flag(f) { flag = true; }
        ~Ending() { flag = false; }
    } ending(ending_);

    if (_forward) {
        if (Needs(_controlNavegacion, "go to the next screen")) _controlNavegacion->Forward();
    } else if (_needLayout) {
        if (Needs(_controlNavegacion, "go to a named screen")) GoToNamedLayout();
    } else if (_needScene) {
        if (Needs(_controlScene, "load a scene")) LoadSceneWithDelay();
    } else if (_needFuncion) {
        CallOtherFunctions();
    } else if (_needElemento) {
        for (auto& elemento : _elemento) elemento->SetActive(_stateElemento);
    }
}

void ControlTimer::GoToNamedLayout() {
    std::optional<int> index = _controlNavegacion->GetIndexLayout(_layout.Get());
    if (!index) {
        engine().log().Warning("ControlTimer on '" + gameObject().Path() + "': no screen is named '" +
                               (_layout ? _layout->name : std::string("(none)")) + "'");
        return;
    }
    _controlNavegacion->GoToLayout(*index);
}

// The delayed load belongs to the ControlScene object: hiding this timer does not cancel it.
void ControlTimer::LoadSceneWithDelay() { _controlScene->StartSequence(_controlScene->Delay(indexScene)); }

void ControlTimer::CallOtherFunctions() {
    if (_needFuncion) OtherFunctions.Invoke();
}

template <class T>
bool ControlTimer::Needs(const Ref<T>& reference, const char* action) {
    if (!reference)
        engine().log().Warning("ControlTimer on '" + gameObject().Path() + "': cannot " + action + ": its " +
                               ShortTypeName(typeid(T)) + " is not set");
    return static_cast<bool>(reference);
}

AULA_TYPE(ControlTimer) {
    type.Field("_controlNavegacion", &ControlTimer::_controlNavegacion)
        .Field("_controlScene", &ControlTimer::_controlScene)
        .Field("timeValue", &ControlTimer::timeValue)
        .Field("_text", &ControlTimer::_text)
        .Field("_needScene", &ControlTimer::_needScene)
        .Field("indexScene", &ControlTimer::indexScene)
        .Field("_forward", &ControlTimer::_forward)
        .Field("_needLayout", &ControlTimer::_needLayout)
        .Field("_layout", &ControlTimer::_layout)
        .Field("_needElemento", &ControlTimer::_needElemento)
        .Field("_stateElemento", &ControlTimer::_stateElemento)
        .Field("_elemento", &ControlTimer::_elemento)
        .Field("_counter", &ControlTimer::_counter)
        .Field("_needFuncion", &ControlTimer::_needFuncion)
        .Field("OtherFunctions", &ControlTimer::OtherFunctions)
        .Op("CallOtherFunctions", &ControlTimer::CallOtherFunctions);
}
