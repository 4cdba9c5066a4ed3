/*
 * Turns objects from joystick or mouse input by reading the current Euler angles, adding to them
 * and writing them back, so turns add up over calls. Update drives only the joystick look; the
 * other two methods are registered as operations to be called by name. Each one first asks Missing
 * whether its reference is set.
 */
#include "scene_fx/Fps_camera.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Fps_camera::Update() { RotateCameraMobile(); }

void Fps_camera::RotateCameraMobile() {
    if (Missing(joystick.Get() != nullptr, joystickTold_, "joystick")) return;
    joystickY = joystick->Vertical();
    joystickX = joystick->Horizontal();
    Vector3 e = transform().eulerAngles();
    // At the default speedRotate of 0.8, a half deflection adds 0.4 degrees in this call; z is
    // written back as read.
    transform().SetEulerAngles({e.x + joystickY * speedRotate, e.y + joystickX * speedRotate, e.z});
}

void Fps_camera::RotateCamera() {
    if (Missing(Player.Get() != nullptr, playerTold_, "Player")) return;
    const Input& input = engine().input();
    mouseY = input.GetAxis("Mouse X");
    mouseX = input.GetAxis("Mouse Y");
    Transform& player = Player->transform;
    Vector3 e = player.eulerAngles();
    // The vertical axis drives pitch and the horizontal one yaw. At the default mouseSensivity of
    // 0 the angles do not change.
    player.SetEulerAngles(
        {e.x + input.GetAxis("Mouse Y") * mouseSensivity, e.y + input.GetAxis("Mouse X") * mouseSensivity, e.z});
}

void Fps_camera::JoystickQS() {
    if (Missing(joystick.Get() != nullptr, joystickTold_, "joystick")) return;
    Vector3 v = Vector3::Right() * joystick->Horizontal() + Vector3::Forward() * joystick->Vertical();
    // A zero vector has no direction to look along, so a joystick at rest keeps the last facing.
    if (v == Vector3::Zero()) return;
    transform().SetRotation(Quaternion::LookRotation(v, Vector3::Up()));
}

// A rig set up without its joystick (or player) would otherwise write an error every frame.
bool Fps_camera::Missing(bool present, bool& told, const char* what) {
    if (present) return false;
    // The flag belongs to the caller, so joystick and player are each reported once; both joystick
    // methods share one flag.
    if (!told)
        engine().log().Warning("Fps_camera on '" + gameObject().Path() + "': no " + what + " is set; it does not turn");
    told = true;
    return true;
}

AULA_TYPE(Fps_camera) {
    type.Field("Player", &Fps_camera::Player)
        .Field("Camera", &Fps_camera::Camera)
        .Field("mouseSensivity", &Fps_camera::mouseSensivity)
        .Field("moveSpeed", &Fps_camera::moveSpeed)
        .Field("joystick", &Fps_camera::joystick)
        .Field("mouseY", &Fps_camera::mouseY)
        .Field("mouseX", &Fps_camera::mouseX)
        .Field("joystickY", &Fps_camera::joystickY)
        .Field("joystickX", &Fps_camera::joystickX)
        .Field("speedRotate", &Fps_camera::speedRotate)
        .Field("cam", &Fps_camera::cam)
        .Op("RotateCameraMobile", &Fps_camera::RotateCameraMobile)
        .Op("RotateCamera", &Fps_camera::RotateCamera)
        .Op("JoystickQS", &Fps_camera::JoystickQS);
}
