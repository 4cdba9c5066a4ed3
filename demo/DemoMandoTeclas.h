#pragma once
// Keys for an on-screen joystick in the window: while the axes "Horizontal" and "Vertical"
// (arrows, WASD) are off rest, or the frame they come back to it, the joystick on the same object
// takes their values. Otherwise the joystick keeps what it was given (by a timeline's `stick`).
#include "engine/core/Component.h"

class DemoMandoTeclas : public aula::Behaviour {
public:
    void Update() override;

private:
    bool moved_ = false;  // the axes were off rest in the last frame
};
