/*
 * Gives the screen rectangle a mask clips to, and the overlap by which two such rectangles
 * combine.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

namespace aula {

void RectMask2D::Awake() {
    if (!gameObject().GetComponent<RectTransform>())
        engine().log().Warning("RectMask2D on '" + gameObject().Path() + "' has no RectTransform: it clips nothing");
}

bool RectMask2D::TryGetClip(Rect& clip) const {
    if (!isActiveAndEnabled()) return false;
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return false;
    clip = rect->WorldRect();
    return true;
}

Rect Overlap(const Rect& a, const Rect& b) {
    Rect r{std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax), std::min(a.yMax, b.yMax)};
    // Rectangles that do not meet give a maximum below the minimum; raising it makes the width 0
    // rather than negative: 0..10 and 20..30 give 20..20.
    r.xMax = std::max(r.xMax, r.xMin);
    r.yMax = std::max(r.yMax, r.yMin);
    return r;
}

AULA_TYPE(RectMask2D) {}

}  // namespace aula
