#pragma once
// A snap piece moved by press, drag and release on its own collider, in viewport units: a pointer
// movement across the whole screen moves it one world unit. Released within 0.5 of bearPlace in
// both x and y it snaps there and locks for good; otherwise it goes back to where it started.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsHandler.h"

class DragDropM3U4 : public aula::Behaviour, public aula::MouseHandler {
public:
    aula::Ref<aula::Object> bearPlace;  // its transform: the place the piece belongs on
    aula::Vector2 initialPosition;
    aula::Vector2 mousePosition;  // viewport units
    float deltaX = 0, deltaY = 0;
    bool locked = false;

    void Start() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

private:
    static constexpr float kSnap = 0.5f;
    bool PointerInViewport(aula::Vector2& out);
    aula::OnceWarning noCamera_, noPlace_;
};
