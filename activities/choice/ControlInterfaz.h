#pragma once
// The picture puzzle's interface: two held buttons scroll the tray of loose pieces, and a pair of
// show and hide buttons slides in a view of the whole picture as a model (2.3 s each way).
#include <vector>

#include "engine/core/Object.h"

class BehaviourRompecabezas;

class ControlInterfaz : public aula::Behaviour {
public:
    aula::Ref<BehaviourRompecabezas> _behaviourRompecabezas;
    aula::Ref<aula::Object> _contenido;
    bool _Up = false;
    bool _Down = false;
    std::vector<aula::Ref<aula::Object>> _elemetos;
    aula::Ref<aula::Object> _ocultar;
    aula::Ref<aula::Object> _mostrar;
    aula::Ref<aula::Object> _visualizacion;

    void Update() override;
    void OnDisable() override;

    void StateUp(bool b);
    void StateDown(bool b);
    void Mostar();
    void Ocultar();

    static constexpr float kVentana = 900;  // the height of the tray's viewport
    static constexpr float kPaso = 20;       // a frame's scroll
    static constexpr double kAnimacion = 2.3;  // the model view's slide, either way

private:
    enum class Vista { Mostrada, Oculta };
    aula::Sequence Esperar(Vista vista);
    void Terminar(Vista vista);
    void SetInteractable(const aula::Ref<aula::Object>& boton, bool b);
    std::vector<Vista> pendientes_;  // view changes whose animation is still playing, in order
};
