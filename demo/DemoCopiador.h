#pragma once
// Makes a copy of a template object every `intervalo` seconds of game time and destroys each copy
// `vida` seconds after it was made. The copies go under `padre` (a root without one), active
// whatever the template's own flag, at the template's place moved by `paso` times their turn
// among `lugares` places, so that the ones alive at once stand side by side. A sound on the
// object plays at each copy; a label shows "Copias: N" (how many were made).
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class DemoCopiador : public aula::Behaviour {
public:
    aula::Ref<aula::Object> plantilla;
    aula::Ref<aula::Object> padre;
    aula::Ref<aula::Text> etiqueta;
    float intervalo = 1;  // seconds between copies
    float vida = 2;       // seconds each copy lives
    aula::Vector3 paso{1.5f, 0, 0};
    int lugares = 3;
    int hechas = 0;       // copies made so far

    void Update() override;
    // One copy now (also by name, from a button or an event).
    void Copiar();

private:
    float espera_ = 0;      // game time since the last copy
    bool avisado_ = false;  // the missing template has been reported
};
