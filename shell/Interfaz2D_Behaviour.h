#pragma once
// The controls of the two-dimensional menu: expand button, information panel, page strip, web page.
#include "engine/core/Object.h"

class Interfaz2D_Behaviour : public aula::Behaviour {
public:
    aula::Ref<aula::Object> _ButtonMas;
    aula::Ref<aula::Object> _Informacion;
    aula::Ref<aula::Object> _Paginado;

    void Awake() override;
    void StateButtonMas();
    void OpenInformacion();
    void CloseInformacion();
    void ControllerPaginado();
    void OpenURL();

    // State (not set by scenes).
    bool stateButton = false;
    bool statePaginado = false;
};
