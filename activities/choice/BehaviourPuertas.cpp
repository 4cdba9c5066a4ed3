#include "activities/choice/BehaviourPuertas.h"

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void BehaviourPuertas::Start() {
    startAngle = Door->transform.eulerAngles();
    openAngle = startAngle + Vector3(0, OpenAngleAmount, 0);
}

void BehaviourPuertas::OnTriggerEnter(Collider&) { stateCollision = true; }

// The first collider to leave closes the door, even while another is still inside.
void BehaviourPuertas::OnTriggerExit(Collider&) { stateCollision = false; }

void BehaviourPuertas::Update() {
    Vector3 target = stateCollision ? openAngle : startAngle;
    // The angles read back lie in [0, 360), the open ones may not (a closed yaw of 300 opens to
    // 380): each current angle is taken as its equivalent nearest the target, so the door turns
    // the short way and arrives instead of chasing 380 from 0 for ever.
    Vector3 current = Vector3::NearestEquivalentAngles(Door->transform.eulerAngles(), target);
    float t = Clamp01(engine().time().deltaTime * velrotation);
    // Slerp blends plainly when a side is the zero vector (a door closed at (0, 0, 0)), so no
    // direction of zero length is ever divided by.
    Door->transform.SetEulerAngles(Vector3::Slerp(current, target, t));
}

AULA_TYPE(BehaviourPuertas) {
    type.Field("Door", &BehaviourPuertas::Door)
        .Field("OpenAngleAmount", &BehaviourPuertas::OpenAngleAmount)
        .Field("startAngle", &BehaviourPuertas::startAngle)
        .Field("openAngle", &BehaviourPuertas::openAngle)
        .Field("velrotation", &BehaviourPuertas::velrotation)
        .Field("stateCollision", &BehaviourPuertas::stateCollision);
}
