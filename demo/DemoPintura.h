#pragma once
// Paints the texture of its object's material pixel by pixel: each stroke (a click on the
// object's collider, or `Pintar` by name from a button or an event) sets the next pixel, row by
// row from the bottom left, to `pincel` and applies the texture. How many strokes were made is a
// stored setting (`clave`), so a later visit goes on where the last one stopped; the label shows
// "Trazos: N". Once every pixel is painted it starts again from the first.
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsHandler.h"
#include "engine/ui/Text.h"

class DemoPintura : public aula::Behaviour, public aula::MouseHandler {
public:
    aula::Color pincel{1, 0.2f, 0.2f, 1};
    std::string clave = "trazos";
    aula::Ref<aula::Text> etiqueta;

    void Start() override;
    void OnMouseUpAsButton() override { Pintar(); }
    void Pintar();

private:
    void Mostrar(int trazos);
    bool avisado_ = false;  // the missing texture has been reported
};
