#include "activities/manipulation/Manager3DBase.h"

#include <algorithm>
#include <string>

#include "activities/manipulation/Drops.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"

using namespace aula;

namespace {

std::string BoxName(int place) { return "Box0" + std::to_string(place); }

}  // namespace

void Manager3DBase::Awake() { Shuffle(); }

// Each place in turn may exchange its fruit with the fruit of a place drawn from 1 to n - 1 (the
// draw excludes n); a draw of place 1 (the skipped statePos 0) leaves it. Entry k of the list
// stays the target standing at place k + 1.
void Manager3DBase::Shuffle() {
    statePos = 0;
    const int n = static_cast<int>(_TargetsList.size());
    for (int index = 0; index < n; ++index) {
        int j = engine().random().Range(0, n - 1);
        if (j == statePos) continue;
        Object& a = *_TargetsList[static_cast<size_t>(index)];
        Object& b = *_TargetsList[static_cast<size_t>(j)];
        targetTemp = a.transform.localPosition();
        PlaceTemp = RecordOf(a).Place;
        RandomFruitTemp = &a;
        a.transform.SetLocalPosition(b.transform.localPosition());
        RecordOf(a).Place = RecordOf(b).Place;
        a.name = BoxName(RecordOf(a).Place);
        b.transform.SetLocalPosition(targetTemp);
        RecordOf(b).Place = PlaceTemp;
        b.name = BoxName(PlaceTemp);
        std::swap(_TargetsList[static_cast<size_t>(index)], _TargetsList[static_cast<size_t>(j)]);
        CopyFruitToDrop(static_cast<size_t>(index));
        CopyFruitToDrop(static_cast<size_t>(j));
    }
}

void Manager3DBase::Start() { PlacePositionFunction(); }

void Manager3DBase::PlacePositionFunction() {
    // A list the scene sized too short grows to the targets instead of being written past its end.
    if (_PlacePosition.size() < _TargetsList.size()) _PlacePosition.resize(_TargetsList.size());
    for (size_t k = 0; k < _TargetsList.size(); ++k) _PlacePosition[k] = _TargetsList[k]->transform.position();
}

void Manager3DBase::Update() {
    if (intentosText) intentosText->text = std::to_string(intentos);
    if (aciertosText) aciertosText->text = std::to_string(aciertos);
}

void Manager3DBase::Ocultar2(float tiempoEspera) { HideCoroutine = StartSequence(Ocultar(tiempoEspera)); }

Sequence Manager3DBase::Ocultar(float Tiempo) {
    co_await Seconds(Tiempo);
    if (Fruits2d) Fruits2d->SetActive(true);
    for (auto& target : _TargetsList) {
        // A fruit a hide already sent away keeps the home it had: the far-away point is no home.
        if (!(target->transform.position() == kLejos))
            RecordOf(target).PositionInitial3d = target->transform.localPosition();
        target->transform.SetPosition(kLejos);
    }
    // Box b and drop zone k take the fruit of the target with their index; boxes and zones beyond
    // the targets have none to take.
    for (size_t b = 0; b < std::min(_BoxList.size(), _TargetsList.size()); ++b)
        RecordOf(_BoxList[b])._Fruta = RecordOf(_TargetsList[b])._Fruta;
    for (size_t k = 0; k < _DropsList.size(); ++k) CopyFruitToDrop(k);
}

void Manager3DBase::CopyFruitToDrop(size_t k) {
    if (k >= _DropsList.size() || k >= _TargetsList.size() || !_DropsList[k]) return;
    if (Drops* record = _DropsList[k]->GetComponent<Drops>()) record->_Fruta = RecordOf(_TargetsList[k])._Fruta;
}

BoxValidator& Manager3DBase::RecordOf(const Object& o) const {
    return Require(o.GetComponent<BoxValidator>(), ("the BoxValidator of '" + o.Path() + "'").c_str());
}

BoxValidator& Manager3DBase::RecordOf(const Ref<Object>& o) const { return RecordOf(*o); }

int Manager3DBase::Places() const { return static_cast<int>(std::min(_TargetsList.size(), _BoxList.size())); }

bool Manager3DBase::BeginJudging() {
    intentos += 1;
    dropTemp = RecordOf(_drop).Place - 1;
    if (dropTemp >= 0 && dropTemp < Places()) return true;
    // A zone standing for no place of the activity: the attempt counts and nothing else happens.
    engine().log().Warning("'" + _drop->Path() + "' stands for place " + std::to_string(dropTemp + 1) +
                           ", not one of places 1 to " + std::to_string(Places()) + "; only the attempt is counted");
    return false;
}

bool Manager3DBase::RightDrop() const {
    return RecordOf(_TargetsList[static_cast<size_t>(dropTemp)])._Fruta == RecordOf(_drop)._Fruta;
}

void Manager3DBase::ColourBox(Color c) const {
    Object& box = *_BoxList[static_cast<size_t>(dropTemp)];
    Require(box.GetComponent<Renderer>(), ("the renderer of box '" + box.Path() + "'").c_str()).material().color = c;
}

std::vector<Object*> Manager3DBase::TargetsOfDroppedFruit() const {
    std::vector<Object*> out;
    const std::string& fruta = RecordOf(_drop)._Fruta;
    for (const auto& target : _TargetsList)
        if (RecordOf(target)._Fruta == fruta) out.push_back(target.Get());
    return out;
}
