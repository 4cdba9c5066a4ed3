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
    std::vector<int> _resueltos;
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

private:
    // The three reactions to a trigger zone.
    void OpenRiddle(int k);
    void StartWaterCarry();
    void StartPassage(int k);
    void SetKinematic(bool value);
};
