#pragma once
// A piece of the Manager3D1 sorting activity, with an on/off switch: while enabledBehavior is
// false, drag-begin, drag movements and clicks do nothing. Released over a drop zone it calls the
// manager's FruitValidator() and then removes itself, so the piece stays where it was judged and
// can never be dragged again, right or wrong.
#include "activities/manipulation/Manager3D1.h"
#include "activities/manipulation/PieceGestures.h"

class GesturesUI2 : public PieceGestures {
public:
    aula::Ref<Manager3D1> _Manager3D;
    bool enabledBehavior = true;

protected:
    Manager3DBase* Manager() override { return Told(_Manager3D.Get()); }
    bool Acts() const override { return enabledBehavior; }
    void Judge() override;
};
