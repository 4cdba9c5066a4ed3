#include "activities/text/ControlElementos.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void ControlElementos::Awake() {
    statesDefault.clear();
    for (auto& elemento : _elementos) statesDefault.push_back(elemento && elemento->activeSelf());
    // The source on the same object; a scene that wires another one keeps it when there is none here.
    if (auto* source = GetComponent<AudioSource>()) _audioSource = source;
}

void ControlElementos::OnEnable() {
    samples = NarrationLength();
    _counter = RoundToInt(samples);
    for (auto& elemento : _elementos)
        if (elemento) elemento->SetActive(false);
    // Enabled again while its object stayed active: one countdown at a time.
    StopSequence(tick_);
    tick_ = StartSequence(Tick());
}

void ControlElementos::OnDisable() {
    // Elements added after the behaviour was created have no recorded state: they are left alone.
    size_t recorded = std::min(_elementos.size(), statesDefault.size());
    if (recorded < _elementos.size())
        Warn(std::to_string(_elementos.size() - recorded) + " element(s) have no recorded state; left as they are");
    for (size_t i = 0; i < recorded; ++i)
        if (_elementos[i]) _elementos[i]->SetActive(statesDefault[i]);
}

void ControlElementos::ActiveElements() {
    for (auto& elemento : _elementos)
        if (elemento) elemento->SetActive(true);
}

// Without a narration the elements have nothing to wait for: they show at once.
float ControlElementos::NarrationLength() {
    if (!_audioSource) {
        Warn("no audio source for the narration; the elements show at once");
        return 0;
    }
    if (!_audioSource->clip) {
        Warn("the narration source has no clip; the elements show at once");
        return 0;
    }
    return _audioSource->clip->length;
}

Sequence ControlElementos::Tick() {
    while (_counter > 0) {
        _counter = _counter - 1;
        co_await RealSeconds(1);
    }
    if (_counter == 0) ActiveElements();
}

void ControlElementos::Warn(const std::string& what) {
    engine().log().Warning("ControlElementos on '" + gameObject().Path() + "': " + what);
}

AULA_TYPE(ControlElementos) {
    type.Field("_audioSource", &ControlElementos::_audioSource)
        .Field("samples", &ControlElementos::samples)
        .Field("_counter", &ControlElementos::_counter)
        .Field("_elementos", &ControlElementos::_elementos)
        .Field("statesDefault", &ControlElementos::statesDefault)
        .Op("ActiveElements", &ControlElementos::ActiveElements);
}
