/*
 * Sorts what runs into the goal by object name: a name in Correctas books a picture in the hit
 * row, "Ball" sends the white ball back, and other names go to the miss row. Both booked outcomes
 * raise _turno and start ChangeTurno, whose wait separates the collision from the next layout.
 * posIntentos and posAciertos serve at once as the next free slot of their rows and as the counts
 * handed to BehaviourTurnos.
 */
#include "activities/ball/Colliders.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/Image.h"

using namespace aula;

void Colliders::Awake() {
    // Replaces whatever the field held before, so the right colours are decided here and not by
    // the scene.
    Correctas = {"Rojo", "Gris", "Negro", "AzulClaro"};
    StartSequence(ChangeTurno(_turno, 0, 0));
}

void Colliders::OnCollisionEnter(Collision& collision) {
    Object& other = collision.collider->gameObject();
    const std::string name = other.name;
    if (std::find(Correctas.begin(), Correctas.end(), name) != Correctas.end()) {
        for (auto& picture : balls)
            if (picture && picture->name == name) Anotar(other, picture, *_aciertos, posAciertos);
        engine().log().Info("Correctas");
        _turno += 1;
        StartSequence(ChangeTurno(_turno, posIntentos, posAciertos));
    } else if (name != "Ball") {
        for (auto& picture : balls)
            if (picture && picture->name == name) Anotar(other, picture, *_intentos, posIntentos);
        engine().log().Info("InCorrectas");
        _turno += 1;
        StartSequence(ChangeTurno(_turno, posIntentos, posAciertos));
    }
    if (name == "Ball") {
        engine().log().Info("White");
        _ballBehaviour->ResetBall();
    }
}

// A row with fewer slots than four leaves the missing ones out: the ball is counted all the same.
void Colliders::Anotar(Object& ball, const AssetRef<Sprite>& picture, Object& row, int& pos) {
    // Hidden before the slot check, so a ball that meets a full row (pos 4) still leaves the
    // table.
    ball.SetActive(false);
    if (pos < 0 || pos >= kSlots) return;
    Image* slot = pos < row.transform.childCount() ? row.transform.GetChild(pos)->gameObject().GetComponent<Image>() : nullptr;
    if (slot) {
        slot->color = Color::White();
        slot->sprite = picture;
    } else {
        Escribir("row '" + row.name + "' has no image slot " + std::to_string(pos) + " for '" + picture->name + "'");
    }
    pos += 1;
}

Sequence Colliders::ChangeTurno(int w, int a, int i) {
    co_await Seconds(2);
    // Misses travel before hits: ConfigureGame calls its second parameter i and its third a, the
    // reverse of the letters here, but the order is the same.
    _behaviourTurnos->ConfigureGame(w, a, i);
}

void Colliders::Escribir(const std::string& what) {
    engine().log().Warning("Colliders on '" + gameObject().Path() + "': " + what);
}

AULA_TYPE(Colliders) {
    type.Field("_behaviourTurnos", &Colliders::_behaviourTurnos)
        .Field("_ballBehaviour", &Colliders::_ballBehaviour)
        .Field("Correctas", &Colliders::Correctas)
        .Field("balls", &Colliders::balls)
        .Field("_intentos", &Colliders::_intentos)
        .Field("_aciertos", &Colliders::_aciertos)
        .Field("posIntentos", &Colliders::posIntentos)
        .Field("posAciertos", &Colliders::posAciertos)
        .Field("_turno", &Colliders::_turno);
}
