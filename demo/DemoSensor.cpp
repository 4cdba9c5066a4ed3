/*
 * Watches a trigger zone and reports when a visitor enters, rests or leaves. There is one record
 * per collider in `visitantes_`: entering starts it afresh, each stay adds still time or clears
 * it, and leaving drops it. `dentro` is counted apart from those records, by enters and exits
 * alone.
 */
#include "demo/DemoSensor.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void DemoSensor::OnTriggerEnter(Collider& other) {
    ++dentro;
    // Overwrites any record left from an earlier visit, so old still time does not count.
    Buscar(other) = Visitante{Ref<Collider>(&other)};
    engine().log().Info("Entró: " + other.gameObject().name);
}

void DemoSensor::OnTriggerStay(Collider& other) {
    ++estancias;
    Visitante& v = Buscar(other);
    if (!Lento(other)) {
        v.quieto = 0;
        v.avisado = false;  // moving again: it may come to rest once more
        return;
    }
    // Stays come once per physics step, hence the fixed step: at 0.02 s, an `espera` of 0.5 needs
    // about 25 still steps in a row.
    v.quieto += engine().time().fixedDeltaTime;
    if (v.quieto >= espera && !v.avisado) {
        v.avisado = true;
        engine().log().Info("Reposa: " + other.gameObject().name);
    }
}

void DemoSensor::OnTriggerExit(Collider& other) {
    // Stops at zero, so an exit without a counted enter cannot make it negative.
    dentro = std::max(0, dentro - 1);
    std::erase_if(visitantes_, [&](const Visitante& v) { return v.collider.Get() == &other; });
    engine().log().Info("Salió: " + other.gameObject().name);
}

DemoSensor::Visitante& DemoSensor::Buscar(Collider& c) {
    // Colliders destroyed inside are dropped here, at the next lookup.
    std::erase_if(visitantes_, [](const Visitante& v) { return !v.collider; });  // destroyed ones
    for (Visitante& v : visitantes_)
        if (v.collider.Get() == &c) return v;
    // The reference points into the vector, so use it before calling Buscar again: adding or
    // erasing records may invalidate it.
    return visitantes_.emplace_back(Visitante{Ref<Collider>(&c)});
}

// Only a dynamic rigid body comes to rest; a static or kinematic visitor never arrives.
bool DemoSensor::Lento(const Collider& c) const {
    Rigidbody* rb = c.attachedRigidbody();
    // The speed must be strictly under `reposo`, so with `reposo` 0 nothing counts as still.
    return rb && !rb->isKinematic && rb->velocity().Magnitude() < reposo;
}

AULA_TYPE(DemoSensor) {
    type.Field("reposo", &DemoSensor::reposo)
        .Field("espera", &DemoSensor::espera)
        .Field("estancias", &DemoSensor::estancias)
        .Field("dentro", &DemoSensor::dentro);
}
