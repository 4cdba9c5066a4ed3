/*
 * Moves a word sign between two anchor objects by the motorcycle's heading, then has it judged.
 * Update places the sign first, so the check for judging comes after this frame's move. The
 * judging itself is left to the shared riding helpers, which get the sign and its manager.
 */
#include "activities/riding/Words.h"

#include "activities/riding/Calificacion.h"
#include "engine/reflect/Codec.h"

namespace Recursos::MODULO_4::Recuro_9 {

void Words::Start() { riding::PrepararSeñal(*this); }

void Words::Update() {
    Colocar();
    if (!riding::PorCalificar(*this)) return;
    // The count goes up before the judging call, so whatever that call runs already finds this
    // word counted.
    if (_parrafo) {
        _parrafo->palabrasCalificadas += 1;
    } else if (!avisado_) {
        // The word is still judged and scored; only its paragraph cannot count it.
        avisado_ = true;
        engine().log().Warning("Words on '" + gameObject().Path() + "' has no paragraph to count it in");
    }
    riding::CalificarSeñal(*this, *_bikeManager);
}

void Words::Colocar() {
    float h = moto->transform.eulerAngles().y;
    if (esConcepto) {
        if (255 < h && h < 270) Poner(objetoInicial, 270);
        else if (75 < h && h < 95) Poner(objectoDestino, 90);
    } else {
        // Exactly 0 lies outside both ranges, so a key word stays put at that heading; 359 sends
        // it to the first anchor.
        if (300 < h && h < 360) Poner(objetoInicial, 0);
        else if (150 < h && h < 180) Poner(objectoDestino, 180);
    }
}

void Words::Poner(const aula::Ref<aula::Object>& ancla, float rumbo) {
    // The angles are read before the parent changes and written back after it, so the old pitch
    // and roll survive the move.
    aula::Vector3 angulos = transform().eulerAngles();
    transform().SetParent(&ancla->transform);
    transform().SetPosition(ancla->transform.position());
    transform().SetEulerAngles({angulos.x, rumbo, angulos.z});
}

AULA_TYPE_NAMED("Words", Words) {
    type.Field("moto", &Words::moto)
        .Field("esConcepto", &Words::esConcepto)
        .Field("objetoInicial", &Words::objetoInicial)
        .Field("objectoDestino", &Words::objectoDestino)
        .Field("_parrafo", &Words::_parrafo)
        .Field("isEnable", &Words::isEnable)
        .Field("isAnswer", &Words::isAnswer)
        .Field("isQualified", &Words::isQualified)
        .Field("original", &Words::original)
        .Field("respuesta", &Words::respuesta)
        .Field("_bikeManager", &Words::_bikeManager);
}

}  // namespace Recursos::MODULO_4::Recuro_9
