/*
 * Consumes a one-frame flag by opening a paragraph and switching this object off. Whoever sets the
 * flag only raises it; the work waits for the next Update, which looks the paragraph up, shows its
 * display and raises the paragraph's own flag.
 */
#include "activities/riding/Activador.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Activador::Update() {
    if (isActivated) {
        isActivated = false;
        // Without a paragraph there is nothing to open: the zone stays as it is (said once).
        if (Parrafo* parrafo = ParrafoDeZona()) {
            Transform& zona = parrafo->transform();
            if (zona.childCount() > 0) zona.GetChild(0)->gameObject().SetActive(true);
            else Avisar("its paragraph '" + zona.gameObject().Path() + "' has no display (first child) to show");
            parrafo->isActivated = true;
            gameObject().SetActive(false);
        }
    }
    // Reached in the opening frame too, since hiding the object does not return. The collider must
    // exist whenever Update runs.
    Require(GetComponent<BoxCollider>(), "the activator's BoxCollider").SetEnabled(isEnable);
}

Parrafo* Activador::ParrafoDeZona() {
    Parrafo* parrafo = _parrafo ? _parrafo->GetComponent<Parrafo>() : nullptr;
    if (!parrafo) Avisar(_parrafo ? "'" + _parrafo->Path() + "' has no Parrafo" : "it has no paragraph");
    return parrafo;
}

void Activador::Avisar(const std::string& what) {
    // One flag covers every message, so the first warning silences later ones with other wording
    // too.
    if (avisado_) return;
    avisado_ = true;
    engine().log().Warning("Activador on '" + gameObject().Path() + "': " + what + "; nothing is shown");
}

AULA_TYPE(Activador) {
    type.Field("_parrafo", &Activador::_parrafo)
        .Field("self", &Activador::self)
        .Field("isActivated", &Activador::isActivated)
        .Field("isEnable", &Activador::isEnable);
}
