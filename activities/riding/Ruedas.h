#pragma once
// The visible wheel of a wheel collider, drawn where the collider says it is.
#include "engine/core/Object.h"
#include "engine/physics/WheelCollider.h"

namespace riding {

inline void DibujarRueda(const aula::Ref<aula::WheelCollider>& rueda, const aula::Ref<aula::Object>& visible) {
    aula::Vector3 posicion;
    aula::Quaternion giro;
    rueda->GetWorldPose(posicion, giro);
    visible->transform.SetPosition(posicion);
    visible->transform.SetRotation(giro);
}

}  // namespace riding
