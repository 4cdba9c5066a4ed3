#include "shell/ControlPuntaje.h"

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void ControlPuntaje::IncrementarPuntaje() { respuesasCorrectas += 1; }

// Counts are shown as plain numbers: the 7-digit float form would show 12345678 as "1.234568E+07".

void ControlPuntaje::IncreaseScore() {
    respuesasCorrectas += 1;
    textoAciertos->text = FormatNumber(respuesasCorrectas);
}

void ControlPuntaje::IncreaseScore(int score) {
    respuesasCorrectas += score;
    textoAciertos->text = FormatNumber(respuesasCorrectas);
}

void ControlPuntaje::AsignScore() {
    // Percentage gives 0 over a maximum of 0 (said once in the log).
    if (CantidadRespuestasCorrectas == 0 && !reportedNoMaximum_) {
        reportedNoMaximum_ = true;
        engine().log().Warning("ControlPuntaje on '" + gameObject().Path() +
                               "': CantidadRespuestasCorrectas is 0; the percentage shows 0%");
    }
    textoProgreso->text = std::to_string(Percentage(respuesasCorrectas, CantidadRespuestasCorrectas)) + "%";
    textoAciertos->text = FormatNumber(respuesasCorrectas) + "/" + FormatNumber(CantidadRespuestasCorrectas);
}

AULA_TYPE(ControlPuntaje) {
    type.Field("CantidadRespuestasCorrectas", &ControlPuntaje::CantidadRespuestasCorrectas)
        .Field("respuesasCorrectas", &ControlPuntaje::respuesasCorrectas)
        .Field("textoProgreso", &ControlPuntaje::textoProgreso)
        .Field("textoAciertos", &ControlPuntaje::textoAciertos)
        .Op("IncrementarPuntaje", &ControlPuntaje::IncrementarPuntaje)
        // Both forms by name; the argument given chooses (none: one more; a number: that many more).
        .Op("IncreaseScore", static_cast<void (ControlPuntaje::*)()>(&ControlPuntaje::IncreaseScore))
        .Op("IncreaseScore", static_cast<void (ControlPuntaje::*)(int)>(&ControlPuntaje::IncreaseScore))
        .Op("AsignScore", &ControlPuntaje::AsignScore);
}
