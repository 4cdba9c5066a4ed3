#pragma once
// The rectangle of a screen-space UI element, in pixels with the origin at the bottom left.
// The object's world position (x, y) is the rectangle's pivot point; with the default pivot
// (0.5, 0.5) that is its centre. Rotation is not applied to UI rectangles.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace aula {

struct Rect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    // Half-open: the left and bottom edges belong to the rectangle, the right and top do not,
    // so neighbouring cells never share a point and an empty rectangle contains nothing.
    bool Contains(Vector2 p) const { return p.x >= xMin && p.x < xMax && p.y >= yMin && p.y < yMax; }
    Vector2 center() const { return {(xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f}; }
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    Vector2 size() const { return {width(), height()}; }
};

class RectTransform : public Component {
public:
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // The rectangle around the pivot in the object's own units (unscaled, not moved).
    Rect rect() const;
    // The rectangle on the screen: placed at the world position, sized by the lossy scale.
    Rect WorldRect() const;
    bool Contains(Vector2 screenPoint) const { return WorldRect().Contains(screenPoint); }

private:
    // The last rectangle worked out, good while no transform above moved and the size and pivot
    // are the same.
    struct Placed {
        uint64_t moved = ~uint64_t{0};
        Vector2 size, pivot;
        Rect rect;
    };
    mutable Placed placed_;
};

}  // namespace aula
