/*
 * Turns whatever lies straight ahead into the state of the select button, frame by frame. Update
 * casts the ray and picks one of three outcomes; the two that write a number go through Boton,
 * which finds the component and reports its absence once. The button reference itself has to be
 * set, since each outcome uses it.
 */
#include "activities/riding/RayCasterPersonaje.h"

#include "activities/choice/BotonSeleccionar.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Codec.h"

namespace Recursos::MODULO_4::AI_NUVA6_MOD4_SECUENCIA_NUMERICA {

void RayCasterPersonaje::Update() {
    aula::Ray rayo{transform().position(), transform().forward()};
    aula::RaycastHit hit;
    bool visto = aula::PhysicsWorld::Of(*this).Raycast(rayo, hit, range);
    // The hit is read only after the ray has struck something, so the order of the two tests
    // matters.
    if (visto && hit.gameObject->CompareTag("Numero")) {
        botonSeleccionar->SetActive(true);
        if (BotonSeleccionar* boton = Boton()) boton->numero = hit.gameObject->name;
    } else if (visto) {
        botonSeleccionar->SetActive(false);
    } else {
        botonSeleccionar->SetActive(false);
        if (BotonSeleccionar* boton = Boton()) boton->numero = "";
    }
}

// A button without its BotonSeleccionar is still shown and hidden; it cannot be told the number.
BotonSeleccionar* RayCasterPersonaje::Boton() {
    // Looked up on each call, so a button swapped in later is used at once. The warning flag is
    // not reset for it.
    auto* boton = botonSeleccionar->GetComponent<BotonSeleccionar>();
    if (!boton && !avisado_) {
        avisado_ = true;
        engine().log().Warning("RayCasterPersonaje on '" + gameObject().Path() + "': the select button '" +
                               botonSeleccionar->Path() + "' has no BotonSeleccionar to name the number in view");
    }
    return boton;
}

AULA_TYPE_NAMED("RayCasterPersonaje", RayCasterPersonaje) {
    type.Field("range", &RayCasterPersonaje::range).Field("botonSeleccionar", &RayCasterPersonaje::botonSeleccionar);
}

}  // namespace Recursos::MODULO_4::AI_NUVA6_MOD4_SECUENCIA_NUMERICA
