#pragma once
// The goal of the ball-and-turns game (an object with a solid collider). A coloured ball that runs
// into it leaves the table; its picture goes into the next slot of the hit row when its name is
// one of the right colours, of the miss row otherwise; two seconds later the next turn is laid
// out. The white ball ("Ball") is put back on its spot instead.
#include <string>
#include <vector>

#include "activities/ball/Ball_Behaviour.h"
#include "activities/ball/BehaviourTurnos.h"
#include "engine/physics/PhysicsHandler.h"
#include "engine/render/Render.h"

class Colliders : public aula::Behaviour, public aula::PhysicsHandler {
public:
    aula::Ref<BehaviourTurnos> _behaviourTurnos;
    aula::Ref<Ball_Behaviour> _ballBehaviour;
    std::vector<std::string> Correctas;
    std::vector<aula::AssetRef<aula::Sprite>> balls;
    aula::Ref<aula::Object> _intentos;
    aula::Ref<aula::Object> _aciertos;
    int posIntentos = 0;
    int posAciertos = 0;
    int _turno = 1;

    void Awake() override;
    void OnCollisionEnter(aula::Collision& collision) override;

    // Waits two seconds, then lays out turn w with a misses and i hits.
    aula::Sequence ChangeTurno(int w, int a, int i);

private:
    static constexpr int kSlots = 4;
    // Takes the ball off the table and fills the next slot of the row, while slots remain.
    void Anotar(aula::Object& ball, const aula::AssetRef<aula::Sprite>& picture, aula::Object& row, int& pos);
    void Escribir(const std::string& what);
};
