/*
 * Places the active children of an object in grid cells and remembers the layout they were placed
 * for. Arrange takes a snapshot from Current, positions the children from it and stores it in
 * arranged_. LateUpdate takes a fresh snapshot and arranges again only when that differs from the
 * stored one or the dirty flag is set.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/RectTransform.h"

namespace aula {

GridLayoutGroup::Layout GridLayoutGroup::Current() const {
    Layout l;
    l.cellSize = cellSize;
    l.spacing = spacing;
    l.constraintCount = constraintCount;
    if (auto* rect = GetComponent<RectTransform>()) l.size = rect->size;
    for (Object* child : gameObject().transform.children())
        if (child->activeSelf() && !child->Destroyed()) l.children.push_back(child);
    return l;
}

void GridLayoutGroup::Arrange() {
    Layout l = Current();
    // Without a rectangle the grid hangs from the object's own position.
    Rect area;
    if (auto* rect = GetComponent<RectTransform>()) area = rect->rect();
    int columns = constraintCount;
    if (columns <= 0) {
        float step = cellSize.x + spacing.x;
        // A row of n cells has n - 1 gaps, so one spacing is added to the width first: width 320
        // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
        columns = step > 0 ? static_cast<int>(std::floor((area.width() + spacing.x) / step)) : 1;
        columns = std::max(columns, 1);
    }
    for (size_t i = 0; i < l.children.size(); ++i) {
        Object& child = *l.children[i];
        int row = static_cast<int>(i) / columns, column = static_cast<int>(i) % columns;
        float x = area.xMin + column * (cellSize.x + spacing.x) + cellSize.x * 0.5f;
        // Rows go down from yMax, and half a cell leads from the cell's edge to its centre.
        float y = area.yMax - row * (cellSize.y + spacing.y) - cellSize.y * 0.5f;
        child.transform.SetLocalPosition({x, y, child.transform.localPosition().z});
        if (auto* rect = child.GetComponent<RectTransform>()) rect->size = cellSize;
    }
    arranged_ = std::move(l);
    dirty_ = false;
}

void GridLayoutGroup::LateUpdate() {
    if (dirty_ || !(Current() == arranged_)) Arrange();
}

AULA_TYPE(GridLayoutGroup) {
    type.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Op("Arrange", &GridLayoutGroup::Arrange);
}

}  // namespace aula
