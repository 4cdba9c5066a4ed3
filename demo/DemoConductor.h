#pragma once
// Drives a car on four wheel colliders from the input axes, every physics step: "Horizontal"
// steers the front wheels, "Vertical" forwards drives the rear ones, and "Jump" (or "Vertical"
// backwards) brakes all four instead. It measures the ground it covers and how far it turns,
// and says so: "Recorrido: 5 m" every `tramo` metres, "Giro: 45° a la derecha" every 45 degrees
// of turning (either way; the side is the one it was turning to then), "Detenido" when a moving
// car comes to a stop.
#include "engine/core/Component.h"
#include "engine/physics/WheelCollider.h"

class DemoConductor : public aula::Behaviour {
public:
    aula::Ref<aula::WheelCollider> delanteraIzq, delanteraDer, traseraIzq, traseraDer;
    float torqueMaximo = 400;  // newton metres on each rear wheel at full "Vertical"
    float giroMaximo = 30;     // degrees of the front wheels at full "Horizontal"
    float frenoMaximo = 2500;  // newton metres on each wheel while braking
    float tramo = 5;           // metres between "Recorrido" lines
    float distancia = 0;       // metres covered on the ground (x and z)
    float giro = 0;            // degrees turned, either way
    float velocidad = 0;       // metres per second on the ground, after the last physics step

    void Start() override;
    void FixedUpdate() override;

private:
    void Conducir(float avance, float direccion, bool frenar);
    void Medir();
    float Rumbo() const;  // heading in degrees about the vertical, positive to the right

    aula::Vector3 ultimaPosicion_;
    float ultimoRumbo_ = 0;
    bool enMarcha_ = false;  // moving since the last "Detenido"
};
