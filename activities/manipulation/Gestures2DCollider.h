#pragma once
// A gesture object that, while dragged, jumps to the main camera's screen-to-world point under the
// pointer at screen depth 0: all three coordinates of that point, so it takes the camera's depth.
#include "activities/manipulation/GesturesBase.h"

class Gestures2DCollider : public GesturesBase {
public:
    void OnBeginDrag(aula::PointerEventData&) override { Status(Estado::VaArrastrado); }
    void OnDrag(aula::PointerEventData& e) override;
    void OnPointerClick(aula::PointerEventData&) override { Status(Estado::Pulsado); }
};
