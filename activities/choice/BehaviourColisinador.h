#pragma once
// The roulette's pointer: a trigger above the wheel. Every physics step, for the sector in play
// under it, it tints the background with the sector's colour, shows the colour's phrase and keeps
// the phrase's position (the number of the right button). Over used-up sectors (renderer off)
// for more than 100 steps, it asks for a short spin that moves the wheel on.
#include <set>
#include <string>
#include <vector>

#include "engine/physics/PhysicsHandler.h"
#include "engine/render/Render.h"
#include "engine/ui/Image.h"

class Actividad_11;

class BehaviourColisinador : public aula::Behaviour, public aula::PhysicsHandler {
public:
    aula::Ref<Actividad_11> _actividad;
    aula::Ref<aula::Image> _background;
    aula::Ref<aula::Image> _frase;
    int _posF = 0;
    aula::Ref<aula::Object> _ObjectColor;
    std::vector<aula::AssetRef<aula::Sprite>> _frases;
    std::vector<std::string> _colliders{"Amarillo", "Azul", "Cyan", "Naranja", "Rojo", "Rosado", "Verde"};
    std::vector<aula::Color> _colors{{1, 0.92156863f, 0.015686275f, 1}, {0, 0, 1, 1}, {0, 1, 1, 1},
                                     aula::Color::From32(240, 64, 0), {1, 0, 0, 1}, {1, 0, 1, 1},
                                     {0, 1, 0, 1}};
    std::vector<int> _posicionFrase{7, 6, 1, 4, 5, 3, 2};
    int contador = 0;

    void OnTriggerStay(aula::Collider& other) override;

private:
    static constexpr int kPasosSinSector = 100;  // steps over used-up sectors before a short spin
    void Leer(aula::Object& sector);
    std::set<std::string> sinRenderer_;  // objects without a mesh renderer, said once each
};
