#pragma once
// A swing: while running, the y angle of objectToRotate ping-pongs with the game time between 0
// and endAngles.y (one degree a second), the other angles held at 0. A y speed of 0 holds the
// angle where it is. The swing stops for good in the first frame whose angles equal endAngles.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

class RotateBetweenAngles : public aula::Behaviour {
public:
    aula::Ref<aula::Object> objectToRotate;  // its transform swings
    bool rotateThisObject = false;
    aula::Vector3 rotatingSpeed;  // only y is read: 0 holds the swing
    aula::Vector3 beginAngles;    // not read
    aula::Vector3 endAngles;      // y: the largest swing angle, degrees
    aula::Vector3 angles;         // the Euler angles given to objectToRotate
    std::string signo;            // not read

    void Start() override;
    void Update() override;

private:
    aula::OnceWarning noObject_;
};
