#pragma once
// A button: a click while it is interactable runs its click list.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace aula {

class Button : public Selectable {
public:
    EventList<> onClick{this, "onClick"};

    // What a click does: runs onClick when the button is interactable (active and enabled, no
    // canvas group turning interaction off); otherwise nothing happens and one log line says why.
    void Press();

    uint32_t PointerEvents() const override { return Selectable::PointerEvents() | PointerClick; }
    void OnPointerClick(PointerEventData&) override;
};

}  // namespace aula
