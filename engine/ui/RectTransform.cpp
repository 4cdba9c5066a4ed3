/*
 * Works out an element's rectangle from its size and pivot, in its own units or on the screen, and
 * keeps the last screen result.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/reflect/Codec.h"

namespace aula {

Rect RectTransform::rect() const {
    return {-pivot.x * size.x, -pivot.y * size.y, (1 - pivot.x) * size.x, (1 - pivot.y) * size.y};
}

Rect RectTransform::WorldRect() const {
    const uint64_t moved = transform().lastMoved();
    auto same = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
    // size and pivot are public fields that can change without the transform moving, so the move
    // stamp alone would leave an old rectangle in use.
    if (placed_.moved == moved && same(placed_.size, size) && same(placed_.pivot, pivot)) return placed_.rect;
    Vector3 p = transform().position();
    Vector3 s = transform().lossyScale();
    // A mirrored element still covers the same area.
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    float left = p.x - pivot.x * w, bottom = p.y - pivot.y * h;
    placed_ = {moved, size, pivot, {left, bottom, left + w, bottom + h}};
    return placed_.rect;
}

AULA_TYPE(RectTransform) {
    type.Field("size", &RectTransform::size).Field("pivot", &RectTransform::pivot);
}

}  // namespace aula
