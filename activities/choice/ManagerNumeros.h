#pragma once
// The judge of the number-selection game. Each number object (Numeros) hands in its judgement
// once: counts, score, health bar and cues follow, and the navigator moves on when the judged or
// the right numbers reach their totals. Before its first frame it adds the question screen's
// right answers (stored setting "Correcta") to the score.
#include "engine/ui/Text.h"
#include "scene_fx/HealthBarScript.h"
#include "shell/ControlAudio.h"
#include "shell/ControlNavegacion.h"
#include "shell/ControlPuntaje.h"

class ManagerNumeros : public aula::Behaviour {
public:
    int intentos = 0;
    int correctas = 0;
    int totalIntentos = 0;
    int totalCorrectas = 0;
    aula::Ref<aula::Text> textoIntentos;
    aula::Ref<aula::Text> textoCorrectas;
    aula::Ref<ControlNavegacion> _controlNavegacion;
    aula::Ref<ControlAudio> _controlAudio;
    aula::Ref<ControlPuntaje> _controlPuntaje;
    float vidaAciertos = 0;
    float vida = 0;
    aula::Ref<HealthBarScript> _healthBarScript;

    void Start() override;
    void Calificar(bool respuesta);
    void IrDesempeño();
};
