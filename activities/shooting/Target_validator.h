#pragma once
// One target of the shooting reader, as data: whether it holds the right word in this attempt,
// its two lights and its word for each attempt (indexed by the attempt number, 0 to 5).
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Render.h"

class Target_validator : public aula::Behaviour {
public:
    bool _True = false;
    aula::Ref<aula::Object> _light1;
    aula::Ref<aula::Object> _light2;
    std::vector<aula::AssetRef<aula::Sprite>> _Palabras;
    aula::Ref<aula::Object> _Mark;  // not used by the shooting reader
    int _trueOrder = 0;             // not used by the shooting reader
};
