#pragma once
// Gives its object an audio source with a set clip.
#include <string>

#include "engine/audio/Audio.h"

class InterfazNUVA : public aula::Behaviour {
public:
    aula::AssetRef<aula::Asset> _sonido;
    aula::AssetRef<aula::Asset> _image;
    aula::AssetRef<aula::Asset> _ButtonComenzar;

    void BuildLayout(std::string s);
};
