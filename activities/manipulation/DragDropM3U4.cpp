/*
 * Carries a piece by an offset taken at the press and settles it at the release. The press stores
 * pointer minus piece, and the drag subtracts that from the new pointer position.
 */
#include "activities/manipulation/DragDropM3U4.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/input/Input.h"

using namespace aula;

void DragDropM3U4::Start() {
    Vector3 p = transform().position();
    initialPosition = {p.x, p.y};
}

void DragDropM3U4::OnMouseDown() {
    Vector2 pointer;
    if (locked || !PointerInViewport(pointer)) return;
    Vector3 p = transform().position();
    // The offset mixes viewport and world units: pointer at 0.5 and piece at 0 give 0.5, so a
    // pointer at 0.75 puts the piece at 0.25.
    deltaX = pointer.x - p.x;
    deltaY = pointer.y - p.y;
}

void DragDropM3U4::OnMouseDrag() {
    if (locked || !PointerInViewport(mousePosition)) return;
    transform().SetPosition({mousePosition.x - deltaX, mousePosition.y - deltaY, 0});
}

void DragDropM3U4::OnMouseUp() {
    if (!bearPlace) {
        noPlace_.Write(engine().log(), "DragDropM3U4 on '" + gameObject().Path() + "': no bearPlace to snap onto");
        transform().SetPosition({initialPosition.x, initialPosition.y, 0});
        return;
    }
    Vector3 p = transform().position(), place = bearPlace->transform.position();
    // The lock is not checked on release; a locked piece already lies on its place, so it passes
    // again and stays.
    if (std::fabs(p.x - place.x) <= kSnap && std::fabs(p.y - place.y) <= kSnap) {
        transform().SetPosition({place.x, place.y, 0});
        locked = true;
    } else {
        transform().SetPosition({initialPosition.x, initialPosition.y, 0});
    }
}

bool DragDropM3U4::PointerInViewport(Vector2& out) {
    Camera* camera = Camera::main(scene());
    // On false the press and drag handlers return early, leaving piece and offsets unchanged.
    if (!camera) {
        noCamera_.Write(engine().log(), "DragDropM3U4 on '" + gameObject().Path() + "': no main camera to drag by");
        return false;
    }
    Vector2 screen = engine().input().mousePosition();
    Vector3 v = camera->ScreenToViewportPoint({screen.x, screen.y, 0});
    out = {v.x, v.y};
    return true;
}

AULA_TYPE(DragDropM3U4) {
    type.Field("bearPlace", &DragDropM3U4::bearPlace)
        .Field("initialPosition", &DragDropM3U4::initialPosition)
        .Field("mousePosition", &DragDropM3U4::mousePosition)
        .Field("deltaX", &DragDropM3U4::deltaX)
        .Field("deltaY", &DragDropM3U4::deltaY)
        .Field("locked", &DragDropM3U4::locked);
}
