/*
 * Turns the object by its look pad first, then makes a world-space direction from two named axes
 * and gives it to the transform or to a dynamic body. The turn does not steer the movement,
 * because the direction is never rotated into the object's own space.
 */
#include "engine/packages/MovementController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Codec.h"

namespace aula {

void MovementController::FixedUpdate() {
    Input& input = engine().input();
    if (TouchPad* pad = lookPad.Get(); pad && pad->Horizontal() != 0)
        transform().Rotate(Vector3::Up(), pad->Horizontal() * lookSpeed * engine().time().deltaTime, Space::World);

    Vector3 direction{input.GetAxis(horizontalAxis), 0, input.GetAxis(verticalAxis)};
    // Both axes at full deflection move no faster than one.
    if (direction.Magnitude() > 1) direction = direction.Normalized();

    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) {
        // A translation is a distance, so it needs the step time; the velocity given to a body
        // below is per second and does not.
        transform().Translate(direction * (speed * engine().time().deltaTime), Space::World);
        return;
    }
    if (body->isKinematic) return;
    Vector3 velocity = direction * speed;
    // The direction has no vertical part, so without this line each step would cancel the fall.
    velocity.y = body->velocity().y;
    body->SetVelocity(velocity);
}

AULA_TYPE(MovementController) {
    type.Field("horizontalAxis", &MovementController::horizontalAxis)
        .Field("verticalAxis", &MovementController::verticalAxis)
        .Field("speed", &MovementController::speed)
        .Field("lookPad", &MovementController::lookPad)
        .Field("lookSpeed", &MovementController::lookSpeed)
        .Op("SetLookPad", &MovementController::SetLookPad);
}

}  // namespace aula
