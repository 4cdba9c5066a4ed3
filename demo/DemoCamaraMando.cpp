#include "demo/DemoCamaraMando.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void DemoCamaraMando::Start() { inicial_ = transform().localEulerAngles(); }

void DemoCamaraMando::Update() {
    if (!mando) return;
    const float paso = velocidad * engine().time().deltaTime;
    // Whole turns dropped, so that hours of turning keep the angle precise.
    giro = std::fmod(giro + mando->Horizontal() * paso, 360.0f);
    alzado = std::clamp(alzado + mando->Vertical() * paso, -inclinacion, inclinacion);
    // Tilting up is a turn about x the other way.
    transform().SetLocalEulerAngles({inicial_.x - alzado, inicial_.y + giro, inicial_.z});
}

AULA_TYPE(DemoCamaraMando) {
    type.Field("mando", &DemoCamaraMando::mando)
        .Field("velocidad", &DemoCamaraMando::velocidad)
        .Field("inclinacion", &DemoCamaraMando::inclinacion)
        .Field("giro", &DemoCamaraMando::giro)
        .Field("alzado", &DemoCamaraMando::alzado);
}
