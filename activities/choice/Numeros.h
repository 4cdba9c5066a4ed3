#pragma once
// A number object of the number-selection game (a sprite renderer and a collider tagged
// "Numero"; its name is the number's). It turns slowly about its own up axis; once selected it
// is judged, a single time, and shows its answer picture.
#include "engine/render/Render.h"

class ManagerNumeros;

class Numeros : public aula::Behaviour {
public:
    aula::AssetRef<aula::Sprite> imagenOriginal;
    aula::AssetRef<aula::Sprite> imagenRespuesta;
    bool calificado = false;
    bool habilitado = false;
    bool respuesta = false;
    bool seleccionado = false;
    aula::Ref<ManagerNumeros> _managerNumeros;

    void Start() override;
    void Update() override;

private:
    static constexpr float kGradosPorSegundo = 10;
};
