#include "activities/shooting/Laser.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts {

void Laser::Start() {
    LaserLine = GetComponent<LineRenderer>();
    if (!LaserLine) return;
    LaserLine->startWidth = 0.05f;
    LaserLine->endWidth = 0.05f;
}

// The start point mixes the marker's local x and z with its world height, as the beam was drawn.
void Laser::LaserAction(Vector3 pointRaycast) {
    // Called every frame: a beam without its line or start marker says so once, not each frame.
    if (!LaserLine || !StartPoint) {
        if (!told_)
            engine().log().Warning("Laser on '" + gameObject().Path() + "': " +
                                   (LaserLine ? "no StartPoint is set" : "no LineRenderer on its object") +
                                   "; the beam is not drawn");
        told_ = true;
        return;
    }
    const Transform& start = StartPoint->transform;
    LaserLine->SetPosition(0, {start.localPosition().x, start.position().y, start.localPosition().z - 0.0001f});
    LaserLine->SetPosition(1, pointRaycast);
}

}  // namespace Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts

using Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts::Laser;

AULA_TYPE_NAMED("Recursos.NUVA.MODULO_3.AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR.Scripts.Laser", Laser) {
    type.Field("StartPoint", &Laser::StartPoint)
        .Field("EndPoint", &Laser::EndPoint)
        .Field("LaserLine", &Laser::LaserLine);
}
