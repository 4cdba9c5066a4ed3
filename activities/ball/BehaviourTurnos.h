#pragma once
// The turns of the ball-and-turns table game. Four turns, each laid out from the turn table: three
// word pictures in the word slots and three of the nine coloured balls on the table (every ball
// back on its spot, the others hidden). Turn 5 is the end: the log line, the feedback object and
// the score line at once, the performance object four seconds later.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Render.h"
#include "engine/ui/Image.h"

class BehaviourTurnos : public aula::Behaviour {
public:
    std::vector<aula::Ref<aula::Object>> ballsColors;
    std::vector<aula::Vector3> posColors;
    std::vector<aula::AssetRef<aula::Sprite>> _spritesPalabras;
    std::vector<aula::Ref<aula::Image>> _palabrasUI;
    std::vector<std::string> _correctas;
    aula::Ref<aula::Object> _desempeño;
    aula::Ref<aula::Object> _realimentacion;

    void Awake() override;

    // Turn n from 1 to 4 is laid out; 5 ends the game with i misses and a hits; others do nothing.
    void ConfigureGame(int n, int i, int a);
    void InstanciarBalls(int a, int b, int c);
    void SetBall();
    aula::Sequence Desempeño();

    // The score line: hits, "/", balls judged, fourteen spaces, the percentage and "%".
    // Before any ball was judged (0 of 0) the percentage reads 0.
    static std::string LineaDesempeño(int aciertos, int intentos);

private:
    static constexpr int kTurnos = 4;
    static constexpr int kEspaciosDesempeño = 14;
    void MostrarPalabra(int slot, int palabra);
    void Escribir(const std::string& what);
};
