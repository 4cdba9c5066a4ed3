#include "activities/manipulation/TransformFunctions.h"

#include "activities/manipulation/Manager3DCube.h"
#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"

using namespace aula;
using Recursos::NUVA_UNIDAD_4::AI_NUVA5_MOD4_CARA_CONOCIDA::Scripts::Manager3DCube;

int TransformFunctions::Paso(float dt) const {
    return RoundToInt(turnSpeed * dt);
}

// The yaw as read back, in [0, 360), to a thousandth of a degree. The group only ever turns by
// whole degrees, but the turns add up float noise in the read-back: forty-five 1-degree steps read
// 44.99999 and would take a 46th step past the limit of 45, and a turn back to the middle could
// read 0.00001 and be turned away again in the same frame.
float TransformFunctions::Yaw() const {
    double yaw = RoundHalfEven(static_cast<double>(transform().eulerAngles().y) * 1000) / 1000;
    return Angle360(static_cast<float>(yaw));
}

void TransformFunctions::Girar(int grados) {
    transform().Rotate(Vector3::Up(), static_cast<float>(grados));
}

bool TransformFunctions::PuedeGirarDerecha() const {
    float yaw = Yaw();
    return yaw < 45 || yaw >= 314;
}

bool TransformFunctions::PuedeGirarIzquierda() const {
    float yaw = Yaw();
    return yaw <= 46 || yaw > 315;
}

void TransformFunctions::GiroRight() {
    if (!PuedeGirarDerecha()) return;
    float a = transform().rotation().y;
    Girar(Paso(engine().time().deltaTime));
    engine().log().Info("rotationtemp: " + FormatFloat(a) + ">>Rotation Transform" + FormatFloat(transform().rotation().y));
}

void TransformFunctions::GiroLeft() {
    if (PuedeGirarIzquierda()) Girar(-Paso(engine().time().deltaTime));
}

void TransformFunctions::GiroReset() {
    int s = Paso(engine().time().deltaTime);
    float yaw = Yaw();
    if (yaw > 313 && yaw < 360) Girar(s);
    yaw = Yaw();
    if (yaw > 0 && yaw < 50) Girar(-s);
}

void TransformFunctions::Update() {
    Input& input = engine().input();
    float dt = engine().time().deltaTime;
    int s = Paso(dt);
    if (input.GetKey("UpArrow")) transform().Translate(Vector3::Forward() * (moveSpeed * dt));
    if (input.GetKey("DownArrow")) transform().Translate(Vector3::Forward() * (-moveSpeed * dt));
    if (input.GetKey("LeftArrow") && PuedeGirarIzquierda()) Girar(-s);
    if (input.GetKey("RightArrow") && PuedeGirarDerecha()) {
        Girar(s);
        if (Yaw() >= 45) StartSequence(_Manager3DCube->ResetGiro());
    }
}

AULA_TYPE(TransformFunctions) {
    type.Field("moveSpeed", &TransformFunctions::moveSpeed)
        .Field("turnSpeed", &TransformFunctions::turnSpeed)
        .Field("_Manager3DCube", &TransformFunctions::_Manager3DCube)
        .Op("GiroRight", &TransformFunctions::GiroRight)
        .Op("GiroLeft", &TransformFunctions::GiroLeft)
        .Op("GiroReset", &TransformFunctions::GiroReset);
}
