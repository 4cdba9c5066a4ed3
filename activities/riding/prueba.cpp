/*
 * Moves the skater from two input sources, the device axes and the on-screen ones, read afresh in
 * each active frame. The sources are applied one after the other, so their effects add up. Turning
 * comes before the forward step, which therefore follows the new heading.
 */
#include "activities/riding/prueba.h"

#include "engine/core/Engine.h"
#include "engine/packages/OnScreenAxes.h"
#include "engine/reflect/Codec.h"
#include "engine/input/Input.h"

using namespace aula;

void prueba::Start() {
    _animator = GetComponent<Animator>();
    _rigidbody = GetComponent<Rigidbody>();
}

void prueba::Update() {
    // While inactive, the axis fields and the "moving" parameter keep their last values.
    if (!isActivated) return;
    Input& input = engine().input();
    OnScreenAxes& onScreen = OnScreenAxes::In(scene());
    moveHorizontal = input.GetAxis("Horizontal");
    moveVertical = input.GetAxis("Vertical");
    moveHorizontal1 = onScreen.GetAxis("Horizontal");
    moveVertical1 = onScreen.GetAxis("Vertical");

    transform().Rotate({0, moveHorizontal * _speedRotation, 0});
    // With _speedRotation at 2 and both horizontal axes at 1, the two calls together turn it by 4
    // in this frame.
    transform().Rotate({0, moveHorizontal1 * _speedRotation, 0});

    if (moveVertical > 0) {
        transform().Translate(Vector3::Forward() * (moveVertical * _speedTranslation));
        _animator->SetBool("moving", true);
    }
    // This block runs last and so decides the animation: with the keyboard at 1 and the stick at
    // 0, the true set above turns false within the same frame.
    if (moveVertical1 > 0) {
        transform().Translate(Vector3::Forward() * (moveVertical1 * _speedTranslation));
        _animator->SetBool("moving", true);
    } else if (moveVertical1 == 0) {
        _animator->SetBool("moving", false);
    }
}

AULA_TYPE(prueba) {
    type.Field("_animator", &prueba::_animator)
        .Field("patineta", &prueba::patineta)
        .Field("posicionInicial", &prueba::posicionInicial)
        .Field("posicionFInal", &prueba::posicionFInal)
        .Field("moveHorizontal", &prueba::moveHorizontal)
        .Field("moveVertical", &prueba::moveVertical)
        .Field("moveHorizontal1", &prueba::moveHorizontal1)
        .Field("moveVertical1", &prueba::moveVertical1)
        .Field("_speedRotation", &prueba::_speedRotation)
        .Field("_speedTranslation", &prueba::_speedTranslation)
        .Field("smooth", &prueba::smooth)
        .Field("isActivated", &prueba::isActivated);
}
