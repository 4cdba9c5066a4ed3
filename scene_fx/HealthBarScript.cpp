#include "scene_fx/HealthBarScript.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void HealthBarScript::Start() { healhBar = GetComponent<Image>(); }

void HealthBarScript::Update() {
    if (!healhBar) {
        noImage_.Write(engine().log(), "HealthBarScript on '" + gameObject().Path() + "': no Image to fill");
        return;
    }
    // Through the image's clamped form: a maximum of 0 or less is an empty bar, never an
    // infinite or negative fill.
    healhBar->SetFillAmount(health, maxHealth);
}

AULA_TYPE(HealthBarScript) {
    type.Field("healhBar", &HealthBarScript::healhBar)
        .Field("maxHealth", &HealthBarScript::maxHealth)
        .Field("health", &HealthBarScript::health);
}
