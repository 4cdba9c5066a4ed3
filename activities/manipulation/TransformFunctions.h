#pragma once
// The turning of the cube-face activity's group of cubes about the vertical, by whole-degree
// steps worked out from the frame time: right up to a yaw of 45, left down to 315, and back to 0.
// The arrow keys move and turn the group too (desktop use).
#include "engine/core/Object.h"

namespace Recursos::NUVA_UNIDAD_4::AI_NUVA5_MOD4_CARA_CONOCIDA::Scripts {
class Manager3DCube;
}

class TransformFunctions : public aula::Behaviour {
public:
    float moveSpeed = 10;  // units per second
    float turnSpeed = 50;  // degrees per second
    aula::Ref<Recursos::NUVA_UNIDAD_4::AI_NUVA5_MOD4_CARA_CONOCIDA::Scripts::Manager3DCube> _Manager3DCube;

    void Update() override;

    void GiroRight();
    void GiroLeft();
    void GiroReset();

    // The turn step for a frame of dt seconds: turnSpeed * dt, rounded (halves to even).
    int Paso(float dt) const;

private:
    float Yaw() const;
    void Girar(int grados);
    bool PuedeGirarDerecha() const;
    bool PuedeGirarIzquierda() const;
};
