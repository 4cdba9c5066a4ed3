#pragma once
// The ball of the target-shooting reader. Six attempts: the launch button (or Space) kicks the
// ball off the launcher; 0.2 s later a thrust puts it on the exact ballistic arc to the aim point
// in `_time` seconds. Its first collision judges the shot against the target aimed at in this
// attempt (`Platform`): a right one counts in "aciertos" (also stored), the lights show the
// verdict, every target locks 0.1 s later, and 2 s after that the next attempt's words appear
// and the ball is back on the launcher. The frame after the sixth launch the navigator steps on.
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/StaticEvents.h"
#include "engine/physics/PhysicsHandler.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "engine/ui/Text.h"
#include "shell/ControlNavegacion.h"

namespace Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts {
class Raycast;
}

namespace Recursos::NUVA_UNIDAD_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts {

class ParabolicShoot : public aula::Behaviour, public aula::PhysicsHandler {
public:
    using OnHitActionHandler = std::function<void()>;
    // Raised when a struck target stands exactly at the aim point; nothing in the app subscribes.
    static constexpr aula::StaticEvent<ParabolicShoot> OnHit{"OnHit"};

    // The launch velocity that reaches d (from the ball) after t seconds under gravity g (>= 0).
    static aula::Vector3 RequiredVelocity(aula::Vector3 d, float t, float g);

    aula::Vector3 _target;
    aula::Ref<aula::Object> Sphere;
    aula::Ref<aula::Object> Catapult;  // not read
    aula::Ref<aula::Object> Platform;
    aula::Ref<ControlNavegacion> _controlNavegacion;
    aula::AssetRef<aula::Material> _red;  // not read
    aula::Ref<Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts::Raycast> _Camera;
    float _time = 3;
    bool _repeat = false;
    aula::Vector3 _startVelocity;
    aula::Vector3 _speed;
    float _elapsed = 0;
    aula::Ref<aula::Rigidbody> _rigidBody;
    aula::Vector3 _startPosition;
    aula::Ref<aula::Object> _parent;   // its transform: the launcher
    aula::Ref<aula::Object> _parent2;  // not read
    float _timeStartThrust = 0;
    bool _shootCompleted = false;
    aula::AssetRef<aula::Material> _Light1;
    aula::AssetRef<aula::Material> _Light2;
    bool _Lanzar = true;
    bool _resetButton = false;
    bool _ballActive = false;
    int aciertos = 0;
    int intentos = 0;
    aula::Ref<aula::Text> _textAciertos;
    aula::Ref<aula::Text> _textIntentos;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(aula::Collision& collision) override;

    void ButtonLanzar();
    void GotoNext();
    void Reset();
    void ApplyThrust();
    void EnablePlatform();
    void ResetPalabras();
    void AnswerTrue();
    void ApplyStartVelocity();

private:
    void ShowTrail(bool shown);
    bool flightJudged_ = false;  // this flight's first collision has been judged
    bool stepTaken_ = false;     // the navigator has stepped on after the sixth launch
};

}  // namespace Recursos::NUVA_UNIDAD_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts
