/*
 * Turns another object, _Player, from the mouse axes while this one is dragged, and warns once if
 * none is set.
 */
#include "scene_fx/Rotate.h"

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"
#include "engine/input/Input.h"

using namespace aula;

void Rotate::OnMouseDrag() {
    if (!_Player) {
        noPlayer_.Write(engine().log(), "Rotate on '" + gameObject().Path() + "': no _Player is set; nothing turns");
        return;
    }
    const Input& input = engine().input();
    Transform& player = _Player->transform;
    player.Rotate(Vector3::Up(), -(input.GetAxis("Mouse X") * rotSpeed * 0.017453292f));
    // Runs after the turn about up, so it uses the right axis as that turn left it.
    player.Rotate(Vector3::Right(), input.GetAxis("Mouse Y") * rotSpeed * 0.017453292f);
}

AULA_TYPE(Rotate) { type.Field("rotSpeed", &Rotate::rotSpeed).Field("_Player", &Rotate::_Player); }
