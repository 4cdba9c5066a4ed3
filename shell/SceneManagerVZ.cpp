#include "shell/SceneManagerVZ.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"
#include "engine/storage/Settings.h"

using namespace aula;

void SceneManagerVZ::LoadScene() {
    engine().settings().SetInt("Recurso", n);
    engine().scenes().LoadScene(1);
}

AULA_TYPE(SceneManagerVZ) { type.Field("n", &SceneManagerVZ::n).Op("LoadScene", &SceneManagerVZ::LoadScene); }
