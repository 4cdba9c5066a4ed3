#pragma once
// The record on each cube of the cube-face activity: its pair key, whether it has been picked,
// and its face (the material it shows once tapped; a blank cover until then).
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Render.h"

class CubeValidator : public aula::Behaviour {
public:
    bool Select = false;  // picked; never cleared
    aula::AssetRef<aula::Material> hitMaterial;
    aula::AssetRef<aula::Material> _WitheMaterial;
    int MaterialIndex = 0;
    std::string NameCube;  // two cubes match when these are equal
};
