/*
 * Runs a drag puzzle in which pieces, their bodies and their slots sit in parallel lists, so one
 * number names a piece, its body and its slot. A single touch picks a piece, leaves only its slot
 * active and moves its body by the finger. When a slot is reported as correctly filled, its entry
 * leaves all the lists and a drag under way is renumbered. Once no piece is left, the result line
 * is written and the panel follows two seconds later.
 */
#include "activities/choice/BehaviourRompecabezas.h"

#include "activities/choice/CollisionBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Numbers.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/Image.h"

using namespace aula;

void BehaviourRompecabezas::Awake() {
    // rb is also a registered field, so it may arrive with entries; Start appends, and leftovers
    // would shift each body away from its piece.
    rb.clear();
    rb.reserve(_fichas.size());
}

void BehaviourRompecabezas::Start() {
    // A missing piece still adds an empty entry, which keeps the bodies at the same places as
    // their pieces.
    for (auto& ficha : _fichas) rb.emplace_back(ficha ? ficha->GetComponent<Rigidbody2D>() : nullptr);
}

// Touches are followed only while exactly one finger is down and moveFicha is false. The end is
// tested on every step, and _stateEndGame keeps it from being handled again.
void BehaviourRompecabezas::FixedUpdate() {
    Input& input = engine().input();
    if (input.touchCount() == 1 && !moveFicha) Arrastrar(input.GetTouch(0));
    if (_fichas.empty() && !_stateEndGame) SetDesempeño();
}

// The touch position is a world position of the pieces: on this screen world units are pixels.
void BehaviourRompecabezas::Arrastrar(const Touch& touch) {
    Vector2 p = touch.position;
    // A zero direction makes this a test of the point under the finger.
    RaycastHit2D hit = scene().System<Physics2DWorld>().Raycast2D(p, Vector2{0, 0});
    switch (touch.phase) {
        case TouchPhase::Began: {
            if (!hit) return;
            std::optional<int> index = GetIndex(*hit.collider);
            if (!index) return;
            n = *index;
            engine().log().Info(std::to_string(n));
            // With the other slots inactive, the piece can meet only the slot at its own place.
            SetColliders(n);
            Vector3 ficha = _fichas[static_cast<size_t>(n)]->transform.position();
            // Remembers where in the piece the finger landed, so it does not jump to centre on the
            // finger. Picked at x 110 with the piece at 100, deltaX is 10, and a finger at 150
            // puts the piece at 140.
            deltaX = p.x - ficha.x;
            deltaY = p.y - ficha.y;
            moveAllowed = true;
            return;
        }
        case TouchPhase::Moved:
            if (!hit || !moveAllowed) return;
            stateFicha = false;
            if (Rigidbody2D* cuerpo = Cuerpo(n)) cuerpo->MovePosition({p.x - deltaX, p.y - deltaY});
            return;
        case TouchPhase::Ended:
            // Needs no hit, so a release over empty space also ends the drag. n keeps its value,
            // but with moveAllowed false further movement is ignored until a new piece is picked.
            stateFicha = true;
            moveAllowed = false;
            if (Rigidbody2D* cuerpo = Cuerpo(n)) cuerpo->SetVelocity({0, 0});
            return;
        default:
            return;
    }
}

// Gives null for a place outside the list, which includes the -1 left when the dragged piece is
// accepted, and for a piece without a body; callers must test the result.
Rigidbody2D* BehaviourRompecabezas::Cuerpo(int k) const {
    if (k < 0 || k >= static_cast<int>(rb.size())) return nullptr;
    return rb[static_cast<size_t>(k)].Get();
}

// Matches by object name, so names must be unique among the pieces: with duplicates the first one
// wins. A hit on something else, such as a slot, gives no index.
std::optional<int> BehaviourRompecabezas::GetIndex(const Collider2D& hit) const {
    const std::string& name = hit.gameObject().name;
    for (size_t k = 0; k < _fichas.size(); ++k)
        if (_fichas[k] && _fichas[k]->name == name) return static_cast<int>(k);
    return std::nullopt;
}

void BehaviourRompecabezas::SetColliders(int a) {
    for (size_t k = 0; k < _colliders.size(); ++k) _colliders[k]->SetActive(static_cast<int>(k) == a);
}

void BehaviourRompecabezas::ResetColliders() {
    for (auto& slot : _colliders) slot->SetActive(true);
}

void BehaviourRompecabezas::QuitColliders() {
    for (auto& slot : _colliders) slot->SetActive(false);
}

// A slot that has already left play (its piece was accepted) is not judged again: no cue, no
// change, so a second placement falling due for it cannot sound as if another piece were placed.
void BehaviourRompecabezas::ColliderCorrecto(Object* col) {
    if (!col) return;
    for (size_t k = 0; k < _colliders.size(); ++k) {
        if (_colliders[k] && _colliders[k]->name == col->name) {
            _controlAudio->PlayAudio(Sonido::Bien);
            Aceptar(k);
            return;
        }
    }
    engine().log().Info("BehaviourRompecabezas: slot '" + col->name + "' has already taken its piece");
}

// Takes entry k out of _fichas, _colliders and rb in one go; leaving one of them longer would pair
// later pieces with the wrong slot or body. The size checks allow for lists of unequal length.
void BehaviourRompecabezas::Aceptar(size_t k) {
    auto at = [k](auto& list) { return list.begin() + static_cast<std::ptrdiff_t>(k); };
    stateFicha = false;
    if (k < _fichas.size()) {
        if (_fichas[k]) _fichas[k]->SetActive(false);
        _fichas.erase(at(_fichas));
    }
    // Refers to the slot object, not to the list entry, so it is taken before the erase. The
    // object stays in the scene with its image shown and its polygon destroyed; only its place in
    // the list goes.
    Object& slot = *_colliders[k];
    if (auto* poligono = slot.GetComponent<PolygonCollider2D>()) scene().Destroy(poligono);
    if (auto* juez = slot.GetComponent<CollisionBehaviour>()) juez->Retirar();
    if (auto* imagen = slot.GetComponent<Image>()) imagen->SetEnabled(true);
    _colliders.erase(at(_colliders));
    _fichasOK = _fichasOK + 1;
    if (k < rb.size()) rb.erase(at(rb));
    Transform& bandeja = _GridLayoutGroup->transform();
    Vector3 y0 = bandeja.localPosition();
    y0.y = 0;
    bandeja.SetLocalPosition(y0);
    ResetColliders();
    // Runs after the erasures because it turns the old numbering into the new: with n at 4 and
    // entry 2 gone, the dragged piece is now at 3. A later entry gone leaves n as it is.
    SeguirArrastre(static_cast<int>(k));
}

// The lists have just lost entry `quitada`: a drag under way keeps to its own piece. An earlier
// piece gone moves it one place down; the dragged piece itself gone ends the drag.
void BehaviourRompecabezas::SeguirArrastre(int quitada) {
    if (n < 0) return;
    if (quitada < n) {
        n = n - 1;
    } else if (quitada == n) {
        // The finger may still be down: its remaining movement is ignored, and the release finds
        // no body at -1.
        n = -1;
        moveAllowed = false;
    }
}

void BehaviourRompecabezas::SetFichas() {
    for (auto& ficha : _fichas) {
        // Pieces that are not showing are skipped, or the second call would switch on one that was
        // meant to stay off.
        if (!ficha || !ficha->activeInHierarchy()) continue;
        ficha->SetActive(false);
        ficha->SetActive(true);
    }
}

void BehaviourRompecabezas::SetDesempeño() {
    // Set before anything else so that the next fixed step, still finding no pieces, does not
    // start a second ending.
    _stateEndGame = true;
    _TextDesempeño->text = LineaDesempeño(_fichasOK);
    StartSequence(MostrarDesempeño());
}

std::string BehaviourRompecabezas::LineaDesempeño(int fichasOK) {
    // Measured against the fixed total, since _fichas is empty by the time the activity ends by
    // itself.
    return PerformanceLine(fichasOK, kTotalFichas, kEspaciosDesempeño, Precision::Single);
}

Sequence BehaviourRompecabezas::MostrarDesempeño() {
    co_await Seconds(2);
    _Desempeño->SetActive(true);
}

AULA_TYPE(BehaviourRompecabezas) {
    type.Field("_controlAudio", &BehaviourRompecabezas::_controlAudio)
        .Field("_GridLayoutGroup", &BehaviourRompecabezas::_GridLayoutGroup)
        .Field("_fichas", &BehaviourRompecabezas::_fichas)
        .Field("moveFicha", &BehaviourRompecabezas::moveFicha)
        .Field("n", &BehaviourRompecabezas::n)
        .Field("stateFicha", &BehaviourRompecabezas::stateFicha)
        .Field("_colliders", &BehaviourRompecabezas::_colliders)
        .Field("rb", &BehaviourRompecabezas::rb)
        .Field("moveAllowed", &BehaviourRompecabezas::moveAllowed)
        .Field("deltaX", &BehaviourRompecabezas::deltaX)
        .Field("deltaY", &BehaviourRompecabezas::deltaY)
        .Field("_Desempeño", &BehaviourRompecabezas::_Desempeño)
        .Field("_TextDesempeño", &BehaviourRompecabezas::_TextDesempeño)
        .Field("_fichasOK", &BehaviourRompecabezas::_fichasOK)
        .Field("_stateEndGame", &BehaviourRompecabezas::_stateEndGame)
        .Op("ColliderCorrecto", &BehaviourRompecabezas::ColliderCorrecto)
        .Op("SetFichas", &BehaviourRompecabezas::SetFichas)
        .Op("SetDesempeño", &BehaviourRompecabezas::SetDesempeño)
        .Op("QuitColliders", &BehaviourRompecabezas::QuitColliders);
}
