#pragma once
// Walks the navigation agent on its object between two points, for ever: to `puntoA`, a rest of
// `espera` seconds of game time there, to `puntoB`, a rest, to `puntoA` again... It says where it
// is going on its label ("Patrulla: hacia B") and logs each arrival ("Llegó a B").
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class DemoPatrulla : public aula::Behaviour {
public:
    aula::Ref<aula::Object> puntoA, puntoB;
    aula::Ref<aula::Text> etiqueta;
    float espera = 1;    // seconds at each point
    bool haciaB = false; // the point it is going to (or resting at): A or B
    int llegadas = 0;

    void Start() override;
    void Update() override;

private:
    void IrA(bool b);
    aula::Object* Destino() const { return haciaB ? puntoB.Get() : puntoA.Get(); }
    std::string Nombre() const { return haciaB ? "B" : "A"; }

    float descanso_ = 0;      // game time spent resting at the point reached
    bool descansando_ = false;
};
