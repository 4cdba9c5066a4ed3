#pragma once
// The base of everything drawn on the UI: a colour, and whether it takes pointer hits.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace aula {

class Graphic : public Behaviour {
public:
    Color color;
    // False: the pointer passes through to whatever lies below.
    bool raycastTarget = true;

    // Makes sure the scene has an event system (pointer hits need one). Derived types that
    // override these call them first.
    void Awake() override;
    // Showing or hiding a graphic re-arranges the grid layout it sits in.
    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() = default;  // only Text and Image appear in scenes
};

}  // namespace aula
