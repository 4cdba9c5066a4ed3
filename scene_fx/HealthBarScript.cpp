#include "scene_fx/HealthBarScript.h"

#include "engine/reflect/Codec.h"

using namespace aula;

void HealthBarScript::Start() { healhBar = GetComponent<Image>(); }

// The fill is clamped to 0..1 (health below 0 is an empty bar, above the maximum a full one); a
// maximum of 0 or less gives an empty bar instead of a division by zero.
void HealthBarScript::Update() { healhBar->SetFillAmount(health, maxHealth); }

AULA_TYPE(HealthBarScript) {
    type.Field("healhBar", &HealthBarScript::healhBar)
        .Field("maxHealth", &HealthBarScript::maxHealth)
        .Field("health", &HealthBarScript::health);
}
