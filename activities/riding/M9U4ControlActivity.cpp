/*
 * Runs the turns of the quiz: ShowText holds the car and shows the paragraph, DelayParrafo
 * releases it and lays out the turn, and SetTurno, a second later, fills the panels and marks the
 * wrong flags. _turno picks the paragraph and the row of kTurnos, and _min turns a flag's index
 * into a place in the word lists. SetDefault has to come before SetTurno, which does not undo the
 * marks of the turn before. Sprite lookups go through Elemento, so a list that is too short leaves
 * a picture unchanged and the turn goes on.
 */
#include "activities/riding/M9U4ControlActivity.h"

#include "activities/riding/CarController.h"
#include "activities/riding/Flags.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace {

// A turn's word range and its wrong flag (counted from 1).
struct Turno {
    // min and max are places in the word lists, counted from 0 and both included.
    int min, max, isFalse;
};
// The rows follow on from each other without gaps. The third, 8 to 12, has 12 - 8 + 1 = 5 words;
// the others have 4. SetParametersTurno checks against a literal 4, which must change with the
// number of rows.
constexpr Turno kTurnos[] = {{0, 3, 3}, {4, 7, 3}, {8, 12, 1}, {13, 16, 2}};

// Null for an empty reference or a flag without a skinned mesh on the object itself.
AssetRef<Material> MaterialOf(const Ref<Object>& flag) {
    if (!flag) return nullptr;
    auto* mesh = flag->GetComponent<SkinnedMeshRenderer>();
    return mesh ? mesh->sharedMaterial() : nullptr;
}

}  // namespace

void M9U4ControlActivity::Start() {
    _turno = 1;
    _parrafo->gameObject().SetActive(false);
    LlenarPanel(*_conceptos, _childConcepto);
    LlenarPanel(*_claves, _childClave);
    // Read here, before a flag is judged, because judging replaces the flag's material. The first
    // flag speaks for its whole row: SetDefault gives this material to each flag in it.
    _matDefaultConcepto = _flagsConcepto.empty() ? nullptr : MaterialOf(_flagsConcepto[0]);
    _matDefaultClave = _flagsClave.empty() ? nullptr : MaterialOf(_flagsClave[0]);
}

// The list is rebuilt in child order, so a child's position is its word index. A child without an
// Image still takes its place, which keeps the later words from moving up.
void M9U4ControlActivity::LlenarPanel(const Object& panel, std::vector<Ref<Image>>& images) {
    images.clear();
    for (Object* child : panel.transform.children()) images.push_back(child->GetComponent<Image>());
    if (static_cast<int>(images.size()) < kPalabrasPanel)
        Escribir("panel '" + panel.name + "' has " + std::to_string(images.size()) + " word images of " +
                 std::to_string(kPalabrasPanel) + "; the missing ones show nothing");
}

// _turno still names the turn about to begin, so turn 1 takes paragraph 0. The start object goes
// off here and is not switched back on in this class.
void M9U4ControlActivity::ShowText() {
    _conceptos->SetActive(false);
    _claves->SetActive(false);
    _clavesCollision->SetActive(true);
    _carController->BrakeTrue();
    if (auto* parrafo = Elemento(_parrafos, _turno - 1, "paragraph")) _parrafo->sprite = *parrafo;
    _parrafo->gameObject().SetActive(true);
    _startCollision->SetActive(false);
}

// The second half of ShowText: the car is released and the turn laid out, with only the concept
// panel back on show. The key-word panel stays hidden.
void M9U4ControlActivity::DelayParrafo() {
    _conceptos->SetActive(true);
    _carController->BrakeFalse();
    SetParametersTurno(_turno);
    _parrafo->gameObject().SetActive(false);
}

// A turn outside 1 to 4 is ignored, which covers _turno = 5 once the fourth turn has been laid
// out.
void M9U4ControlActivity::SetParametersTurno(int turno) {
    if (turno < 1 || turno > 4) return;
    const Turno& t = kTurnos[turno - 1];
    SetDefault();
    StartSequence(SetTurno(t.min, t.max, t.isFalse));
}

// Brings back the fullest layout: every flag shown and right, both fifth words on, the numbers in
// their normal look. SetTurno then takes away what the turn does not use.
void M9U4ControlActivity::SetDefault() {
    Restablecer(_flagsConcepto, _matDefaultConcepto);
    Restablecer(_flagsClave, _matDefaultClave);
    QuintaPalabra(_childConcepto, true, "concept");
    QuintaPalabra(_childClave, true, "key-word");
    for (int option = 1; option <= 4; ++option) MostrarNumero(option, Numero::Normal);
    _questionCollision->SetActive(true);
}

void M9U4ControlActivity::Restablecer(const std::vector<Ref<Object>>& flags, const AssetRef<Material>& material) {
    for (auto& flag : flags) {
        if (!flag) continue;
        if (auto* mesh = flag->GetComponent<SkinnedMeshRenderer>()) mesh->SetSharedMaterial(material);
        // Clears the wrong mark SetTurno left on a flag in the turn before; without this the wrong
        // flags would add up from turn to turn.
        if (auto* f = flag->GetComponent<Flags>()) f->_FlagAnswer = true;
        // A judged flag has switched its own collider off, and could not be hit again in the next
        // turn.
        if (auto* box = flag->GetComponent<BoxCollider>()) box->SetEnabled(true);
        flag->SetActive(true);
    }
}

// The word and its inner image are switched separately, since disabling an Image component does
// not deactivate its children.
void M9U4ControlActivity::QuintaPalabra(std::vector<Ref<Image>>& images, bool enabled, const char* panel) {
    Image* quinta = Imagen(images, kPalabrasPanel - 1);
    if (!quinta) return;  // told once, when the panel was read
    quinta->SetEnabled(enabled);
    if (quinta->transform().childCount() == 0) {
        Escribir(std::string("the fifth ") + panel + " word has no child image");
        return;
    }
    if (auto* inner = quinta->transform().GetChild(0)->gameObject().GetComponent<Image>()) inner->SetEnabled(enabled);
}

// Key flags fewer than concept flags, or word lists shorter than the turn reads, leave the
// missing places out with a log line; the turn is laid out all the same.
Sequence M9U4ControlActivity::SetTurno(int min, int max, int isFalse) {
    _min = min;
    co_await Seconds(1);
    int count = max - min + 1;
    for (int i = 0; i < static_cast<int>(_flagsConcepto.size()); ++i) {
        Object* concepto = _flagsConcepto[i].Get();
        Object* clave = i < static_cast<int>(_flagsClave.size()) ? _flagsClave[i].Get() : nullptr;
        if (!clave) Escribir("there is no key-word flag " + std::to_string(i) + " beside its concept flag");
        for (Object* flag : {concepto, clave}) {
            if (!flag) continue;
            // isFalse counts from 1 and i from 0: in turn 2 the value 3 marks the flags at i = 2,
            // one in each row.
            if (i + 1 == isFalse)
                if (auto* f = flag->GetComponent<Flags>()) f->_FlagAnswer = false;
            // With four words the flags at i = 4 and beyond are hidden; with five the one at i = 4
            // stays.
            flag->SetActive(i < count);
        }
    }
    // Panel place i takes list place min + i, so in turn 3 places 0 to 4 show words 8 to 12. The
    // image is looked up first, so a missing one does not also log a missing word.
    for (int i = 0; i < count; ++i) {
        if (Image* image = Imagen(_childConcepto, i))
            if (auto* word = Elemento(_wordsConcepto, min + i, "concept word")) image->sprite = *word;
        if (Image* image = Imagen(_childClave, i))
            if (auto* word = Elemento(_wordsClave, min + i, "key word")) image->sprite = *word;
    }
    // SetDefault switched the fifth words on; only a five-word turn keeps them.
    if (count <= 4) {
        QuintaPalabra(_childConcepto, false, "concept");
        QuintaPalabra(_childClave, false, "key-word");
    }
    // From here _turno names the next turn, which is why MostrarPregunta subtracts 2 where
    // ShowText subtracts 1. Each run adds one, so SetTurno must run once a turn.
    _turno += 1;
}

// The index, counted from 0 within the turn, picks the image directly and the judged sprite after
// adding _min: index 2 in turn 2 changes image 2 to judged word 2 + 4 = 6. state chooses key words
// over concepts.
void M9U4ControlActivity::ChangeSprite(int index, bool state) {
    Image* image = Imagen(state ? _childClave : _childConcepto, index);
    if (!image) {
        Escribir(std::string("there is no ") + (state ? "key-word" : "concept") + " word image " + std::to_string(index));
        return;
    }
    auto& judged = state ? _wordsClaveEvaluadas : _wordsConceptoEvaluadas;
    if (auto* word = Elemento(judged, index + _min, state ? "judged key word" : "judged concept word")) image->sprite = *word;
}

// Valid only after SetTurno has raised _turno: during turn 1 it is 2, giving question 0.
void M9U4ControlActivity::MostrarPregunta() {
    if (auto* question = Elemento(_parrafosQuestion, _turno - 2, "question")) _parrafoQuestion->sprite = *question;
    _parrafoQuestion->gameObject().SetActive(true);
}

// Options count from 1, while the images and the three sprite lists count from 0. An option out of
// range or without an image is passed over silently.
void M9U4ControlActivity::MostrarNumero(int option, Numero look) {
    Image* images[] = {N1.Get(), N2.Get(), N3.Get(), N4.Get()};
    if (option < 1 || option > 4 || !images[option - 1]) return;
    const auto& list = look == Numero::Verde ? _GreenNumbers : look == Numero::Rojo ? _RedNumbers : _defaultNumbers;
    if (auto* sprite = Elemento(list, option - 1, "answer number")) images[option - 1]->sprite = *sprite;
}

// The result points into the list itself, so it must be used before that list changes. Callers
// test it for null and keep the old sprite.
const AssetRef<Sprite>* M9U4ControlActivity::Elemento(const std::vector<AssetRef<Sprite>>& list, int index,
                                                       const char* what) {
    if (index >= 0 && index < static_cast<int>(list.size())) return &list[index];
    Escribir(std::string("there is no ") + what + " at place " + std::to_string(index) + " (the list has " +
             std::to_string(list.size()) + "); it is left as it is");
    return nullptr;
}

// Unlike Elemento this logs nothing; a null result covers both a bad index and an empty entry, and
// the caller decides whether to report it.
Image* M9U4ControlActivity::Imagen(const std::vector<Ref<Image>>& images, int index) {
    return index >= 0 && index < static_cast<int>(images.size()) ? images[index].Get() : nullptr;
}

void M9U4ControlActivity::Escribir(const std::string& what) {
    engine().log().Warning("M9U4ControlActivity on '" + gameObject().Path() + "': " + what);
}

// The quoted names are plain strings: renaming a member does not rename its entry here.
AULA_TYPE(M9U4ControlActivity) {
    type.Field("_turno", &M9U4ControlActivity::_turno)
        .Field("_parrafo", &M9U4ControlActivity::_parrafo)
        .Field("_parrafoQuestion", &M9U4ControlActivity::_parrafoQuestion)
        .Field("_conceptos", &M9U4ControlActivity::_conceptos)
        .Field("_claves", &M9U4ControlActivity::_claves)
        .Field("_flagsConcepto", &M9U4ControlActivity::_flagsConcepto)
        .Field("_flagsClave", &M9U4ControlActivity::_flagsClave)
        .Field("_wordsConcepto", &M9U4ControlActivity::_wordsConcepto)
        .Field("_wordsConceptoEvaluadas", &M9U4ControlActivity::_wordsConceptoEvaluadas)
        .Field("_wordsClave", &M9U4ControlActivity::_wordsClave)
        .Field("_wordsClaveEvaluadas", &M9U4ControlActivity::_wordsClaveEvaluadas)
        .Field("_parrafos", &M9U4ControlActivity::_parrafos)
        .Field("_parrafosQuestion", &M9U4ControlActivity::_parrafosQuestion)
        .Field("N1", &M9U4ControlActivity::N1)
        .Field("N2", &M9U4ControlActivity::N2)
        .Field("N3", &M9U4ControlActivity::N3)
        .Field("N4", &M9U4ControlActivity::N4)
        .Field("_defaultNumbers", &M9U4ControlActivity::_defaultNumbers)
        .Field("_RedNumbers", &M9U4ControlActivity::_RedNumbers)
        .Field("_GreenNumbers", &M9U4ControlActivity::_GreenNumbers)
        .Field("_childConcepto", &M9U4ControlActivity::_childConcepto)
        .Field("_childClave", &M9U4ControlActivity::_childClave)
        .Field("_startCollision", &M9U4ControlActivity::_startCollision)
        .Field("_clavesCollision", &M9U4ControlActivity::_clavesCollision)
        .Field("_questionCollision", &M9U4ControlActivity::_questionCollision)
        .Field("_carController", &M9U4ControlActivity::_carController)
        .Field("_matDefaultConcepto", &M9U4ControlActivity::_matDefaultConcepto)
        .Field("_matDefaultClave", &M9U4ControlActivity::_matDefaultClave)
        .Field("_min", &M9U4ControlActivity::_min)
        .Field("_max", &M9U4ControlActivity::_max)
        .Op("ShowText", &M9U4ControlActivity::ShowText)
        .Op("DelayParrafo", &M9U4ControlActivity::DelayParrafo)
        .Op("SetParametersTurno", &M9U4ControlActivity::SetParametersTurno)
        .Op("SetDefault", &M9U4ControlActivity::SetDefault);
}
