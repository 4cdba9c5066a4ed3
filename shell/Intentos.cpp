/*
 * Copies the text of a source label to the object's own Text in each Update.
 */
#include "shell/Intentos.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Intentos::Update() {
    // Looked up each frame, so a Text added later is picked up; the flag limits the warning to
    // one.
    auto* label = GetComponent<Text>();
    if (!label) {
        if (!reportedNoLabel_)
            engine().log().Warning("Intentos on '" + gameObject().Path() + "': its object has no Text to write to");
        reportedNoLabel_ = true;
        return;
    }
    label->text = _IntentosText->text;
}

AULA_TYPE(Intentos) { type.Field("_IntentosText", &Intentos::_IntentosText); }
