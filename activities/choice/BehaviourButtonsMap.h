#pragma once
// The map switch of a 3D scene with a walking character: OpenMap and CloseMap swap the
// character's camera for a top-down map camera. The map can be zoomed, and panned only while it
// is zoomed in; fully zoomed out it returns to its start. Every frame the map camera is kept in a
// fixed rectangle, one coordinate a frame.
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/packages/CameraPan.h"
#include "engine/packages/CameraZoom.h"

class BehaviourButtonsMap : public aula::Behaviour {
public:
    aula::Ref<aula::Behaviour> _characterControl;  // not used by the code
    aula::Ref<aula::Object> _CameraThridPerson;
    aula::Ref<aula::Object> _CameraMap;
    aula::Ref<aula::Object> _Interfaz;
    aula::Ref<aula::Object> _ArrowCartels;
    aula::Ref<aula::CameraZoom> _mapCameraZoom;
    float _zoom = 0;
    aula::Ref<aula::CameraPan> _mapCameraPan;
    aula::Vector3 _posCamera;

    void Start() override;
    void Update() override;
    void OpenMap();
    void CloseMap();

private:
    void Zoom();
    void Limitar();
};
