#pragma once
// Clips its object's descendants to its own rectangle: what lies outside is neither drawn nor
// hit by the pointer. It needs a RectTransform on its object (without one it clips nothing).
// Masks inside masks clip to the overlap of their rectangles.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace aula {

class RectMask2D : public Behaviour {
public:
    // One log line when the object has no RectTransform to clip to.
    void Awake() override;
    // The rectangle on the screen it clips to; false while it is off or has no rectangle.
    bool TryGetClip(Rect& clip) const;
};

// The part of a that is also in b (empty, with no area, when they do not meet).
Rect Overlap(const Rect& a, const Rect& b);

}  // namespace aula
