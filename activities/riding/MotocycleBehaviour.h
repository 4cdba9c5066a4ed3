#pragma once
// On the motorcycle of the word game. A word sign (tagged "Word") entering its trigger is marked
// as passed ("Si"). An activator (tagged "Activador") entering it becomes the current one: the
// others are switched off ("Si activador") and it is marked as entered. Every frame, once every
// word of the current activator's paragraph is judged, the other activators are switched on
// again.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsHandler.h"

class Activador;

class MotocycleBehaviour : public aula::Behaviour, public aula::PhysicsHandler {
public:
    std::vector<aula::Ref<aula::Object>> activadores;
    std::string nombreActivador;

    void OnTriggerEnter(aula::Collider& other) override;
    void Update() override;

private:
    // Every activator of the list but the one named `nombreActivador` gets isEnable := value.
    void HabilitarOtros(bool value);
};
