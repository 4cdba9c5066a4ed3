#pragma once
// On the motorcycle of the number game: a number sign (tagged "Numero") entering its trigger is
// marked as passed ("Si" in the log).
#include "engine/core/Object.h"
#include "engine/physics/PhysicsHandler.h"

namespace Recursos::MODULO_4::Recuro_7::Scripts {

class BikeBehaviour : public aula::Behaviour, public aula::PhysicsHandler {
public:
    void OnTriggerEnter(aula::Collider& other) override;
};

}  // namespace Recursos::MODULO_4::Recuro_7::Scripts
