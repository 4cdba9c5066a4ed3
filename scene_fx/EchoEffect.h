#pragma once
// A trail of short-lived copies: every startTimeBtwSpawns seconds (counted down frame by frame)
// a copy of `echo` appears at the object's local position, taken as a world position, facing
// the object's forward direction, and is destroyed 2.5 s later. Nothing is made, and the count
// stands, while the object's rigid body is kinematic or the object is below a height of -1.
#include "engine/core/Log.h"
#include "engine/core/Object.h"

class EchoEffect : public aula::Behaviour {
public:
    float timeBtwSpawns = 0;  // seconds until the next copy
    float startTimeBtwSpawns = 0;
    aula::Ref<aula::Object> echo;  // the template

    void Update() override;

private:
    static constexpr float kCopyLifetime = 2.5f;
    aula::OnceWarning noEcho_;
};
