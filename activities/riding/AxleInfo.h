#pragma once
// One axle of a wheeled vehicle: its two wheel colliders and whether the motor drives it and the
// steering turns it. The quiz's car drives its four wheels itself and does not use it.
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"

struct AxleInfo {
    aula::Ref<aula::WheelCollider> leftWheel;
    aula::Ref<aula::WheelCollider> rightWheel;
    bool motor = false;
    bool steering = false;
};
