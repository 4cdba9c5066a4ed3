/*
 * Decides when a released piece belongs to this slot and reports the slot to the puzzle a second
 * later. OnTriggerStay2D tests name, depth and release flag and starts Colocar, which after its
 * wait clears the puzzle's flags and calls ColliderCorrecto. Retirar ends this for good: its flag
 * stops further checks and pending placements alike.
 */
#include "activities/choice/CollisionBehaviour.h"

#include "activities/choice/BehaviourRompecabezas.h"
#include "engine/core/Scene.h"
#include "engine/math/Numbers.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/reflect/Codec.h"

using namespace aula;

bool CollisionBehaviour::MismaPieza(const std::string& a, const std::string& b) {
    std::vector<std::string> partesA = SplitName(a, '_');
    std::vector<std::string> partesB = SplitName(b, '_');
    return partesA.size() > 1 && partesB.size() > 1 && partesA[1] == partesB[1];
}

void CollisionBehaviour::OnTriggerStay2D(Collider2D& other) {
    if (retirada_) return;
    auto* ranura = GetComponent<PolygonCollider2D>();
    if (!ranura) return;
    ColliderDistance2D distancia = scene().System<Physics2DWorld>().Distance(*ranura, other);
    // The distance is negative while the colliders overlap, so deeper means smaller: -26 passes,
    // exactly -25 does not.
    bool enSuLugar = MismaPieza(gameObject().name, other.gameObject().name) && distancia.isValid &&
                     distancia.distance < kProfundidad && _rompecabezas->stateFicha;
    if (enSuLugar) StartSequence(Colocar());
}

// Every step the piece lies in place starts one of these; the first to complete places it.
Sequence CollisionBehaviour::Colocar() {
    co_await Seconds(1);
    if (retirada_) co_return;
    _rompecabezas->stateFicha = false;
    _rompecabezas->moveFicha = false;
    _rompecabezas->ColliderCorrecto(&gameObject());
}

void CollisionBehaviour::Retirar() {
    retirada_ = true;
    StopAllSequences();
    scene().Destroy(this);
}

AULA_TYPE(CollisionBehaviour) {
    type.Field("_rompecabezas", &CollisionBehaviour::_rompecabezas);
}
