#pragma once
// A launcher entry: stores its resource number as "Recurso" and opens scene 1.
#include "engine/core/Object.h"

class SceneManagerVZ : public aula::Behaviour {
public:
    int n = 0;
    void LoadScene();
};
