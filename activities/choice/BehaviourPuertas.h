#pragma once
// A door that swings open while something stands in its trigger area and swings back when it
// leaves. The behaviour sits on the trigger object; `Door` is the leaf that turns.
#include "engine/core/Object.h"
#include "engine/physics/PhysicsHandler.h"

class BehaviourPuertas : public aula::Behaviour, public aula::PhysicsHandler {
public:
    aula::Ref<aula::Object> Door;
    float OpenAngleAmount = 80;
    aula::Vector3 startAngle;  // the closed position: the door's world angles before the first frame
    aula::Vector3 openAngle;   // startAngle turned OpenAngleAmount about the vertical axis
    float velrotation = 0;
    bool stateCollision = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(aula::Collider& other) override;
    void OnTriggerExit(aula::Collider& other) override;
};
