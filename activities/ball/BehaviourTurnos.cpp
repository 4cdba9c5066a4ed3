/*
 * Lays out each turn from a fixed table and shows the result at the end. ConfigureGame is the way
 * in: a number from the table sets three word pictures and shows three balls, the number right
 * after the last turn ends the game, and any other does nothing. Awake has to run first, because
 * it records the spots to which each layout returns the balls. At the end the score line is
 * written at once, but its object appears four seconds later.
 */
#include "activities/ball/BehaviourTurnos.h"

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/Text.h"

using namespace aula;

namespace {

// The turn table: the word pictures of slots 0, 1, 2 and the three balls shown, by turn.
struct Turno {
    int palabras[3];
    int bolas[3];
};
// Read as kTabla[n - 1], so it needs a row for each turn up to kTurnos. Both halves of a row hold
// the same three indexes, the words in slot order.
constexpr Turno kTabla[] = {
    {{0, 5, 8}, {0, 5, 8}},
    {{4, 1, 7}, {1, 4, 7}},
    {{6, 5, 2}, {2, 5, 6}},
    {{4, 3, 8}, {3, 4, 8}},
};

}  // namespace

void BehaviourTurnos::Awake() {
    posColors.clear();
    // A missing ball still takes up an entry, which keeps posColors[k] paired with ballsColors[k].
    for (auto& ball : ballsColors) posColors.push_back(ball ? ball->transform.localPosition() : Vector3{});
    _correctas = {"Rojo", "Gris", "Negro", "AzulClaro"};
}

void BehaviourTurnos::ConfigureGame(int n, int i, int a) {
    if (n >= 1 && n <= kTurnos) {
        const Turno& turno = kTabla[n - 1];
        for (int slot = 0; slot < 3; ++slot) MostrarPalabra(slot, turno.palabras[slot]);
        InstanciarBalls(turno.bolas[0], turno.bolas[1], turno.bolas[2]);
        return;
    }
    if (n != kTurnos + 1) return;
    // The number written is the last turn played: a call with n = 5, i = 1, a = 3 logs
    // "Turno4Intentos1Aciertos3".
    engine().log().Info("Turno" + std::to_string(n - 1) + "Intentos" + std::to_string(i) + "Aciertos" +
                        std::to_string(a));
    _realimentacion->SetActive(true);
    // A performance object without its first child has no label to write: the game still ends.
    if (_desempeño->transform.childCount() == 0) {
        Escribir("the performance object '" + _desempeño->name + "' has no child to carry the score line");
    } else if (auto* label = _desempeño->transform.GetChild(0)->gameObject().GetComponent<Text>()) {
        // The total is misses plus hits, so i = 1 and a = 3 read as 3/4.
        label->text = LineaDesempeño(a, i + a);
    } else {
        Escribir("the first child of the performance object has no text label for the score line");
    }
    StartSequence(Desempeño());
}

// A word slot or word picture the scene does not have is left out; the turn is still laid out.
void BehaviourTurnos::MostrarPalabra(int slot, int palabra) {
    if (slot >= static_cast<int>(_palabrasUI.size()) || !_palabrasUI[slot]) {
        Escribir("there is no word slot " + std::to_string(slot) + "; it shows nothing");
        return;
    }
    if (palabra >= static_cast<int>(_spritesPalabras.size())) {
        Escribir("there is no word picture " + std::to_string(palabra) + "; slot " + std::to_string(slot) +
                 " keeps its picture");
        return;
    }
    _palabrasUI[slot]->overrideSprite = _spritesPalabras[palabra];
}

void BehaviourTurnos::InstanciarBalls(int a, int b, int c) {
    // The balls go back to their spots before any is shown, so none appears where the last turn
    // left it.
    SetBall();
    for (int k = 0; k < static_cast<int>(ballsColors.size()); ++k)
        if (ballsColors[k]) ballsColors[k]->SetActive(k == a || k == b || k == c);
    // The loop above passes over what is missing, so the three requested indexes are checked again
    // here to report a ball that is absent or past the end.
    for (int k : {a, b, c})
        if (k >= static_cast<int>(ballsColors.size()) || !ballsColors[k])
            Escribir("there is no coloured ball " + std::to_string(k) + " to show");
}

void BehaviourTurnos::SetBall() {
    // Stopping at the shorter list covers balls added after Awake, which have no recorded spot.
    for (size_t k = 0; k < ballsColors.size() && k < posColors.size(); ++k)
        if (ballsColors[k]) ballsColors[k]->transform.SetLocalPosition(posColors[k]);
}

Sequence BehaviourTurnos::Desempeño() {
    co_await Seconds(4);
    _desempeño->SetActive(true);
}

std::string BehaviourTurnos::LineaDesempeño(int aciertos, int intentos) {
    return PerformanceLine(aciertos, intentos, kEspaciosDesempeño, Precision::Double);
}

void BehaviourTurnos::Escribir(const std::string& what) {
    engine().log().Warning("BehaviourTurnos on '" + gameObject().Path() + "': " + what);
}

AULA_TYPE(BehaviourTurnos) {
    type.Field("ballsColors", &BehaviourTurnos::ballsColors)
        .Field("posColors", &BehaviourTurnos::posColors)
        .Field("_spritesPalabras", &BehaviourTurnos::_spritesPalabras)
        .Field("_palabrasUI", &BehaviourTurnos::_palabrasUI)
        .Field("_correctas", &BehaviourTurnos::_correctas)
        .Field("_desempeño", &BehaviourTurnos::_desempeño)
        .Field("_realimentacion", &BehaviourTurnos::_realimentacion)
        .Op("SetBall", &BehaviourTurnos::SetBall)
        .Op("Desempeño", &BehaviourTurnos::Desempeño);
}
