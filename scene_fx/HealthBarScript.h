#pragma once
// A health bar: the UI image on its own object shows health over maxHealth as its fill amount,
// every frame.
#include "engine/ui/Image.h"

class HealthBarScript : public aula::Behaviour {
public:
    aula::Ref<aula::Image> healhBar;
    float maxHealth = 0;
    float health = 0;

    void Start() override;
    void Update() override;
};
