/*
 * Places the camera late in the frame, position first and rotation second, because looking at the
 * target depends on where the camera already stands. The target's transform is read anew each
 * time.
 */
#include "activities/riding/CameraFollowBike.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

AULA_ENUM(aula::Space, {{"Self", aula::Space::Self}, {"World", aula::Space::World}})

namespace Recursos::MODULO_4::Recuro_7::Scripts {

void CameraFollowBike::LateUpdate() {
    if (!target) {
        // Once, not every frame: a camera left without its target would fill the log.
        if (!avisado_) engine().log().Warning("Missing target ref !");
        avisado_ = true;
        return;
    }
    avisado_ = false;
    aula::Transform& objetivo = target->transform;
    // In Self space the offset goes through the target's transform, so {3, 0, 0} stays on the same
    // side of it through a bend; in World space it ignores the target's turning.
    if (offsetPositionSpace == aula::Space::Self) transform().SetPosition(objetivo.TransformPoint(offsetPosition));
    else transform().SetPosition(objetivo.position() + offsetPosition);
    if (lookAt) transform().LookAt(objetivo.position());
    else transform().SetRotation(objetivo.rotation());
}

AULA_TYPE_NAMED("CameraFollowBike", CameraFollowBike) {
    type.Field("target", &CameraFollowBike::target)
        .Field("offsetPosition", &CameraFollowBike::offsetPosition)
        .Field("offsetPositionSpace", &CameraFollowBike::offsetPositionSpace)
        .Field("lookAt", &CameraFollowBike::lookAt);
}

}  // namespace Recursos::MODULO_4::Recuro_7::Scripts

AULA_REGISTER_ENUM(aula::Space)
