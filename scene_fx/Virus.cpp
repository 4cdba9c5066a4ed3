/*
 * Applies two equal turns each frame, scaled by deltaTime; the second uses the axes left by the
 * first.
 */
#include "scene_fx/Virus.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Virus::Update() {
    float degrees = 50 * engine().time().deltaTime;
    transform().Rotate(Vector3::Up(), degrees);
    transform().Rotate(Vector3::Right(), degrees);
}

AULA_TYPE(Virus) {}
