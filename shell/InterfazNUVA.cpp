/*
 * BuildLayout adds an audio source and then sets the clip, if _sonido really is one.
 */
#include "shell/InterfazNUVA.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void InterfazNUVA::BuildLayout(std::string) {
    gameObject().AddComponent<AudioSource>();
    // The cast gives null for any other kind of asset, and that null is still assigned below.
    auto clip = std::dynamic_pointer_cast<AudioClip>(_sonido);
    if (_sonido && !clip)
        engine().log().Warning("InterfazNUVA.BuildLayout: '" + _sonido->name + "' is not an audio clip; no clip set");
    // Takes the object's first source, so a source that was there before the call gets the clip.
    GetComponent<AudioSource>()->clip = clip;
}

AULA_TYPE(InterfazNUVA) {
    type.Field("_sonido", &InterfazNUVA::_sonido)
        .Field("_image", &InterfazNUVA::_image)
        .Field("_ButtonComenzar", &InterfazNUVA::_ButtonComenzar)
        .Op("BuildLayout", &InterfazNUVA::BuildLayout);
}
