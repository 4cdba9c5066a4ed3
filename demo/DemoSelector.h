#pragma once
// Picks what the pointer presses: a ray from the main camera through the pointer, the nearest 3D
// collider first, else a 2D collider; says "Elegido: <name>", or "Nada elegido" over empty
// space. Presses over UI elements are left to the UI.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class DemoSelector : public aula::Behaviour {
public:
    std::string elegido;  // name of the last object picked; empty when the last press found none

    void Update() override;

private:
    // The name of the object under the screen point, or empty.
    std::string Buscar(aula::Vector2 pantalla);
    bool avisado_ = false;  // the missing camera has been reported
};
