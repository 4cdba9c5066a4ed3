#pragma once
// A flag on the car quiz's track: the car ("Car_Racing") running into it judges it once a turn: the
// counters rise, the right or wrong cue sounds, the flag takes its judged look and its word on the
// panel its judged picture. Its name carries its word index after the first underscore ("Flag_2").
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsHandler.h"
#include "engine/render/Render.h"
#include "shell/ControlAudio.h"

class M9U4ControlActivity;
class M9U4ControlUI;

class Flags : public aula::Behaviour, public aula::PhysicsHandler {
public:
    bool _FlagEnable = false;
    bool _FlagAnswer = false;
    aula::Ref<ControlAudio> _controAudio;
    bool _FlagState = false;
    aula::Ref<aula::SkinnedMeshRenderer> _Mesh;
    aula::AssetRef<aula::Material> _materialTrue;
    aula::AssetRef<aula::Material> _materialFalse;
    aula::Ref<M9U4ControlUI> _m9U4ControlUi;
    aula::Ref<M9U4ControlActivity> _m9U4ControlActivity;

    void Start() override;
    void OnCollisionEnter(aula::Collision& collision) override;

    // The second piece of s split at '_', as a whole number; -1 (and a log line) when there is none.
    int GetIndexFlag(const std::string& s);
};
