#pragma once
// A 3D gesture object that slides in the plane of its own depth (its world z before its first
// frame) while dragged, keeping the offset at which it was grabbed under the pointer.
#include "activities/manipulation/GesturesBase.h"

class Gestures3DCollider : public GesturesBase {
public:
    float zAxis = 0;
    aula::Vector3 clickOffset;

    void Start() override;
    void OnBeginDrag(aula::PointerEventData& e) override;
    void OnDrag(aula::PointerEventData& e) override;
    void OnPointerClick(aula::PointerEventData&) override { Status(Estado::Pulsado); }

    // Where the main camera's ray through screenPosition meets the plane z = zPos, taken as a whole
    // line (a point behind the camera too); the ray's origin when the ray runs parallel to it.
    aula::Vector3 CalculateScreenPointToWoldOnPlane(aula::Vector3 screenPosition, float zPos);
};
