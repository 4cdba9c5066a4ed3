#pragma once
// What receives pointer events: a component that also inherits PointerHandler and says, through
// PointerEvents(), which events it handles. The event system delivers each event to the object
// under the pointer or to its nearest ancestor with an active and enabled handler for it.
//
//   class Pieza : public aula::Behaviour, public aula::PointerHandler {
//       uint32_t PointerEvents() const override { return aula::PointerDrag | aula::PointerClick; }
//       void OnDrag(aula::PointerEventData& e) override { ... }
//   };
#include <cstdint>

#include "engine/math/Vector.h"

namespace aula {

class Object;

enum PointerEvent : uint32_t {
    PointerEnter = 1 << 0,
    PointerExit = 1 << 1,
    PointerDown = 1 << 2,
    PointerUp = 1 << 3,
    PointerClick = 1 << 4,
    PointerBeginDrag = 1 << 5,
    PointerDrag = 1 << 6,
    PointerDrop = 1 << 7,
    PointerEndDrag = 1 << 8,
    PointerAllEvents = (1 << 9) - 1,
};

// The primary pointer as a handler sees it. Handlers get a fresh copy for every call; changing
// it changes nothing in the event system.
struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 delta;          // movement since the previous frame
    Vector2 pressPosition;  // where the current press began
    Object* pointerPress = nullptr;  // receiver of the current press (null once a drag took it over)
    Object* pointerDrag = nullptr;   // receiver of drag events of the current press
    Object* pointerEnter = nullptr;  // the object under the pointer (the hovered one)
    bool dragging = false;
    Object* hit = nullptr;  // what the ray cast found under the pointer this frame
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnDrop(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    // Bitmask of PointerEvent: the events this handler takes.
    virtual uint32_t PointerEvents() const = 0;
};

// Finds what lies under a screen point besides UI elements (colliders through the main camera).
class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    // The object hit at screen point `screen`, or null; distance is set for a hit (nearest wins).
    virtual Object* Raycast(Vector2 screen, float& distance) = 0;
    // Where on the screen the object lies, for pressing it by path; false when it is not one of
    // this raycaster's.
    [[nodiscard]] virtual bool ScreenPointOf(const Object& object, Vector2& screen) { return false; }
};

}  // namespace aula
