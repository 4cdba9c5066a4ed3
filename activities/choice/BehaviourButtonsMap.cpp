/*
 * Runs the map view: it switches between the map and the third-person camera, and keeps the map
 * camera in bounds. Start records the camera's zoom and position, which Update then uses to decide
 * when panning is allowed and where the camera returns. OpenMap and CloseMap only switch objects
 * on and off and leave that record alone.
 */
#include "activities/choice/BehaviourButtonsMap.h"

#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void BehaviourButtonsMap::Start() {
    _mapCameraZoom = _CameraMap->GetComponent<CameraZoom>();
    _mapCameraPan = _CameraMap->GetComponent<CameraPan>();
    if (!_mapCameraZoom || !_mapCameraPan) {
        engine().log().Warning("BehaviourButtonsMap on '" + gameObject().Path() + "': the map camera '" +
                               _CameraMap->Path() + "' has no CameraZoom and CameraPan; it is not zoomed or panned");
    } else {
        // This starting zoom is not updated later; Zoom compares against it to see whether the
        // learner has zoomed.
        _zoom = _mapCameraZoom->zoom();
        _mapCameraPan->SetEnabled(false);
    }
    // Taken even when the components are missing. It is read with position(), to match the
    // SetPosition that restores it in Zoom.
    _posCamera = _CameraMap->transform.position();
    engine().log().Info("(" + FormatFloat(_posCamera.x) + ", " + FormatFloat(_posCamera.y) + ", " +
                        FormatFloat(_posCamera.z) + ")");
}

void BehaviourButtonsMap::Update() {
    if (!_CameraMap) return;
    // Zoom goes first, so a position it restores is held to the bounds in the same frame.
    Zoom();
    Limitar();
}

// Panning starts once the zoom has changed, and stops (back at the start) when fully zoomed out.
void BehaviourButtonsMap::Zoom() {
    // Without both components only the zoom handling is skipped; Limitar still runs.
    if (!_mapCameraZoom || !_mapCameraPan) return;
    if (_mapCameraZoom->zoom() != _zoom) _mapCameraPan->SetEnabled(true);
    // This must follow the check above: at full zoom-out both can hold, and panning has to end up
    // off. The comparison is exact, so a zoom just short of maxZoom leaves panning on.
    if (_mapCameraZoom->zoom() == _mapCameraZoom->maxZoom) {
        _mapCameraPan->SetEnabled(false);
        _CameraMap->transform.SetPosition(_posCamera);
    }
}

// The first rule that applies corrects one coordinate, one unit inside its bound.
void BehaviourButtonsMap::Limitar() {
    Transform& camara = _CameraMap->transform;
    Vector3 p = camara.localPosition();
    // A camera at x 140, y 500 goes to x 129 in one call and to y 434 in the next. The bounds
    // themselves are allowed: x 130 stays.
    if (p.x > 130) p.x = 129;
    else if (p.x < -330) p.x = -329;
    else if (p.y > 435) p.y = 434;
    else if (p.y < 335) p.y = 334;
    else return;
    camara.SetLocalPosition(p);
}

void BehaviourButtonsMap::OpenMap() {
    _CameraThridPerson->SetActive(false);
    _CameraMap->SetActive(true);
    _Interfaz->SetActive(false);
    _ArrowCartels->SetActive(true);
}

// Reverses each of the four switches made by OpenMap, so the two must be changed together.
void BehaviourButtonsMap::CloseMap() {
    _CameraThridPerson->SetActive(true);
    _Interfaz->SetActive(true);
    _CameraMap->SetActive(false);
    _ArrowCartels->SetActive(false);
}

// OpenMap and CloseMap are registered as operations, and the recorded zoom and position as fields
// beside the references.
AULA_TYPE(BehaviourButtonsMap) {
    type.Field("_characterControl", &BehaviourButtonsMap::_characterControl)
        .Field("_CameraThridPerson", &BehaviourButtonsMap::_CameraThridPerson)
        .Field("_CameraMap", &BehaviourButtonsMap::_CameraMap)
        .Field("_Interfaz", &BehaviourButtonsMap::_Interfaz)
        .Field("_ArrowCartels", &BehaviourButtonsMap::_ArrowCartels)
        .Field("_mapCameraZoom", &BehaviourButtonsMap::_mapCameraZoom)
        .Field("_zoom", &BehaviourButtonsMap::_zoom)
        .Field("_mapCameraPan", &BehaviourButtonsMap::_mapCameraPan)
        .Field("_posCamera", &BehaviourButtonsMap::_posCamera)
        .Op("OpenMap", &BehaviourButtonsMap::OpenMap)
        .Op("CloseMap", &BehaviourButtonsMap::CloseMap);
}
