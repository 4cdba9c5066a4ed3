/*
 * Turns what the camera looks at into the ball's aim point, the targets' tints and the end of the
 * beam. Update takes one of three ways: a struck target becomes the aim, any other struck object
 * leaves the aim point as it was, and a miss aims along the crosshair ray. Platform keeps the last
 * struck target between frames. Ball has to be set, since Update writes to it.
 */
#include "activities/shooting/Raycast.h"

#include "activities/shooting/Laser.h"
#include "activities/shooting/ParabolicShoot.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts {

namespace {
bool Tagged(const Ref<Object>& o, std::string_view tag) { return o && o->CompareTag(tag); }
}  // namespace

// Overwrites whatever value the field held before, so a miss reaches 30 units from the start on.
void Raycast::Start() { distancia = 30; }

void Raycast::Update() {
    RaycastHit hit;
    if (PhysicsWorld::Of(*this).Raycast(Ray(transform().position(), transform().forward()), hit)) {
        Aim(hit.point);
        Object& struck = *hit.gameObject;
        if (Tagged(Platform, "target")) Tint(struck, kAimed);
        if (struck.CompareTag("target")) {
            // Platform still holds the value of an earlier frame here, so with none stored yet the
            // first frame only stores the target and the next one tints it.
            if (Tagged(Platform, "target")) {
                Tint(struck, kAimed);
                engine().log().Info("SI");
            }
            Platform = &struck;
            // The ball gets its target only in the frame of a launch request, so moving the aim
            // later does not change which target the shot is judged by; the aim point below keeps
            // following.
            if (engine().input().GetKeyDown("Space") || Ball->_ballActive) Ball->Platform = Platform;
            Ball->_target = hit.point;
            return;
        }
        // Neither Platform nor the ball's _target changes on this path, so a launch would still
        // fly to the last aim point.
        for (auto& target : Targets)
            if (target) Tint(*target, kIdle);
        engine().log().Info("NO");
        return;
    }
    Camera* camera = GetComponent<Camera>();
    if (!camera || !_mira) {
        // Without its camera or crosshair there is no ray to aim along; said once, not each frame.
        if (!told_)
            engine().log().Warning("Raycast on '" + gameObject().Path() + "': " +
                                   (camera ? "no _mira is set" : "no Camera on its object") +
                                   "; a miss does not move the aim point");
        told_ = true;
        return;
    }
    const Vector3 mira = _mira->transform.position();
    // The crosshair's x and y are used as screen pixels.
    const Ray ray = camera->ScreenPointToRay({mira.x, mira.y});
    const Vector3 point = ray.origin + ray.direction * distancia;
    Aim(point);
    Ball->_target = point;
    for (auto& target : Targets)
        if (Tagged(target, "target") || Tagged(target, "Select")) Tint(*target, kIdle);
    engine().log().Info("NO");
}

void Raycast::Aim(Vector3 point) {
    if (Laser* laser = GetComponent<Laser>()) laser->LaserAction(point);
}

// Whatever the ray can strike is expected to have a mesh renderer; one without is left untinted.
void Raycast::Tint(Object& o, Color c) {
    MeshRenderer* renderer = o.GetComponent<MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial()) return;
    renderer->material().color = c;
}

}  // namespace Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts

using Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts::Raycast;

AULA_TYPE_NAMED("Recursos.NUVA.MODULO_3.AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR.Scripts.Raycast", Raycast) {
    type.ExecutionOrder(-10)
        .Field("Ball", &Raycast::Ball)
        .Field("_Movecamera", &Raycast::_Movecamera)
        .Field("Targets", &Raycast::Targets)
        .Field("Platform", &Raycast::Platform)
        .Field("distancia", &Raycast::distancia)
        .Field("Blue", &Raycast::Blue)
        .Field("Ring", &Raycast::Ring)
        .Field("_light1", &Raycast::_light1)
        .Field("_light2", &Raycast::_light2)
        .Field("TrueLight", &Raycast::TrueLight)
        .Field("FalseLight", &Raycast::FalseLight)
        .Field("Withe", &Raycast::Withe)
        .Field("_mira", &Raycast::_mira)
        .Field("miraVector", &Raycast::miraVector);
}
