#pragma once
// The start trigger of the car quiz's track: whatever enters it starts the turn's paragraph.
#include "engine/core/Object.h"
#include "engine/physics/PhysicsHandler.h"

class M9U4ControlActivity;

class M9U4ControlCollision : public aula::Behaviour, public aula::PhysicsHandler {
public:
    aula::Ref<M9U4ControlActivity> _m9U4ControlActivity;

    void OnTriggerEnter(aula::Collider& other) override;
};
