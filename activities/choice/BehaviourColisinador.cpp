/*
 * Reads the wheel's sector under the pointer from trigger contacts. A sector with its renderer on
 * is looked up by name in parallel lists that give colour, phrase and position; one with it off
 * only advances a counter that ends in a new spin request.
 */
#include "activities/choice/BehaviourColisinador.h"

#include "activities/choice/Actividad_11.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void BehaviourColisinador::OnTriggerStay(Collider& other) {
    Object& sector = other.gameObject();
    MeshRenderer* renderer = sector.GetComponent<MeshRenderer>();
    if (!renderer) {
        // Not a sector (nothing to see, so it cannot be in play or used up): left alone.
        if (sinRenderer_.insert(sector.Path()).second)
            engine().log().Warning("BehaviourColisinador: '" + sector.Path() +
                                   "' under the pointer has no mesh renderer; it is not read as a sector");
        return;
    }
    if (renderer->enabled()) {
        contador = 0;
        Leer(sector);
    } else {
        contador = contador + 1;
        // The 101st step in a row asks for the spin, and the count restarts; a sector in play
        // resets it too.
        if (contador > kPasosSinSector) {
            contador = 0;
            _actividad->SetGiroRuleta(50, 200);
        }
    }
}

void BehaviourColisinador::Leer(Object& sector) {
    // Rojo is entry 4, so its position is 5. A list too short for the entry leaves the previous
    // value.
    for (size_t i = 0; i < _colliders.size(); ++i) {
        if (_colliders[i] != sector.name) continue;
        if (i < _colors.size()) _background->color = _colors[i];
        if (i < _frases.size()) _frase->sprite = _frases[i];
        _ObjectColor = &sector;
        if (i < _posicionFrase.size()) _posF = _posicionFrase[i];
        return;
    }
}

AULA_TYPE(BehaviourColisinador) {
    type.Field("_actividad", &BehaviourColisinador::_actividad)
        .Field("_background", &BehaviourColisinador::_background)
        .Field("_frase", &BehaviourColisinador::_frase)
        .Field("_posF", &BehaviourColisinador::_posF)
        .Field("_ObjectColor", &BehaviourColisinador::_ObjectColor)
        .Field("_frases", &BehaviourColisinador::_frases)
        .Field("_colliders", &BehaviourColisinador::_colliders)
        .Field("_colors", &BehaviourColisinador::_colors)
        .Field("_posicionFrase", &BehaviourColisinador::_posicionFrase)
        .Field("contador", &BehaviourColisinador::contador);
}
