/*
 * Turns a trigger contact with a tagged sign into a flag on that sign, which the sign itself acts
 * on later.
 */
#include "activities/riding/BikeBehaviour.h"

#include "activities/riding/Numero.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Codec.h"

namespace Recursos::MODULO_4::Recuro_7::Scripts {

void BikeBehaviour::OnTriggerEnter(aula::Collider& other) {
    aula::Object& señal = other.gameObject();
    if (!señal.CompareTag("Numero")) return;
    // Logged before the component lookup, so a tagged object without Numero leaves this line as
    // well as the warning.
    engine().log().Info("Si");
    if (auto* numero = señal.GetComponent<Numero>()) numero->isQualified = true;
    else engine().log().Warning("'" + señal.Path() + "' is tagged Numero but has no Numero; it is not judged");
}

AULA_TYPE_NAMED("BikeBehaviour", BikeBehaviour) {}

}  // namespace Recursos::MODULO_4::Recuro_7::Scripts
