/*
 * Lets the pointer drag a 2D piece and measures it against a slot. The mouse handlers move the
 * object, while Update measures on its own each frame, so the distance is right whatever moved the
 * piece. Both handlers rely on PuntoDelPuntero to turn the pointer into a point on the piece's
 * plane.
 */
#include "demo/DemoPieza.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/Numbers.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void DemoPieza::OnMouseDown() {
    Vector3 punto;
    // For a piece at x = -3 pressed at x = -2.7 the hold is -0.3; adding it back while dragging
    // prevents a jump to the pointer.
    agarre_ = PuntoDelPuntero(punto) ? transform().position() - punto : Vector3{};
}

void DemoPieza::OnMouseDrag() {
    Vector3 punto;
    if (PuntoDelPuntero(punto)) transform().SetPosition(punto + agarre_);
}

void DemoPieza::Update() { Medir(); }

void DemoPieza::Medir() {
    auto* propio = GetComponent<Collider2D>();
    if (!propio || !ranura) {
        if (!avisado_)
            engine().log().Warning("DemoPieza en '" + gameObject().Path() + "': " +
                                   (propio ? "no tiene ranura" : "no tiene colisionador 2D"));
        avisado_ = true;
        return;
    }
    ColliderDistance2D medida = scene().System<Physics2DWorld>().Distance(*propio, *ranura);
    if (!medida.isValid) return;  // one of them is out of the simulation: nothing to show
    distancia = medida.distance;
    // In hundredths; adding 0 turns a rounded -0 into 0.
    if (etiqueta) etiqueta->text = "Distancia: " + FormatFloat(RoundHalfEven(distancia * 100) / 100 + 0.0);

    // With `encaje` 1, a distance of -1.1 is deep enough and -0.5 is not. The log line comes on
    // the change from not deep to deep, so `encajada` must be updated after the check.
    bool profunda = distancia <= -encaje;
    if (profunda && !encajada) engine().log().Info("Encaja");
    encajada = profunda;
}

bool DemoPieza::PuntoDelPuntero(Vector3& punto) const {
    Camera* camara = Camera::main(scene());
    if (!camara) return false;
    Ray rayo = camara->ScreenPointToRay(engine().input().mousePosition());
    float z = transform().position().z;
    // Guards the division below, which would give a huge or infinite `t`.
    if (std::fabs(rayo.direction.z) < 1e-6f) return false;  // the ray runs along the plane
    float t = (z - rayo.origin.z) / rayo.direction.z;
    if (t < 0) return false;  // the plane is behind the camera
    punto = rayo.GetPoint(t);
    // Puts back the exact depth, so rounding in the ray cannot make the piece drift in z over a
    // long drag.
    punto.z = z;
    return true;
}

AULA_TYPE(DemoPieza) {
    type.Field("ranura", &DemoPieza::ranura)
        .Field("etiqueta", &DemoPieza::etiqueta)
        .Field("encaje", &DemoPieza::encaje)
        .Field("distancia", &DemoPieza::distancia)
        .Field("encajada", &DemoPieza::encajada);
}
