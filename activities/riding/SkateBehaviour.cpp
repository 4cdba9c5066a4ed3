/*
 * Turns the end of a city contact into a timed hold, and the touch of a word sign into a flag that
 * the sign reads for itself. OnCollisionExit moves the skater, stills and disables its prueba,
 * then starts terminarConteo, which waits and undoes the hold. The two share no record of a
 * running countdown, so overlapping ones act independently on the same objects.
 */
#include "activities/riding/SkateBehaviour.h"

#include "activities/riding/CheckPoint_skate.h"
#include "activities/riding/palabraSkate.h"
#include "activities/riding/prueba.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Codec.h"

using namespace aula;

prueba& SkateBehaviour::Movimiento() { return Require(GetComponent<prueba>(), "the skater's prueba"); }

void SkateBehaviour::OnTriggerEnter(Collider& other) {
    Object& palabra = other.gameObject();
    if (!palabra.CompareTag("palabraSkate")) return;
    engine().log().Info("skat");
    if (auto* señal = palabra.GetComponent<palabraSkate>()) señal->isQualified = true;
    else engine().log().Warning("'" + palabra.Path() + "' is tagged palabraSkate but has no palabraSkate; it is not judged");
}

void SkateBehaviour::OnCollisionExit(Collision& collision) {
    Object& ciudad = *collision.gameObject;
    if (!ciudad.CompareTag("city")) return;
    // A city object without its checkpoint has nowhere to put the skater back (its own start
    // says so once): the skater rides on.
    auto* checkPoint = ciudad.GetComponent<CheckPoint_skate>();
    if (!checkPoint || !checkPoint->_checkPotin) return;

    Vector3 punto = checkPoint->_checkPotin->transform.position();
    // Keeping the skater's own y means that the checkpoint's height has no effect.
    transform().SetPosition({punto.x, transform().position().y, punto.z});

    prueba& movimiento = Movimiento();
    conteo->SetActive(true);
    // The stored inputs and the animation flag are cleared before the disabling, so nothing of the
    // ride is left standing during the countdown.
    movimiento.moveVertical = 0;
    movimiento.moveVertical1 = 0;
    movimiento._animator->SetBool("moving", false);
    movimiento.SetEnabled(false);
    StartSequence(terminarConteo());
}

Sequence SkateBehaviour::terminarConteo() {
    co_await Seconds(kConteo);
    conteo->SetActive(false);
    prueba& movimiento = Movimiento();
    // Cleared again before the movement comes back on, so it does not resume with an old input.
    movimiento.moveVertical = 0;
    movimiento.moveVertical1 = 0;
    movimiento.SetEnabled(true);
}

AULA_TYPE(SkateBehaviour) {
    type.Field("conteo", &SkateBehaviour::conteo).Op("terminarConteo", &SkateBehaviour::terminarConteo);
}
