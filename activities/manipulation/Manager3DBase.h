#pragma once
// What the two managers of the 3D sorting activity share: the fields (the same, in the same
// order), the shuffle of the fruits among the numbered places when the manager is created, the
// hide command and the counters written every frame. Manager3D and Manager3D1 differ only in how
// they judge a drop (FruitValidator).
#include <vector>

#include "activities/manipulation/BoxValidator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/Desepeño.h"

class Manager3DBase : public aula::Behaviour {
public:
    std::vector<aula::Ref<aula::Object>> _TargetsList;  // entry k stands at place k + 1
    std::vector<aula::Ref<aula::Object>> _Fruits3D;     // not read
    std::vector<aula::Ref<aula::Object>> _Fruit2D;      // not read
    std::vector<aula::Ref<aula::Object>> _BoxList;
    std::vector<aula::Ref<aula::Object>> _DropsList;
    std::vector<aula::Vector3> _PlacePosition;
    aula::Ref<aula::Object> Fruits2d;     // the pieces' container, shown by the hide command
    aula::Ref<aula::Object> FruitActive;  // the piece whose drag began last
    aula::Ref<aula::Object> _drop;        // the drop zone the piece was released on
    aula::Ref<aula::Object> RandomFruitTemp;
    aula::Vector3 targetTemp;
    aula::SequenceHandle HideCoroutine;
    int statePos = 0;
    int PlaceTemp = 0;
    int dropTemp = 0;
    bool _Ocultar = false;  // not read
    aula::Ref<aula::Text> intentosText;
    aula::Ref<aula::Text> aciertosText;
    int intentos = 0;
    int aciertos = 0;
    aula::Ref<ControlAudio> _ControlAudio;
    aula::Ref<Desepeño> _Desempeño;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Ocultar2(float tiempoEspera);
    aula::Sequence Ocultar(float Tiempo);
    void PlacePositionFunction();

    // Where the hide command sends the fruits, far out of sight.
    static constexpr aula::Vector3 kLejos{5000, 5000, 5000};
    static constexpr aula::Color kVerde = aula::Color::From32(110, 192, 99, 255);
    static constexpr aula::Color kRojo = aula::Color::From32(255, 105, 105, 255);

protected:
    void Shuffle();
    BoxValidator& RecordOf(const aula::Object& o) const;
    BoxValidator& RecordOf(const aula::Ref<aula::Object>& o) const;
    // Counts the attempt and finds the place judged; false (one log line) for a drop zone whose
    // place is not one of the targets' and boxes'.
    bool BeginJudging();
    bool RightDrop() const;
    void ColourBox(aula::Color c) const;
    // The targets whose fruit is the one dropped, in list order.
    std::vector<aula::Object*> TargetsOfDroppedFruit() const;

private:
    void CopyFruitToDrop(size_t k);
    int Places() const;
};

#include "engine/reflect/Codec.h"

// The shared fields and operations, registered on each manager type in declaration order.
template <class T>
void RegisterManager3DFields(aula::TypeBuilder<T>& type) {
    using B = Manager3DBase;
    type.Field("_TargetsList", &B::_TargetsList)
        .Field("_Fruits3D", &B::_Fruits3D)
        .Field("_Fruit2D", &B::_Fruit2D)
        .Field("_BoxList", &B::_BoxList)
        .Field("_DropsList", &B::_DropsList)
        .Field("_PlacePosition", &B::_PlacePosition)
        .Field("Fruits2d", &B::Fruits2d)
        .Field("FruitActive", &B::FruitActive)
        .Field("_drop", &B::_drop)
        .Field("RandomFruitTemp", &B::RandomFruitTemp)
        .Field("targetTemp", &B::targetTemp)
        .Field("statePos", &B::statePos)
        .Field("PlaceTemp", &B::PlaceTemp)
        .Field("dropTemp", &B::dropTemp)
        .Field("_Ocultar", &B::_Ocultar)
        .Field("intentosText", &B::intentosText)
        .Field("aciertosText", &B::aciertosText)
        .Field("intentos", &B::intentos)
        .Field("aciertos", &B::aciertos)
        .Field("_ControlAudio", &B::_ControlAudio)
        .Field("_Desempeño", &B::_Desempeño)
        .Op("Ocultar2", static_cast<void (T::*)(float)>(&T::Ocultar2))
        .Op("Ocultar", static_cast<aula::Sequence (T::*)(float)>(&T::Ocultar))
        .Op("PlacePositionFunction", static_cast<void (T::*)()>(&T::PlacePositionFunction));
}
