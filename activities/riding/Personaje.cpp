#include "activities/riding/Personaje.h"

#include "engine/core/Engine.h"
#include "engine/packages/OnScreenAxes.h"
#include "engine/reflect/Codec.h"

namespace Recursos::MODULO_4::AI_NUVA6_MOD4_SECUENCIA_NUMERICA {

void Personaje::Start() { posicionOriginal = transform().localPosition(); }

void Personaje::Update() {
    aula::OnScreenAxes& ejes = aula::OnScreenAxes::In(scene());
    h = ejes.GetAxis(horizontalAxis);
    v = ejes.GetAxis(verticalAxis);
    transform().Rotate({0, h * horizontalSpeed, 0});
    if (FPSCamera) {
        FPSCamera->transform().Rotate({-(v * verticalSpeed), 0, 0});
    } else if (!avisado_) {
        // Without its camera the character still turns and walks; only the tilt has nowhere to go.
        avisado_ = true;
        engine().log().Warning("Personaje on '" + gameObject().Path() + "' has no camera to tilt; it still turns and walks");
    }

    hm = ejes.GetAxis(horizontalAxis2);
    vm = ejes.GetAxis(verticalAxis2);
    transform().Translate({hm * velocidadDesplazamiento, 0, vm * velocidadDesplazamiento});
}

// Only the position goes back: the rotation and the body's velocity are kept, as the character
// had them when it left.
void Personaje::OnCollisionExit(aula::Collision& collision) {
    if (collision.gameObject->CompareTag("dome")) transform().SetLocalPosition(posicionOriginal);
}

AULA_TYPE_NAMED("Personaje", Personaje) {
    type.Field("FPSCamera", &Personaje::FPSCamera)
        .Field("horizontalSpeed", &Personaje::horizontalSpeed)
        .Field("verticalSpeed", &Personaje::verticalSpeed)
        .Field("velocidadDesplazamiento", &Personaje::velocidadDesplazamiento)
        .Field("horizontalAxis", &Personaje::horizontalAxis)
        .Field("verticalAxis", &Personaje::verticalAxis)
        .Field("horizontalAxis2", &Personaje::horizontalAxis2)
        .Field("verticalAxis2", &Personaje::verticalAxis2)
        .Field("posicionOriginal", &Personaje::posicionOriginal);
}

}  // namespace Recursos::MODULO_4::AI_NUVA6_MOD4_SECUENCIA_NUMERICA
