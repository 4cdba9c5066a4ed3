#pragma once
// The skater's movement: every frame while `isActivated`, the device axes and the on-screen
// axes "Horizontal" and "Vertical" turn it about its own vertical axis and push it along its own
// forward axis (counted per frame, not per second; there is no backward movement). The animation
// parameter "moving" follows the on-screen forward axis: set while it is pushed, cleared while it
// rests at 0, left as it is while it is pulled back. The keyboard moves the skater but leaves
// "moving" as the on-screen stick says.
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

class prueba : public aula::Behaviour {
public:
    aula::Ref<aula::Animator> _animator;
    aula::Ref<aula::Object> patineta;
    float posicionInicial = 0;
    float posicionFInal = 0;
    float moveHorizontal = 0;
    float moveVertical = 0;
    float moveHorizontal1 = 0;
    float moveVertical1 = 0;
    float _speedRotation = 0;
    float _speedTranslation = 0;
    float smooth = 0;
    bool isActivated = false;

    void Start() override;
    void Update() override;

private:
    aula::Ref<aula::Rigidbody> _rigidbody;
};
