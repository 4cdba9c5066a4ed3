#pragma once
// A reading-paragraph zone of a bike route. Once the rider is in (`isActivated`, set by the
// zone's activator), the motorcycle is held for `cantidadSegundosParrafo` seconds while the
// paragraph (the first child) is read, and the paragraph's word signs are shown along the route.
// When `cantidadRespuestas` of its words are judged, the question is shown, the motorcycle is
// switched off and the signs are hidden.
#include <vector>

#include "engine/core/Object.h"
#include "engine/packages/MotorcycleController.h"

class Parrafo : public aula::Behaviour {
public:
    std::vector<aula::Ref<aula::Object>> _keyWords;
    std::vector<aula::Ref<aula::Object>> _conceptWord;
    bool isActivated = false;
    bool isQualified = false;
    bool preguntaParrafoIsActivated = false;
    aula::Ref<aula::MotorcycleController> _motorcycle;
    int cantidadSegundosParrafo = 0;
    int cantidadRespuestas = 0;
    int palabrasCalificadas = 0;
    aula::Ref<aula::Object> preguntaParrafo;

    void Update() override;
    aula::Sequence StopPlayer();

private:
    void DetenerMoto();
    void MostrarPalabras(bool mostrar);
    aula::SequenceHandle stop_;  // the StopPlayer waiting its reading time
};
