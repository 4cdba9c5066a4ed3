/*
 * Derives the angle from the game time rather than adding steps, so a swing switched on late
 * begins wherever the clock puts it. Start clears the angles, Update writes them to the target and
 * then tests for the end.
 */
#include "scene_fx/RotateBetweenAngles.h"

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void RotateBetweenAngles::Start() { angles = Vector3(0, 0, 0); }

void RotateBetweenAngles::Update() {
    if (rotateThisObject) {
        if (rotatingSpeed.y != 0) angles.y = PingPong(static_cast<float>(engine().time().time), endAngles.y);
        if (objectToRotate) objectToRotate->transform.SetEulerAngles(angles);
        else noObject_.Write(engine().log(), "RotateBetweenAngles on '" + gameObject().Path() +
                                                 "': no objectToRotate is set; nothing swings");
    }
    // A frame can step over the peak without stopping: with an end of 90.1 and 0.25 s frames, the
    // angles go from 90 to 89.95.
    if (angles == endAngles) {
        rotateThisObject = false;
        rotatingSpeed.y = 0;
    }
}

AULA_TYPE(RotateBetweenAngles) {
    type.Field("objectToRotate", &RotateBetweenAngles::objectToRotate)
        .Field("rotateThisObject", &RotateBetweenAngles::rotateThisObject)
        .Field("rotatingSpeed", &RotateBetweenAngles::rotatingSpeed)
        .Field("beginAngles", &RotateBetweenAngles::beginAngles)
        .Field("endAngles", &RotateBetweenAngles::endAngles)
        .Field("angles", &RotateBetweenAngles::angles)
        .Field("signo", &RotateBetweenAngles::signo);
}
