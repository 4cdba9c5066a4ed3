/*
 * Sends a navigation agent back and forth between two points as a small two-state machine. Start
 * checks the parts and sets off; Update either waits out the rest or watches for arrival; IrA is
 * the one place that changes the goal and leaves the resting state.
 */
#include "demo/DemoPatrulla.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void DemoPatrulla::Start() {
    if (!GetComponent<NavMeshAgent>() || !puntoA || !puntoB) {
        engine().log().Warning("DemoPatrulla en '" + gameObject().Path() + "': " +
                               (GetComponent<NavMeshAgent>() ? "le falta un punto" : "no tiene agente"));
        // Disabled, it gets no updates, so the warning is not followed by a walk.
        SetEnabled(false);
        return;
    }
    IrA(haciaB);
}

void DemoPatrulla::Update() {
    auto* agente = GetComponent<NavMeshAgent>();
    if (!agente || !Destino()) return;
    if (descansando_) {
        descanso_ += engine().time().deltaTime;
        // `haciaB` still names the point being rested at, so its opposite is the next goal.
        if (descanso_ >= espera) IrA(!haciaB);
        return;
    }
    // Arrived: the path is worked out and what is left is within the stopping distance.
    if (agente->pathPending() || agente->remainingDistance() > agente->stoppingDistance + 0.001f) return;
    ++llegadas;
    engine().log().Info("Llegó a " + Nombre());
    // Ends the walking state, so one arrival is counted and logged once and not on each frame
    // spent there.
    descansando_ = true;
    descanso_ = 0;
}

void DemoPatrulla::IrA(bool b) {
    haciaB = b;
    descansando_ = false;
    auto* agente = GetComponent<NavMeshAgent>();
    if (!agente || !Destino()) return;  // gone since: Update stands
    // The goal is read once per leg: a point that moves during the walk is not followed until it
    // is next set off for.
    agente->SetDestination(Destino()->transform.position());
    if (etiqueta) etiqueta->text = "Patrulla: hacia " + Nombre();
}

AULA_TYPE(DemoPatrulla) {
    type.Field("puntoA", &DemoPatrulla::puntoA)
        .Field("puntoB", &DemoPatrulla::puntoB)
        .Field("etiqueta", &DemoPatrulla::etiqueta)
        .Field("espera", &DemoPatrulla::espera)
        .Field("haciaB", &DemoPatrulla::haciaB)
        .Field("llegadas", &DemoPatrulla::llegadas);
}
