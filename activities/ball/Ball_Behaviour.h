#pragma once
// The white ball of the ball-and-turns game: a finger dragged across the table aims it (the aiming
// line runs from the ball to the point under the finger, at the aim height, within the table), the
// launch button shoots it with a force of 300 times the line's length, and after it reached the
// goal it is put back on its spot two seconds later.
#include "engine/core/Object.h"
#include "engine/math/Ray.h"
#include "engine/render/Render.h"
#include "engine/ui/Button.h"

class Ball_Behaviour : public aula::Behaviour {
public:
    aula::Ref<aula::Object> ball;
    aula::Ref<aula::Object> line;
    aula::Vector3 ballPosition;
    aula::Vector3 mousePosition;
    aula::Vector3 direction;
    float force = 0;
    aula::Vector3 posWhite;
    aula::Quaternion rotWhite;
    bool stateTouch = false;
    aula::Vector3 stateDirection;
    aula::Ref<aula::Button> _buttonLanzar;
    aula::Ref<aula::LineRenderer> _lineRenderer;

    void Start() override;
    void Update() override;

    void Lanzar(bool b);
    void ResetBall();
    bool IsPointerOverUIObject();
    aula::Sequence GetPositionBall();
    aula::Sequence DelayReset();

    static constexpr float kAltura = 3.4f;       // the height of the aiming line
    static constexpr float kBorde = 5;           // the table spans -5..5 in x and z
    static constexpr float kFuerzaPorLargo = 300;

private:
    void Apuntar(const aula::Ray& ray);
    bool sinCamara_ = false;  // the missing main camera was reported
};
