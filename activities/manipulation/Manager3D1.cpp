/*
 * Judges one dropped piece in a single call, using the place BeginJudging leaves in dropTemp for
 * the target and the box.
 */
#include "activities/manipulation/Manager3D1.h"

#include "engine/core/Engine.h"

using namespace aula;

void Manager3D1::FruitValidator() {
    if (!BeginJudging()) return;
    if (RightDrop()) {
        Object& target = *_TargetsList[static_cast<size_t>(dropTemp)];
        target.transform.SetLocalPosition(RecordOf(target).PositionInitial3d);
        ColourBox(kVerde);
        FruitActive->transform.SetPosition(_drop->transform.position());
        _drop->SetActive(false);
        aciertos += 1;
        _ControlAudio->PlayAudio(Sonido::Bien);
        // The performance record is optional; without it only the manager's own aciertos goes up.
        if (_Desempeño) _Desempeño->aciertos += 1;
        engine().log().Info("es correcta");
        return;
    }
    // Here k only counts the targets that carry the dropped fruit; none of them is moved, so they
    // stay where Ocultar put them.
    for (size_t k = TargetsOfDroppedFruit().size(); k > 0; --k) {
        ColourBox(kRojo);
        FruitActive->transform.SetPosition(_drop->transform.position());
        _drop->SetActive(false);
        _ControlAudio->PlayAudio(Sonido::Mal);
        engine().log().Info("No es correcto");
    }
}

AULA_TYPE(Manager3D1) {
    RegisterManager3DFields(type);
    type.Op("FruitValidator", &Manager3D1::FruitValidator);
}
