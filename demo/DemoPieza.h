#pragma once
// A 2D piece the pointer drags over a slot. Pressed, it follows the pointer in its own plane
// (keeping where it was grabbed); every frame it shows its signed distance to the slot
// ("Distancia: 1.25", negative while they overlap) and says "Encaja" once the overlap is at
// least `encaje` deep (again only after it has come out that far).
#include "engine/core/Component.h"
#include "engine/physics/PhysicsHandler.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Text.h"

class DemoPieza : public aula::Behaviour, public aula::MouseHandler {
public:
    aula::Ref<aula::Collider2D> ranura;
    aula::Ref<aula::Text> etiqueta;
    float encaje = 1;      // overlap depth that counts as fitting
    float distancia = 0;   // the last measure: the gap, or minus the overlap depth
    bool encajada = false;

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void Update() override;

private:
    void Medir();
    // Where the pointer's ray from the main camera meets the piece's plane (z of its object).
    bool PuntoDelPuntero(aula::Vector3& punto) const;

    aula::Vector3 agarre_;  // from the pointer to the piece's origin, at the press
    bool avisado_ = false;  // the missing slot or collider has been reported
};
