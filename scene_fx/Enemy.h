#pragma once
// An enemy that patrols: its navigation agent walks it to each waypoint in turn, over and over,
// without slowing down near them, taking the next one once the current one is less than 0.5
// away. Every collider that enters its trigger volume takes `vida` off the health bar's health.
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsHandler.h"
#include "scene_fx/HealthBarScript.h"

class Enemy : public aula::Behaviour, public aula::PhysicsHandler {
public:
    std::vector<aula::Ref<aula::Object>> points;  // the waypoints' transforms
    int destPoint = 0;                             // index of the next waypoint
    aula::Ref<aula::NavMeshAgent> agent;           // its own, taken before the first frame
    float vida = 0;                                // health taken per contact
    aula::Ref<HealthBarScript> _healthBarScript;

    void Start() override;
    void Update() override;
    void GotoNextPoint();
    void OnTriggerEnter(aula::Collider& other) override;

private:
    static constexpr float kReached = 0.5f;  // nearer than this, the next waypoint is taken
    aula::OnceWarning noAgent_, noBar_;
};
