#pragma once
// Lays the active children of its object out in a grid of equal cells, in rows from the top left
// of the object's rectangle: left to right, then top to bottom, in child order. Each child is
// centred in its cell (its local position is set) and, if it has a RectTransform, sized to the
// cell. Columns: constraintCount when above 0, else as many as fit the rectangle's width (at least
// one). Padding, alignment and rotation are not applied.
//
// The grid arranges when enabled and again, at the end of a frame, when it is dirty: its active
// children, their order, its cell settings or its size changed, or a child's Graphic was shown or
// hidden. A child moved by code stays where it was put until then.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace aula {

class GridLayoutGroup : public Behaviour {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    int constraintCount = 0;  // fixed number of columns; 0: as many as fit

    void Arrange();
    void SetDirty() { dirty_ = true; }

    void OnEnable() override { Arrange(); }
    void LateUpdate() override;

private:
    struct Layout {
        Vector2 cellSize, spacing, size;
        int constraintCount = 0;
        std::vector<Object*> children;
        bool operator==(const Layout&) const = default;
    };
    Layout Current() const;
    Layout arranged_;
    bool dirty_ = true;
};

}  // namespace aula
