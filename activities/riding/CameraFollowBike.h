#pragma once
// The following camera of the number game, after every frame's other work: it stands at
// `offsetPosition` from its target (in the target's own space, or added to its position in world
// space) and looks at the target, or takes its rotation when `lookAt` is off. Without a target it
// writes "Missing target ref !" once (again after a target has come and gone) and stays put.
#include "engine/core/Object.h"

namespace Recursos::MODULO_4::Recuro_7::Scripts {

class CameraFollowBike : public aula::Behaviour {
public:
    aula::Ref<aula::Object> target;
    aula::Vector3 offsetPosition;
    aula::Space offsetPositionSpace = aula::Space::Self;
    bool lookAt = true;

    void LateUpdate() override;

private:
    bool avisado_ = false;  // the missing target has been reported
};

}  // namespace Recursos::MODULO_4::Recuro_7::Scripts
