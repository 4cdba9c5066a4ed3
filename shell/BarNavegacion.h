#pragma once
// The navigation bar over the screens: menu, information, activity shortcuts and close buttons.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "shell/ControlNavegacion.h"
#include "shell/ControlScene.h"

class BarNavegacion : public aula::Behaviour {
public:
    aula::Ref<ControlNavegacion> _controlNavegacion;
    aula::Ref<ControlScene> _controlScene;
    std::vector<aula::Ref<aula::Object>> _navBar;
    bool _stateInformacion = true;  // false while an information screen is up

    void Habilitar();
    void DesHabilitar();
    void Restringir(const std::string& ButtonName);
    void Intertactuable(bool b);
    void InformacionButton();
    aula::Sequence WaitInformacion(float time, int retorno);
    void Menu();
    void Actividad(int activ);
    void Cerrar();

private:
    // An information press the scene cannot serve: one log line, and the button works again.
    void RefuseInformacion(const std::string& why);
    // The first child of the shown screen, shown or hidden around the narration.
    void ShowFirstChildOfCurrent(bool show);
};
