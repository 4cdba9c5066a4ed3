#pragma once
// The learner's character in the riddle world. Reaching a riddle character opens its riddle
// panel; water carries the character to a set point; passages into and out of the ocean and the
// dungeon play a transition animation and then settle the view. It also holds the riddle data
// that ControlAcertijos judges: panels, per-riddle state, sprite lists, counters, result panels.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsHandler.h"
#include "engine/render/Render.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"

class ControlAcertijos;

class BehaviourAcertijos : public aula::Behaviour, public aula::PhysicsHandler {
public:
    aula::Ref<ControlAcertijos> _controlAcertijos;
    aula::Ref<ControlAudio> _controlAudio;
    std::vector<aula::Ref<aula::Object>> _personajes;
    std::vector<aula::Ref<aula::Object>> _acertijos;
    std::vector<aula::AssetRef<aula::Sprite>> _caracteres;
    std::vector<aula::Ref<aula::Text>> _texts;
    std::vector<int> _resueltos;  // per riddle: kSinJuzgar, kJuzgadoMal or kResuelto
    std::vector<aula::AssetRef<aula::Sprite>> _listBien;
    std::vector<aula::AssetRef<aula::Sprite>> _listMal;
    std::vector<aula::AssetRef<aula::AnimatorController>> _controllers;
    std::vector<aula::AssetRef<aula::AnimationClip>> _animations;
    aula::Vector3 _cameraPosition;
    aula::Quaternion _cameraRotation;
    aula::Ref<aula::Animator> _animator;
    aula::Vector3 _playerPos;
    int index = 0;
    int _preguntas = 0;
    aula::Ref<aula::Object> _close;
    aula::Ref<aula::Object> _target;
    float speed = 60;
    bool stateWater = false;
    aula::Ref<aula::Object> _animationWater;
    aula::Ref<aula::Object> _FinalBien;
    aula::Ref<aula::Object> _FinalMal;
    aula::Ref<aula::Object> _Desempeño;
    aula::Ref<aula::Text> _textDesempeño;
    int contadorBien = 0;
    int contadorMal = 0;
    aula::Ref<aula::Object> temporal;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(aula::Collider& other) override;

    void GetDefault(aula::Object* acertijo);
    void SetTemporales();
    aula::Sequence AnimationWater();
    aula::Sequence SetTransition(int delay, int anim);

    // The riddles of the world: after the eighth is judged the final result is shown.
    static constexpr int kAcertijos = 8;
    // The states of a riddle in _resueltos.
    static constexpr int kSinJuzgar = 0;
    static constexpr int kJuzgadoMal = 1;
    static constexpr int kResuelto = 2;

    // Whether the open riddle (`index`) has a panel and a state to record its result in.
    [[nodiscard]] bool HayAcertijoAbierto() const;
    // Records the open riddle's result: counts it as solved or wrong, marks its state, shows its
    // close button and hides its panel.
    void RegistrarResultado(bool resuelto);
    // Shows the open riddle's solved text; false when it has none.
    [[nodiscard]] bool MostrarResuelto();
    // The final panel: _FinalBien when every riddle was solved, _FinalMal otherwise.
    void MostrarFinal();
    // The performance panel, with the solved riddles over the `intentos` judged.
    void MostrarDesempeño(int intentos);

private:
    static constexpr int kEspaciosDesempeño = 11;  // between the counts and the percentage
    // The three reactions to a trigger zone.
    void OpenRiddle(int k);
    void StartWaterCarry();
    void StartPassage(int k);
    void SetKinematic(bool value);
};
