#pragma once
// The record every object of the 3D sorting activity carries (fruits, boxes, drop zones, pieces):
// its place, its fruit name and where it started. Before its first frame an object with a UI
// image (a piece or a drop zone) records its world x and y and takes its own name as its fruit.
#include <string>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"

class BoxValidator : public aula::Behaviour {
public:
    int Place = 0;  // 1-based
    std::string _Fruta;
    aula::Vector2 PositionInitial2D;  // a piece returns here when released outside a zone
    aula::Vector3 PositionInitial3d;  // a fruit returns here when placed right
    aula::Ref<aula::BoxCollider2D> _BoxCollider2D;
    bool Cambio = false;               // not read
    aula::Ref<aula::Object> _Rortate;  // a fruit's spinning part, with a Rotate1

    void Start() override;
};
