#include "activities/choice/Parrafo.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Parrafo::Update() {
    if (isActivated && !isQualified) {
        DetenerMoto();
        // One reading time at a time: a stop begun in every frame of the reading would leave a
        // trail of stops that switch the rider back on, one after another, for the reading
        // time after the first, even under the paragraph's question.
        if (!stop_.Running()) stop_ = StartSequence(StopPlayer());
        MostrarPalabras(true);
    }
    if (palabrasCalificadas == cantidadRespuestas && !preguntaParrafoIsActivated) {
        DetenerMoto();
        _motorcycle->active = false;
        preguntaParrafoIsActivated = true;
        preguntaParrafo->SetActive(true);
        isQualified = true;
        MostrarPalabras(false);
    }
    if (preguntaParrafo->activeSelf()) DetenerMoto();
}

Sequence Parrafo::StopPlayer() {
    co_await Seconds(cantidadSegundosParrafo);
    // The question, once shown, keeps the rider stopped until code outside the zone closes it.
    if (!preguntaParrafoIsActivated) _motorcycle->active = true;
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
    else engine().log().Warning("Parrafo on '" + gameObject().Path() + "' has no paragraph display to hide");
    isActivated = false;
}

void Parrafo::DetenerMoto() {
    Require(_motorcycle->rigidbody(), "the rigid body of the motorcycle").SetVelocity(Vector3::Zero());
}

void Parrafo::MostrarPalabras(bool mostrar) {
    for (auto& palabra : _keyWords) palabra->SetActive(mostrar);
    for (auto& palabra : _conceptWord) palabra->SetActive(mostrar);
}

AULA_TYPE(Parrafo) {
    type.Field("_keyWords", &Parrafo::_keyWords)
        .Field("_conceptWord", &Parrafo::_conceptWord)
        .Field("isActivated", &Parrafo::isActivated)
        .Field("isQualified", &Parrafo::isQualified)
        .Field("preguntaParrafoIsActivated", &Parrafo::preguntaParrafoIsActivated)
        .Field("_motorcycle", &Parrafo::_motorcycle)
        .Field("cantidadSegundosParrafo", &Parrafo::cantidadSegundosParrafo)
        .Field("cantidadRespuestas", &Parrafo::cantidadRespuestas)
        .Field("palabrasCalificadas", &Parrafo::palabrasCalificadas)
        .Field("preguntaParrafo", &Parrafo::preguntaParrafo);
}
