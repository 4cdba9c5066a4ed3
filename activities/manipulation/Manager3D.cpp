/*
 * Judges one dropped piece: BeginJudging leaves the place in dropTemp, RightDrop chooses the
 * branch, and both branches index the lists with it.
 */
#include "activities/manipulation/Manager3D.h"

#include "engine/core/Engine.h"
#include "scene_fx/Rotate1.h"

using namespace aula;

Sequence Manager3D::FruitValidator() {
    if (!BeginJudging()) co_return;
    if (RightDrop()) {
        Object& target = *_TargetsList[static_cast<size_t>(dropTemp)];
        // Ocultar saved this as a local position before sending the fruit to kLejos, so it goes
        // back through the local setter.
        target.transform.SetLocalPosition(RecordOf(target).PositionInitial3d);
        ColourBox(kVerde);
        _drop->SetActive(false);
        FruitActive->SetActive(false);
        engine().log().Info("es correcta");
        aciertos += 1;
        _ControlAudio->PlayAudio(Sonido::Bien);
        co_await Seconds(0);
        co_return;
    }
    // Targets are matched by _Fruta, not by place; when none matches, the body never runs and the
    // zone and piece stay active.
    for (Object* fruit : TargetsOfDroppedFruit()) {
        fruit->transform.SetPosition(_BoxList[static_cast<size_t>(dropTemp)]->transform.position());
        if (Object* spinning = RecordOf(*fruit)._Rortate.Get()) {
            if (Rotate1* spin = spinning->GetComponent<Rotate1>()) spin->SetEnabled(false);
            spinning->transform.SetRotation(Quaternion());
        }
        ColourBox(kRojo);
        _drop->SetActive(false);
        FruitActive->SetActive(false);
        _ControlAudio->PlayAudio(Sonido::Mal);
        engine().log().Info("No es correcto");
    }
}

AULA_TYPE(Manager3D) {
    RegisterManager3DFields(type);
    type.Op("FruitValidator", &Manager3D::FruitValidator);
}
