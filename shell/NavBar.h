#pragma once
// Hides a set of buttons.
#include <vector>

#include "engine/core/Object.h"

class NavBar : public aula::Behaviour {
public:
    std::vector<aula::Ref<aula::Object>> _buttons;

    void HablitarBotones();
};
