#pragma once
// The skater's contacts. A word sign (tagged "palabraSkate") entering its trigger is marked as
// passed. When a contact with a city object (tagged "city") ends, the skater is put back at that
// object's checkpoint (its x and z, the skater's own height), the countdown `conteo` is shown
// and the movement (`prueba`) is held for 3.5 s of game time.
//
// A second contact that ends during a countdown starts a second one; the first still ends 3.5 s
// after it began and switches the movement back on then.
#include "engine/core/Object.h"
#include "engine/physics/PhysicsHandler.h"

class prueba;

class SkateBehaviour : public aula::Behaviour, public aula::PhysicsHandler {
public:
    aula::Ref<aula::Object> conteo;

    static constexpr float kConteo = 3.5f;  // seconds the skater is held

    void OnTriggerEnter(aula::Collider& other) override;
    void OnCollisionExit(aula::Collision& collision) override;
    aula::Sequence terminarConteo();

private:
    prueba& Movimiento();
};
