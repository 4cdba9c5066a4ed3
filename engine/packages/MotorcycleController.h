#pragma once
// Stand-in for a motorcycle-physics package's controller. While `active` is on, each fixed step
// it reads two named input axes and rides its object across the ground plane: the throttle axis
// speeds it up along its forward axis (up to `maxSpeed`), a negative one brakes it to a stop
// (there is no reverse), and the steering axis turns it about the vertical while it rolls. A
// dynamic rigid body on the object gets the velocity (its fall kept) and the turn; a kinematic
// one is left alone; without a body the transform moves. Switched off, the input no longer
// drives it and the body goes on as physics takes it (another component may stop it).
//
// With `onScreen` set, the scene's on-screen axes of the same names (`OnScreenAxes`) add to the
// device axes (the sum kept within [-1, 1]), so an on-screen stick rides it as the keys do.
//
// `speed()` is the ground speed in km/h; `gear()` goes from 1 up to `gears`, one gear every
// `gearSpan` km/h.
#include <string>

#include "engine/core/Component.h"

namespace aula {

class Rigidbody;

class MotorcycleController : public Behaviour {
public:
    bool active = true;
    std::string throttleAxis = "Vertical";
    std::string steerAxis = "Horizontal";
    bool onScreen = false;  // the on-screen axes drive it too
    float acceleration = 6;  // m/s² at full throttle
    float braking = 12;      // m/s² at full negative throttle
    float maxSpeed = 25;     // m/s
    float turnSpeed = 60;    // degrees a second at full steering
    float gearSpan = 20;     // km/h a gear
    int gears = 5;

    float speed() const;
    int gear() const;
    // The body on its object, or null.
    Rigidbody* rigidbody() const;

    void FixedUpdate() override;

private:
    float groundSpeed() const;
    float Axis(const std::string& name) const;  // m/s along the ground plane
    float rolling_ = 0;         // m/s along its forward axis, as the rider drove it last step
};

}  // namespace aula
