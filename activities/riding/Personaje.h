#pragma once
// The walking character of the number-sequence dome. Every frame (counted per frame, not per
// second) the on-screen axes turn it about its own vertical axis and tilt its first-person camera
// about the camera's own horizontal axis (without limit), then walk it in its own space sideways
// and forward. When a contact with the dome (tagged "dome") ends, it is put back at its starting
// local position, facing as it faces, its velocity kept. Without a camera it says so once and
// still turns and walks.
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsHandler.h"

namespace Recursos::MODULO_4::AI_NUVA6_MOD4_SECUENCIA_NUMERICA {

class Personaje : public aula::Behaviour, public aula::PhysicsHandler {
public:
    aula::Ref<aula::Camera> FPSCamera;
    float horizontalSpeed = 0;
    float verticalSpeed = 0;
    float velocidadDesplazamiento = 0;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string horizontalAxis2 = "Horizontal2";
    std::string verticalAxis2 = "Vertical2";
    aula::Vector3 posicionOriginal;

    void Start() override;
    void Update() override;
    void OnCollisionExit(aula::Collision& collision) override;

private:
    float vm = 0, hm = 0;
    float h = 0, v = 0;
    bool avisado_ = false;  // the missing camera has been reported
};

}  // namespace Recursos::MODULO_4::AI_NUVA6_MOD4_SECUENCIA_NUMERICA
