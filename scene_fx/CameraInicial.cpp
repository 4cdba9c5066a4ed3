/*
 * Ends the intro by passing four scene references through one helper, which switches the object on
 * or logs a warning. The field's name travels along as text, so the warning can say which one is
 * unset.
 */
#include "scene_fx/CameraInicial.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void CameraInicial::ActivarElementos() {
    Mostrar(personaje, "personaje");
    Mostrar(canvas, "canvas");
    Mostrar(enemies, "enemies");
    Mostrar(numeros, "numeros");
    // Comes last, so the elements are on before this component's own object goes inactive.
    gameObject().SetActive(false);
}

// An element the scene left unset is passed over with one line, so the intro still ends.
void CameraInicial::Mostrar(const Ref<Object>& element, const char* field) {
    if (!element) {
        engine().log().Warning("CameraInicial on '" + gameObject().Path() + "': " + field + " is not set; nothing to show");
        return;
    }
    element->SetActive(true);
}

AULA_TYPE(CameraInicial) {
    type.Field("personaje", &CameraInicial::personaje)
        .Field("canvas", &CameraInicial::canvas)
        .Field("enemies", &CameraInicial::enemies)
        .Field("numeros", &CameraInicial::numeros)
        .Op("ActivarElementos", &CameraInicial::ActivarElementos);
}
