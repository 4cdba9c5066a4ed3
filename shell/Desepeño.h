#pragma once
// The performance line of the 3D sorting activity: the count over 14 and its whole percent.
#include "engine/ui/Text.h"

class Desepeño : public aula::Behaviour {
public:
    aula::Ref<aula::Text> DesepenoText;
    int aciertos = 0;  // raised by the sorting activity on each right placement

    void Update() override;
};
