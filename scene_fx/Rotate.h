#pragma once
// Turning an object by dragging across this object's collider: each drag frame turns _Player
// about its own up axis by the horizontal mouse axis and about its own right axis by the
// vertical one, rotSpeed × π/180 degrees per unit of axis (0.349 degrees with the default 20).
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsHandler.h"

class Rotate : public aula::Behaviour, public aula::MouseHandler {
public:
    float rotSpeed = 20;
    aula::Ref<aula::Object> _Player;

    void OnMouseDrag() override;

private:
    aula::OnceWarning noPlayer_;
};
