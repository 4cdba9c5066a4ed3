/*
 * Turns the object by the joystick's deflection and then casts a ray along the direction it has
 * just reached, so ray and beam follow this frame's aim. With no hit, the Laser on the same object
 * redraws the beam; without a Laser nothing is drawn. The ray is cast even when no joystick is
 * set.
 */
#include "activities/shooting/Move1.h"

#include "activities/shooting/Laser.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Codec.h"

using namespace aula;
using Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts::Laser;

void Move1::Update() {
    // Without its joystick the aim stays still; said once, not an error every frame.
    if (!joystick) {
        if (!told_) engine().log().Warning("Move1 on '" + gameObject().Path() + "': no joystick is set; it does not turn");
        told_ = true;
    } else {
        joystickY = joystick->Vertical();
        joystickX = joystick->Horizontal();
        Vector3 e = transform().eulerAngles();
        // The step is per call, not per second: at speedRotate 0.8 a vertical deflection of 1
        // lowers x by 0.8 degrees.
        transform().SetEulerAngles({e.x - joystickY * speedRotate, e.y + joystickX * speedRotate, e.z});
    }
    // Any hit ends the update here, so the beam keeps the end point it had.
    if (PhysicsWorld::Of(*this).Raycast(Ray(transform().position(), transform().forward()))) return;
    if (Laser* laser = GetComponent<Laser>()) laser->LaserAction(transform().forward() * 1000);
}

AULA_TYPE(Move1) {
    type.Field("Ball", &Move1::Ball)
        .Field("joystick", &Move1::joystick)
        .Field("joystickY", &Move1::joystickY)
        .Field("joystickX", &Move1::joystickX)
        .Field("speedRotate", &Move1::speedRotate)
        .Field("cam", &Move1::cam)
        .Field("Targets", &Move1::Targets)
        .Field("Platform", &Move1::Platform)
        .Field("distancia", &Move1::distancia)
        .Field("Blue", &Move1::Blue)
        .Field("Ring", &Move1::Ring)
        .Field("_light1", &Move1::_light1)
        .Field("_light2", &Move1::_light2)
        .Field("TrueLight", &Move1::TrueLight)
        .Field("FalseLight", &Move1::FalseLight)
        .Field("Withe", &Move1::Withe);
}
