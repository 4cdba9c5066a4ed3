#pragma once
// A trigger zone that says who comes in ("Entró: <name>") and who goes out ("Salió: <name>"),
// counts the physics steps spent inside (every stay of every visitor) and says once
// ("Reposa: <name>") when a visitor with a dynamic rigid body has stayed slower than `reposo`
// for `espera` seconds. (A visitor disabled inside sends no exit: it keeps counting as inside.)
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsHandler.h"

class DemoSensor : public aula::Behaviour, public aula::PhysicsHandler {
public:
    float reposo = 0.05f;  // metres per second under which a visitor is still
    float espera = 0.5f;   // seconds it must stay still to be at rest
    int estancias = 0;     // stays counted so far
    int dentro = 0;        // visitors inside now

    void OnTriggerEnter(aula::Collider& other) override;
    void OnTriggerStay(aula::Collider& other) override;
    void OnTriggerExit(aula::Collider& other) override;

private:
    struct Visitante {
        aula::Ref<aula::Collider> collider;
        float quieto = 0;      // seconds it has been still
        bool avisado = false;  // "Reposa" said since it last moved
    };
    Visitante& Buscar(aula::Collider& c);
    bool Lento(const aula::Collider& c) const;

    std::vector<Visitante> visitantes_;
};
