#pragma once
// The "settings" of a scene file: gravity for the physics worlds and an optional time scale that
// the engine applies when the scene becomes current.
#include <optional>

#include "engine/math/Vector.h"

namespace aula {

struct SceneSettings {
    Vector3 gravity{0, -9.81f, 0};
    Vector2 gravity2d{0, -9.81f};
    std::optional<float> timeScale;  // unset: the engine's time scale is left as it is
};

}  // namespace aula
