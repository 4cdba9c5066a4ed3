/*
 * Brings up the scene's event system when a graphic wakes, and marks the enclosing grid layout
 * dirty whenever one is enabled or disabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"

namespace aula {

namespace {
// Looks only at the direct parent; a root object, or a parent without a grid, needs nothing.
void MarkLayoutDirty(const Object& o) {
    if (Transform* parent = o.transform.parent())
        if (auto* grid = parent->gameObject().GetComponent<GridLayoutGroup>()) grid->SetDirty();
}
}  // namespace

void Graphic::Awake() { scene().System<EventSystem>(); }
void Graphic::OnEnable() { MarkLayoutDirty(gameObject()); }
void Graphic::OnDisable() { MarkLayoutDirty(gameObject()); }

AULA_TYPE(Graphic) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace aula
