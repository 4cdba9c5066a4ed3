/*
 * Casts a ray from the object each frame to log a hit or a miss, and on a press casts it again to
 * paint the surface found.
 */
#include "activities/shooting/ClickScript.h"

#include "activities/shooting/MyShaderBehavior.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace {
// Several presses in one frame still give a single true, so they leave at most one splash.
bool PressedThisFrame(const Input& input) {
    if (input.GetMouseButtonDown(0)) return true;
    for (int i = 0; i < input.touchCount(); ++i)
        if (input.GetTouch(i).phase == TouchPhase::Began) return true;
    return false;
}
}  // namespace

void ClickScript::Update() {
    PhysicsWorld& physics = PhysicsWorld::Of(*this);
    const Ray ray(transform().position(), transform().forward());
    engine().log().Info(physics.Raycast(ray) ? "Did Hit" : "Did not Hit");
    if (!PressedThisFrame(engine().input())) return;
    RaycastHit hit;
    // This second cast fills `hit` with the object and the point, which the yes-or-no cast for the
    // log does not give.
    if (!physics.Raycast(ray, hit)) return;
    if (auto* surface = hit.gameObject->GetComponent<MyShaderBehavior>()) surface->PaintOn(hit.point, splashTexture);
}

AULA_TYPE(ClickScript) {
    type.Field("mainCamera", &ClickScript::mainCamera).Field("splashTexture", &ClickScript::splashTexture);
}
