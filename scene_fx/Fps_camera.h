#pragma once
// A first-person look rig. Every frame the on-screen joystick turns its own object: pitch by the
// vertical deflection, yaw by the horizontal one, speedRotate degrees a frame at full deflection
// (per frame, not per second; the pitch is not limited). RotateCamera turns Player by the mouse
// axes; JoystickQS faces the joystick's direction in world axes. Both may be bound in a scene.
#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/packages/PadDeflection.h"

class Fps_camera : public aula::Behaviour {
public:
    aula::Ref<aula::Object> Player;  // its transform is turned by the mouse
    aula::Ref<aula::Object> Camera;  // read by the mouse look without effect
    float mouseSensivity = 0;
    float moveSpeed = 0.8f;  // not read
    aula::Ref<aula::Joystick> joystick;
    float mouseY = 0;  // the axis "Mouse X" (the two names are crossed)
    float mouseX = 0;  // the axis "Mouse Y"
    float joystickY = 0;
    float joystickX = 0;
    float speedRotate = 0.8f;
    aula::Ref<aula::Camera> cam;  // not read

    void Update() override;
    void RotateCameraMobile();
    void RotateCamera();
    void JoystickQS();

private:
    // Once per missing reference: a rig without its joystick or player does nothing.
    bool Missing(bool present, bool& told, const char* what);
    bool joystickTold_ = false, playerTold_ = false;
};
