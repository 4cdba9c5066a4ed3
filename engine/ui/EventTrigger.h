#pragma once
// Call lists for pointer presses on any object the pointer can hit (a UI element, or a collider
// through the main camera): onPointerDown when the press begins on it, onPointerUp when that
// press is let go, wherever the pointer is then. Held buttons (scrolling while pressed) bind
// "start" to the first and "stop" to the second.
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace aula {

class EventTrigger : public Behaviour, public PointerHandler {
public:
    EventList<> onPointerDown;
    EventList<> onPointerUp;

    void Awake() override;
    uint32_t PointerEvents() const override { return PointerDown | PointerUp; }
    void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
};

}  // namespace aula
