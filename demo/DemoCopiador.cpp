/*
 * Counts game time and, at each interval, instantiates the template, schedules the copy's
 * destruction and updates the sound and label. Copiar can also be called directly, which leaves
 * the timer as it is.
 */
#include "demo/DemoCopiador.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void DemoCopiador::Update() {
    espera_ += engine().time().deltaTime;
    if (intervalo <= 0 || espera_ < intervalo) return;
    // Subtracting keeps the excess, so copies don't drift: 1.02 seconds with an interval of 1
    // leaves 0.02 for the next.
    espera_ -= intervalo;
    Copiar();
}

void DemoCopiador::Copiar() {
    if (!plantilla) {
        if (!avisado_) engine().log().Warning("DemoCopiador en '" + gameObject().Path() + "': no tiene plantilla");
        avisado_ = true;
        return;
    }
    CopyOptions donde;
    donde.parent = padre.Get();
    donde.active = true;
    // With 3 places and 4 copies made, the turn is 1, one paso from the template. Without places
    // every copy goes at turn 0, avoiding a remainder by zero.
    const int turno = lugares > 0 ? hechas % lugares : 0;
    donde.position = plantilla->transform.position() + paso * static_cast<float>(turno);
    Object* copia = scene().Instantiate(*plantilla, donde);
    if (!copia) return;  // the scene said why
    // Counted only after success, so a failed copy doesn't use up its place.
    ++hechas;
    Destroy(copia, vida);
    if (auto* sonido = GetComponent<AudioSource>()) sonido->Play();
    if (etiqueta) etiqueta->text = "Copias: " + std::to_string(hechas);
}

AULA_TYPE(DemoCopiador) {
    type.Field("plantilla", &DemoCopiador::plantilla)
        .Field("padre", &DemoCopiador::padre)
        .Field("etiqueta", &DemoCopiador::etiqueta)
        .Field("intervalo", &DemoCopiador::intervalo)
        .Field("vida", &DemoCopiador::vida)
        .Field("paso", &DemoCopiador::paso)
        .Field("lugares", &DemoCopiador::lugares)
        .Field("hechas", &DemoCopiador::hechas)
        .Op("Copiar", &DemoCopiador::Copiar);
}
