/*
 * On every frame the shown screen first sets the bar from its kind, then makes its audio source
 * match the `audio` flag.
 */
#include "shell/ComportamientoLayout.h"

#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void ComportamientoLayout::Update() {
    switch (_escena) {
        case TipoLayout::Ninguna:
            // Cleared before the source check below, so the narration source goes in this same
            // frame.
            audio = false;
            _BarNavegacion->DesHabilitar();
            break;
        case TipoLayout::Inicio: _BarNavegacion->Restringir("Cerrar"); break;
        case TipoLayout::Conozco:
        case TipoLayout::Desempeño:
        case TipoLayout::Actividad: _BarNavegacion->Habilitar(); break;
        case TipoLayout::PopUp: _BarNavegacion->DesHabilitar(); break;
        default: break;  // another value leaves the bar as it is
    }

    auto* source = GetComponent<AudioSource>();
    if (!source && audio) {
        gameObject().AddComponent<AudioSource>()->playOnAwake = true;
    } else if (source && !audio) {
        // Destroyed at once, so LateUpdate already finds no source.
        scene().DestroyImmediate(source);
    }
}

AULA_TYPE(ComportamientoLayout) {
    // Scene files set the fields by these names.
    type.Field("_BarNavegacion", &ComportamientoLayout::_BarNavegacion)
        .Field("_escena", &ComportamientoLayout::_escena)
        .Field("audio", &ComportamientoLayout::audio)
        .Field("_elementoInformacion", &ComportamientoLayout::_elementoInformacion);
}
