#pragma once
// A word sign of the bike word game (tagged "Word"). Every frame it first takes its place by the
// motorcycle's heading h (yaw, 0 to 360; the bounds are open): a concept word faces 270 at
// `objetoInicial` while 255 < h < 270, else faces 90 at `objectoDestino` while 75 < h < 95; a key
// word faces 0 at `objetoInicial` while 300 < h < 360, else 180 at `objectoDestino` while
// 150 < h < 180; in any other heading it stays. It keeps its own pitch and roll. Then, once
// passed, it is judged once and counted into its paragraph's judged words.
#include "activities/choice/Parrafo.h"
#include "activities/riding/BikeManager.h"
#include "engine/render/Render.h"

namespace Recursos::MODULO_4::Recuro_9 {

class Words : public aula::Behaviour {
public:
    aula::Ref<aula::Object> moto;
    bool esConcepto = false;
    aula::Ref<aula::Object> objetoInicial;
    aula::Ref<aula::Object> objectoDestino;
    aula::Ref<Parrafo> _parrafo;
    bool isEnable = true;
    bool isAnswer = false;
    bool isQualified = false;
    aula::AssetRef<aula::Sprite> original;
    aula::AssetRef<aula::Sprite> respuesta;
    aula::Ref<BikeManager> _bikeManager;

    void Start() override;
    void Update() override;

private:
    void Colocar();
    void Poner(const aula::Ref<aula::Object>& ancla, float rumbo);
    bool avisado_ = false;  // the missing paragraph has been reported
};

}  // namespace Recursos::MODULO_4::Recuro_9
