/*
 * Turns trigger contacts into flags on words and activators, then watches the current activator's
 * paragraph until it is complete. nombreActivador links the two halves: OnTriggerEnter sets it,
 * and Update and HabilitarOtros find the current activator by comparing names, so names in the
 * list must differ.
 */
#include "activities/riding/MotocycleBehaviour.h"

#include "activities/riding/Activador.h"
#include "activities/riding/Words.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Codec.h"

using namespace aula;
using Recursos::MODULO_4::Recuro_9::Words;

void MotocycleBehaviour::OnTriggerEnter(Collider& other) {
    Object& objeto = other.gameObject();
    if (objeto.CompareTag("Word")) {
        engine().log().Info("Si");
        if (auto* palabra = objeto.GetComponent<Words>()) palabra->isQualified = true;
    } else if (objeto.CompareTag("Activador")) {
        // The name has to be stored before HabilitarOtros runs, as it decides which activator is
        // spared.
        nombreActivador = objeto.name;
        HabilitarOtros(false);
        engine().log().Info("Si activador");
        if (auto* activador = objeto.GetComponent<Activador>()) activador->isActivated = true;
    }
}

void MotocycleBehaviour::Update() {
    for (auto& objeto : activadores) {
        if (!objeto || objeto->name != nombreActivador) continue;
        auto* activador = objeto->GetComponent<Activador>();
        Parrafo* parrafo = activador ? activador->ParrafoDeZona() : nullptr;
        // With 3 answers expected, the others stay off at 2 judged and come on at 3. The current
        // activator's own isEnable is left alone.
        if (parrafo && parrafo->palabrasCalificadas == parrafo->cantidadRespuestas) HabilitarOtros(true);
        return;
    }
}

void MotocycleBehaviour::HabilitarOtros(bool value) {
    for (auto& objeto : activadores)
        if (objeto && objeto->name != nombreActivador)
            if (auto* activador = objeto->GetComponent<Activador>()) activador->isEnable = value;
}

AULA_TYPE(MotocycleBehaviour) {
    type.Field("activadores", &MotocycleBehaviour::activadores).Field("nombreActivador", &MotocycleBehaviour::nombreActivador);
}
