#pragma once
// The picture puzzle. Loose pieces lie in a tray laid out by a grid; every piece has its slot on
// the board (slot k belongs to piece k), an invisible trigger with the piece's part of the picture
// hidden in it. One finger drags one piece, in physics steps; a slot (CollisionBehaviour) accepts
// its own piece released deep enough inside it. With no loose piece left the performance line is
// written and the performance panel is shown two seconds later.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"

namespace aula {
struct Touch;
class Collider2D;
}  // namespace aula

class BehaviourRompecabezas : public aula::Behaviour {
public:
    aula::Ref<ControlAudio> _controlAudio;
    aula::Ref<aula::GridLayoutGroup> _GridLayoutGroup;
    std::vector<aula::Ref<aula::Object>> _fichas;
    bool moveFicha = false;  // while set, touches are ignored
    int n = 0;  // the dragged piece's index in _fichas; -1 once that piece has left the list
    bool stateFicha = false;  // the learner has let go of the piece
    std::vector<aula::Ref<aula::Object>> _colliders;
    std::vector<aula::Ref<aula::Rigidbody2D>> rb;
    bool moveAllowed = false;
    float deltaX = 0, deltaY = 0;
    aula::Ref<aula::Object> _Desempeño;
    aula::Ref<aula::Text> _TextDesempeño;
    int _fichasOK = 0;
    bool _stateEndGame = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void ColliderCorrecto(aula::Object* col);
    void SetFichas();
    void SetDesempeño();
    void QuitColliders();

    // The performance line over the sixteen pieces of the picture: placed, "/16", nine spaces,
    // the percentage and "%".
    static std::string LineaDesempeño(int fichasOK);

private:
    static constexpr int kTotalFichas = 16;  // the picture's pieces, whatever the scene holds
    static constexpr int kEspaciosDesempeño = 9;

    void Arrastrar(const aula::Touch& touch);
    std::optional<int> GetIndex(const aula::Collider2D& hit) const;
    void SetColliders(int a);
    void ResetColliders();
    void Aceptar(size_t k);
    void SeguirArrastre(int quitada);
    aula::Rigidbody2D* Cuerpo(int k) const;
    aula::Sequence MostrarDesempeño();
};
