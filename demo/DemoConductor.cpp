/*
 * Every physics step turns the input axes into wheel settings, then measures the movement since
 * the step before. Start takes the first position and heading, which the first measurement is
 * compared with. Conducir only writes to the wheels, while Medir reads the transform and the
 * Rigidbody, adds to the public totals and logs when one of them passes a multiple of its spacing.
 */
#include "demo/DemoConductor.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/Numbers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace {
constexpr float kEnMarcha = 1;     // m/s: faster than this, the car is moving
constexpr float kParado = 0.05f;   // m/s: slower than this, a moving car has stopped
constexpr float kGiroAviso = 45;   // degrees between "Giro" lines
}  // namespace

void DemoConductor::Start() {
    // Stops at the first empty reference, so several missing wheels still give one warning.
    for (auto* rueda : {&delanteraIzq, &delanteraDer, &traseraIzq, &traseraDer})
        if (!*rueda) {
            engine().log().Warning("DemoConductor en '" + gameObject().Path() + "': le falta una rueda");
            break;
        }
    ultimaPosicion_ = transform().position();
    ultimoRumbo_ = Rumbo();
}

void DemoConductor::FixedUpdate() {
    Input& input = engine().input();
    float avance = input.GetAxis("Vertical");
    float direccion = input.GetAxis("Horizontal");
    bool frenar = input.GetAxis("Jump") > 0 || avance < 0;
    Conducir(avance, direccion, frenar);
    Medir();
}

void DemoConductor::Conducir(float avance, float direccion, bool frenar) {
    // Each wheel is tested on its own, so a car with some missing still drives the others.
    for (auto* rueda : {&delanteraIzq, &delanteraDer})
        if (*rueda) (*rueda)->steerAngle = giroMaximo * direccion;
    for (auto* rueda : {&traseraIzq, &traseraDer})
        if (*rueda) (*rueda)->motorTorque = frenar ? 0 : torqueMaximo * avance;
    // Written on every step, zero included, so that letting go of the brake frees the wheels.
    for (auto* rueda : {&delanteraIzq, &delanteraDer, &traseraIzq, &traseraDer})
        if (*rueda) (*rueda)->brakeTorque = frenar ? frenoMaximo : 0;
}

// What the last physics step did: ground covered, turning, speed.
void DemoConductor::Medir() {
    Vector3 posicion = transform().position();
    Vector3 paso = posicion - ultimaPosicion_;
    ultimaPosicion_ = posicion;
    float antes = distancia;
    distancia += std::hypot(paso.x, paso.z);
    // A line is due when the count of whole stretches grows: with tramo 5, going from 4.9 to 5.1
    // takes it from 0 to 1 and logs 5 m. A tramo of zero or less logs nothing and is never divided
    // by.
    if (tramo > 0 && std::floor(distancia / tramo) > std::floor(antes / tramo))
        engine().log().Info("Recorrido: " + FormatFloat(std::floor(distancia / tramo) * tramo) + " m");

    float rumbo = Rumbo();
    // The heading jumps at the half turn: from 179 to -179 the plain difference is -358, which the
    // remainder brings to 2, a small turn to the right.
    float vuelta = std::remainder(rumbo - ultimoRumbo_, 360.0f);  // in [-180, 180]
    ultimoRumbo_ = rumbo;
    float giroAntes = giro;
    giro += std::fabs(vuelta);
    if (std::floor(giro / kGiroAviso) > std::floor(giroAntes / kGiroAviso))
        engine().log().Info("Giro: " + FormatFloat(std::floor(giro / kGiroAviso) * kGiroAviso) + "° a la " +
                            (vuelta > 0 ? "derecha" : "izquierda"));

    // On the ground only: settling on the springs is no driving.
    auto* cuerpo = GetComponent<Rigidbody>();
    // Without a Rigidbody the speed reads zero, so no stop is ever logged.
    Vector3 v = cuerpo ? cuerpo->velocity() : Vector3{};
    velocidad = std::hypot(v.x, v.z);
    // Two thresholds keep a speed wavering around one of them from logging repeated stops: after a
    // stop the car must pass 1 m/s again before another counts.
    if (velocidad > kEnMarcha) enMarcha_ = true;
    if (enMarcha_ && velocidad < kParado) {
        enMarcha_ = false;
        engine().log().Info("Detenido");
    }
}

// Only x and z of the forward vector count: (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
float DemoConductor::Rumbo() const {
    Vector3 frente = transform().forward();
    return std::atan2(frente.x, frente.z) * 180 / std::numbers::pi_v<float>;
}

AULA_TYPE(DemoConductor) {
    type.Field("delanteraIzq", &DemoConductor::delanteraIzq)
        .Field("delanteraDer", &DemoConductor::delanteraDer)
        .Field("traseraIzq", &DemoConductor::traseraIzq)
        .Field("traseraDer", &DemoConductor::traseraDer)
        .Field("torqueMaximo", &DemoConductor::torqueMaximo)
        .Field("giroMaximo", &DemoConductor::giroMaximo)
        .Field("frenoMaximo", &DemoConductor::frenoMaximo)
        .Field("tramo", &DemoConductor::tramo)
        .Field("distancia", &DemoConductor::distancia)
        .Field("giro", &DemoConductor::giro)
        .Field("velocidad", &DemoConductor::velocidad);
}
