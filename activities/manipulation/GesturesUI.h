#pragma once
// A piece of the Manager3D sorting activity: released over a drop zone it names the zone's fruit
// after itself and starts the manager's judging sequence "FruitValidator" by name; released
// elsewhere it goes back to its start.
#include "activities/manipulation/Manager3D.h"
#include "activities/manipulation/PieceGestures.h"

class GesturesUI : public PieceGestures {
public:
    aula::Ref<Manager3D> _Manager3D;

protected:
    Manager3DBase* Manager() override { return Told(_Manager3D.Get()); }
    void Judge() override { _Manager3D->StartSequence("FruitValidator"); }
};
