/*
 * Decides whether a control reacts and whether its changes are announced, and resets its pointer
 * state when disabled.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace aula {

bool Selectable::IsInteractable() const {
    return interactable && object_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

bool Selectable::Announces() const { return object_ && scene().Begun(); }

void Selectable::Awake() { scene().System<EventSystem>(); }

// Flags left set would still read as hovered or pressed once the control is enabled again.
void Selectable::OnDisable() { pointerInside_ = pointerDown_ = false; }

AULA_TYPE(Selectable) { type.Field("interactable", &Selectable::interactable); }

}  // namespace aula
