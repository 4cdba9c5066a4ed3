#include "scene_fx/ControL_Cam.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void ControL_Cam::Update() {
    if (engine().input().GetKeyDown("F")) CambioCamara();
}

// An index the scene set beyond the list stays there, and every camera is hidden.
void ControL_Cam::CambioCamara() {
    const int count = static_cast<int>(cameras.size());
    if (CamaraActiva < count) CamaraActiva += 1;
    if (CamaraActiva == count) CamaraActiva = 0;
    for (int i = 0; i < count; ++i) {
        // An entry left empty (or whose camera is gone) is skipped; the others still switch.
        if (!cameras[i]) continue;
        cameras[i]->SetActive(i == CamaraActiva);
    }
}

AULA_TYPE(ControL_Cam) {
    type.Field("cameras", &ControL_Cam::cameras)
        .Field("CamaraActiva", &ControL_Cam::CamaraActiva)
        .Field("x", &ControL_Cam::x)
        .Op("CambioCamara", &ControL_Cam::CambioCamara);
}
