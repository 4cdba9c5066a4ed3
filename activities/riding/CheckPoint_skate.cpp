/*
 * Looks once, at start, for a checkpoint that is missing or badly placed, and tells of it in the
 * log. It moves no skater and changes nothing in the scene, and a city object switched on or moved
 * later is not looked at.
 */
#include "activities/riding/CheckPoint_skate.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace {

// The point lies within the box seen from above (its height left out: the skater keeps its own).
bool SobreOBajo(const Bounds& caja, Vector3 p) {
    Vector3 lo = caja.min(), hi = caja.max();
    return p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z;
}

}  // namespace

void CheckPoint_skate::Start() {
    Log& log = engine().log();
    if (!_checkPotin) {
        log.Warning("CheckPoint_skate on '" + gameObject().Path() +
                    "' has no checkpoint: a skater leaving this city object stays where it is");
        return;
    }
    Vector3 punto = _checkPotin->transform.position();
    for (Object* o : scene().AllObjects()) {
        if (!o->CompareTag("city") || !o->activeInHierarchy()) continue;
        for (Collider* c : o->GetComponents<Collider>()) {
            // Disabled colliders and triggers are passed over, as they do not block the skater.
            // The box's edges count as inside.
            if (!c->enabled() || c->isTrigger || !SobreOBajo(c->bounds(), punto)) continue;
            log.Warning("the checkpoint '" + _checkPotin->Path() + "' of '" + gameObject().Path() +
                        "' stands over or under the city object '" + o->Path() +
                        "': a skater put back there would touch it and be put back again, for ever");
            // One overlap is enough to report, so the search ends at the first.
            return;
        }
    }
}

AULA_TYPE(CheckPoint_skate) { type.Field("_checkPotin", &CheckPoint_skate::_checkPotin); }
