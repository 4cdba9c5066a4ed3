/*
 * Turns a press of the main button into the name of the object under the pointer. Update filters
 * out frames without a new press and presses the UI takes, then stores and logs what Buscar
 * returns. Buscar asks the 3D world first and the 2D world just when that finds nothing.
 */
#include "demo/DemoSelector.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/EventSystem.h"

using namespace aula;

void DemoSelector::Update() {
    Input& input = engine().input();
    if (!input.GetMouseButtonDown(0)) return;
    Vector2 pantalla = input.mousePosition();
    EventSystem* eventos = scene().FindSystem<EventSystem>();
    // Returns before `elegido` is touched, so a press on the UI keeps the previous pick.
    if (eventos && eventos->IsPointerOverUIElement(pantalla)) return;

    elegido = Buscar(pantalla);
    engine().log().Info(elegido.empty() ? "Nada elegido" : "Elegido: " + elegido);
}

std::string DemoSelector::Buscar(Vector2 pantalla) {
    Camera* camara = Camera::main(scene());
    if (!camara) {
        if (!avisado_) engine().log().Warning("DemoSelector en '" + gameObject().Path() + "': no hay cámara principal");
        // The warning comes once, but each press without a camera still clears `elegido` and logs
        // "Nada elegido".
        avisado_ = true;
        return {};
    }
    Ray rayo = camara->ScreenPointToRay(pantalla);
    RaycastHit hit;
    auto* mundo = scene().FindSystem<PhysicsWorld>();
    // A 3D hit wins even if a 2D collider lies nearer along the ray.
    if (mundo && mundo->Raycast(rayo, hit, camara->farClipPlane)) return hit.gameObject->name;
    if (auto* mundo2d = scene().FindSystem<Physics2DWorld>()) {
        float distancia = 0;
        // This query takes no maximum length, so the far plane limit given to the 3D ray is
        // applied to its result here.
        if (Collider2D* c = mundo2d->GetRayIntersection(rayo, distancia); c && distancia <= camara->farClipPlane)
            return c->gameObject().name;
    }
    return {};
}

AULA_TYPE(DemoSelector) { type.Field("elegido", &DemoSelector::elegido); }
