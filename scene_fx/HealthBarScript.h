#pragma once
// A health bar: every frame the fill of its own object's UI image is health over maxHealth,
// clamped to 0..1 (a maximum of 0 or less shows an empty bar).
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

class HealthBarScript : public aula::Behaviour {
public:
    aula::Ref<aula::Image> healhBar;  // its own, taken before the first frame
    float maxHealth = 0;
    float health = 0;

    void Start() override;
    void Update() override;

private:
    aula::OnceWarning noImage_;
};
