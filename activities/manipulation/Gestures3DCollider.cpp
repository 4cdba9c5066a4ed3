/*
 * Slides an object in a plane of fixed z: the drag's beginning stores object minus pointer point,
 * and later movements add that offset back.
 */
#include "activities/manipulation/Gestures3DCollider.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Gestures3DCollider::Start() { zAxis = transform().position().z; }

void Gestures3DCollider::OnBeginDrag(PointerEventData& e) {
    Status(Estado::VaArrastrado);
    if (!MainCamera()) return;
    clickOffset = transform().position() - CalculateScreenPointToWoldOnPlane({e.position.x, e.position.y, 0}, zAxis);
}

void Gestures3DCollider::OnDrag(PointerEventData& e) {
    if (MainCamera())
        transform().SetPosition(CalculateScreenPointToWoldOnPlane({e.position.x, e.position.y, 0}, zAxis) + clickOffset);
    Status(Estado::Arrastrado);
}

Vector3 Gestures3DCollider::CalculateScreenPointToWoldOnPlane(Vector3 screenPosition, float zPos) {
    Camera* camera = MainCamera();
    if (!camera) return transform().position();
    Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y});
    // A ray with almost no z would make the division below blow up.
    if (std::fabs(ray.direction.z) < 1e-6f) return ray.origin;
    // Steps along the ray to the plane: from z -10 with direction z 0.5, the plane z 5 is 15 / 0.5
    // = 30 steps away.
    float along = (zPos - ray.origin.z) / ray.direction.z;
    return ray.origin + ray.direction * along;
}

AULA_TYPE(Gestures3DCollider) {
    type.Field("textBox", &Gestures3DCollider::textBox)
        .Field("zAxis", &Gestures3DCollider::zAxis)
        .Field("clickOffset", &Gestures3DCollider::clickOffset);
}
