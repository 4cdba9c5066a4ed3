/*
 * Scales each frame's turn by deltaTime, so the spin rate does not depend on the frame rate.
 */
#include "scene_fx/Rotate1.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Rotate1::Update() { transform().Rotate(Vector3::Up(), 8 * engine().time().deltaTime, Space::World); }

AULA_TYPE(Rotate1) { type.Field("angle1", &Rotate1::angle1); }
