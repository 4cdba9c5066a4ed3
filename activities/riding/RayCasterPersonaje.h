#pragma once
// What the character looks at: every frame a ray from its object's position along its forward
// axis, `range` long. A number (a collider tagged "Numero") shows the select button and names
// that number in the button's `numero`; anything else hides the button and leaves `numero` as it
// was; nothing at all hides it and empties `numero`. A button without its BotonSeleccionar is
// still shown and hidden, with one line saying it cannot name the number.
#include "engine/core/Object.h"

class BotonSeleccionar;

namespace Recursos::MODULO_4::AI_NUVA6_MOD4_SECUENCIA_NUMERICA {

class RayCasterPersonaje : public aula::Behaviour {
public:
    float range = 0;
    aula::Ref<aula::Object> botonSeleccionar;

    void Update() override;

private:
    // The button's BotonSeleccionar, or null (said once).
    BotonSeleccionar* Boton();
    bool avisado_ = false;
};

}  // namespace Recursos::MODULO_4::AI_NUVA6_MOD4_SECUENCIA_NUMERICA
