#include "activities/choice/BotonSeleccionar.h"

#include "activities/choice/Numeros.h"
#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void BotonSeleccionar::Update() {
    if (engine().input().GetKeyDown("Space")) BuscarElmento();
}

void BotonSeleccionar::BuscarElmento() {
    Elemento = numero.empty() ? nullptr : Find(numero);
    if (!Elemento) return;
    engine().log().Info("Encontrado: " + Elemento->name);
    // Only a number object can be selected; anything else of that name is left as it is.
    if (Numeros* n = Elemento->GetComponent<Numeros>()) n->seleccionado = true;
    else engine().log().Warning("BotonSeleccionar: '" + Elemento->Path() + "' is not a number; nothing is selected");
}

AULA_TYPE(BotonSeleccionar) {
    type.Field("numero", &BotonSeleccionar::numero)
        .Field("Elemento", &BotonSeleccionar::Elemento)
        .Op("BuscarElmento", &BotonSeleccionar::BuscarElmento);
}
