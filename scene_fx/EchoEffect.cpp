/*
 * Leaves a trail of timed copies. Update returns before touching the timer while the object is
 * kinematic or too low; otherwise a frame either spawns and resets the timer or counts it down,
 * not both. The timer also restarts when the template is unset, so spawning resumes at the normal
 * pace once one is set.
 */
#include "scene_fx/EchoEffect.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void EchoEffect::Update() {
    // An object without a rigid body is not kinematic: it leaves its trail as it moves.
    Rigidbody* body = GetComponent<Rigidbody>();
    if ((body && body->isKinematic) || transform().position().y < -1) return;
    if (timeBtwSpawns <= 0) {
        if (echo) {
            // Built from the forward direction and world up, so the object's roll is not passed on
            // to the copy.
            Quaternion facing = Quaternion::LookRotation(transform().forward(), Vector3::Up());
            if (Object* copy = Instantiate(*echo, transform().localPosition(), facing)) Destroy(copy, kCopyLifetime);
        } else {
            noEcho_.Write(engine().log(), "EchoEffect on '" + gameObject().Path() + "': no echo template is set");
        }
        timeBtwSpawns = startTimeBtwSpawns;
    } else {
        timeBtwSpawns -= engine().time().deltaTime;
    }
}

AULA_TYPE(EchoEffect) {
    type.Field("timeBtwSpawns", &EchoEffect::timeBtwSpawns)
        .Field("startTimeBtwSpawns", &EchoEffect::startTimeBtwSpawns)
        .Field("echo", &EchoEffect::echo);
}
