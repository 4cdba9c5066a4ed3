/*
 * Start finds the agent and sends it off, and Update calls GotoNextPoint again each time a leg is
 * nearly walked, so while a leg is under way destPoint already names the waypoint after it.
 * Contacts take a separate path that touches only the health bar.
 */
#include "scene_fx/Enemy.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Enemy::Start() {
    agent = GetComponent<NavMeshAgent>();
    if (agent) agent->autoBraking = false;
    GotoNextPoint();
}

void Enemy::GotoNextPoint() {
    if (points.empty()) return;
    if (!agent) {
        noAgent_.Write(engine().log(), "Enemy on '" + gameObject().Path() + "': no NavMeshAgent; it stands");
        return;
    }
    // A waypoint index the scene set outside the list starts again from the first.
    if (destPoint < 0 || destPoint >= static_cast<int>(points.size())) destPoint = 0;
    if (const Object* point = points[static_cast<size_t>(destPoint)].Get())
        agent->SetDestination(point->transform.position());
    // With two waypoints this goes 0, 1, 0. It advances even when the reference was empty, so a
    // missing waypoint is passed over.
    destPoint = (destPoint + 1) % static_cast<int>(points.size());
}

void Enemy::Update() {
    // pathPending comes first because the remaining distance may not yet describe a path still
    // being computed.
    if (agent && !agent->pathPending() && agent->remainingDistance() < kReached) GotoNextPoint();
}

void Enemy::OnTriggerEnter(Collider&) {
    if (!_healthBarScript) {
        noBar_.Write(engine().log(), "Enemy on '" + gameObject().Path() + "': no _healthBarScript to damage");
        return;
    }
    _healthBarScript->health -= vida;
}

AULA_TYPE(Enemy) {
    type.Field("points", &Enemy::points)
        .Field("destPoint", &Enemy::destPoint)
        .Field("agent", &Enemy::agent)
        .Field("vida", &Enemy::vida)
        .Field("_healthBarScript", &Enemy::_healthBarScript)
        .Op("GotoNextPoint", &Enemy::GotoNextPoint);
}
