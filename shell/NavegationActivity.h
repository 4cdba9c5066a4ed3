#pragma once
// Shows one element of a group of alternatives, chosen by name or by index.
#include <vector>

#include "engine/core/Object.h"

class NavegationActivity : public aula::Behaviour {
public:
    std::vector<aula::Ref<aula::Object>> _elementos;
    std::vector<aula::Ref<aula::Object>> _gameObjects;  // hidden whenever an element is chosen by index

    void SetElement(aula::Object* g);
    void GetElementByIndex(int i);
};
