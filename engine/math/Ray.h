#pragma once
// A ray: an origin and a unit direction (cameras make them, physics casts them).
#include "engine/math/Vector.h"

namespace aula {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Ray() = default;
    // The direction is normalised; a zero direction stays zero (such a ray hits nothing).
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace aula
