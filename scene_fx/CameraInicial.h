#pragma once
// The intro camera. ActivarElementos (bound to the end of the intro) shows the playable character,
// the on-screen interface, the enemies and the numbers, in that order, then hides the intro
// camera's own object.
#include "engine/core/Object.h"

class CameraInicial : public aula::Behaviour {
public:
    aula::Ref<aula::Object> personaje;
    aula::Ref<aula::Object> canvas;
    aula::Ref<aula::Object> enemies;
    aula::Ref<aula::Object> numeros;

    void ActivarElementos();

private:
    void Mostrar(const aula::Ref<aula::Object>& element, const char* field);
};
