/*
 * Turns the events of an image-target controller into what the viewer sees and the log says. Awake
 * subscribes the four listeners once; from then on the controller drives everything, with found
 * and lost both ending in Mostrar. Fields must be set before Awake, since a missing controller is
 * reported there and not looked for again.
 */
#include "demo/DemoMarcador.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void DemoMarcador::Awake() {
    if (!controlador) {
        engine().log().Warning("DemoMarcador en '" + gameObject().Path() + "': no tiene controlador");
        return;
    }
    // The controller may outlive this behaviour: its events must not reach a destroyed one.
    Ref<DemoMarcador> self(this);
    controlador->targetFound.AddListener([self] {
        if (DemoMarcador* m = self.Get()) m->Encontrado();
    });
    controlador->targetLost.AddListener([self] {
        if (DemoMarcador* m = self.Get()) m->Perdido();
    });
    controlador->targetLoad.AddListener([self](bool bien) {
        if (DemoMarcador* m = self.Get()) m->engine().log().Info(bien ? "Marcador cargado" : "Marcador sin cargar");
    });
    controlador->targetUnload.AddListener([self](bool bien) {
        if (DemoMarcador* m = self.Get()) m->engine().log().Info(bien ? "Marcador descargado" : "Marcador sin descargar");
    });
    // Starts in the lost state without counting anything, so figure and label agree with `visto`
    // before the first event.
    Mostrar(false);
}

void DemoMarcador::Encontrado() {
    ++hallazgos;
    Mostrar(true);
}

void DemoMarcador::Perdido() { Mostrar(false); }

// Figure and label are each optional; `visto` is kept even with neither.
void DemoMarcador::Mostrar(bool v) {
    visto = v;
    if (figura) figura->SetActive(v);
    if (etiqueta) etiqueta->text = v ? "Marcador: visto" : "Marcador: perdido";
}

AULA_TYPE(DemoMarcador) {
    type.Field("controlador", &DemoMarcador::controlador)
        .Field("figura", &DemoMarcador::figura)
        .Field("etiqueta", &DemoMarcador::etiqueta)
        .Field("visto", &DemoMarcador::visto)
        .Field("hallazgos", &DemoMarcador::hallazgos)
        .Op("Encontrado", &DemoMarcador::Encontrado)
        .Op("Perdido", &DemoMarcador::Perdido);
}
