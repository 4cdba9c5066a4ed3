#pragma once
// One on each slot of the picture puzzle: judges, every physics step, the collider inside the
// slot's trigger, and places the released piece one second after it is found deep enough inside.
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DHandler.h"

class BehaviourRompecabezas;

class CollisionBehaviour : public aula::Behaviour, public aula::Physics2DHandler {
public:
    aula::Ref<BehaviourRompecabezas> _rompecabezas;

    void OnTriggerStay2D(aula::Collider2D& other) override;

    // Called by the puzzle when the slot has taken its piece: the slot leaves play at once (its
    // pending placements never complete) and the behaviour is removed.
    void Retirar();

    // A piece is in place this deep inside its slot, or deeper (the signed distance is below it).
    static constexpr float kProfundidad = -25;
    // Whether two names have the same second part, split at "_" (a name without "_" has none).
    static bool MismaPieza(const std::string& a, const std::string& b);

private:
    aula::Sequence Colocar();
    bool retirada_ = false;
};
