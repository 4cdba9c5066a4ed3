#pragma once
// Shows what an image-target controller reports: once its target is found the figure standing
// on it appears and the label says "Marcador: visto"; once lost the figure goes and the label
// says "Marcador: perdido". A load or an unload of the target is logged with its success. It
// subscribes to the controller's events when it is created.
#include "engine/core/Component.h"
#include "engine/packages/ImageTarget.h"
#include "engine/ui/Text.h"

class DemoMarcador : public aula::Behaviour {
public:
    aula::Ref<aula::ImageTargetController> controlador;
    aula::Ref<aula::Object> figura;
    aula::Ref<aula::Text> etiqueta;
    bool visto = false;
    int hallazgos = 0;  // times the target was found

    void Awake() override;
    void Encontrado();
    void Perdido();

private:
    void Mostrar(bool v);
};
