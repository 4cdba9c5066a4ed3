#include "activities/riding/Flags.h"

#include "activities/riding/M9U4ControlActivity.h"
#include "activities/riding/M9U4ControlUI.h"
#include "engine/core/Engine.h"
#include "engine/math/Numbers.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Codec.h"

using namespace aula;

void Flags::Start() { _Mesh = GetComponent<SkinnedMeshRenderer>(); }

void Flags::OnCollisionEnter(Collision& collision) {
    if (collision.gameObject->name != "Car_Racing" || !_FlagEnable) return;
    auto* box = GetComponent<BoxCollider>();
    // A flag is judged once a turn: once its collider is off it is not judged again, whatever
    // else of the car still touches it.
    if (box && !box->enabled()) return;
    M9U4ControlUI& ui = *_m9U4ControlUi;
    ui._intentos += 1;
    if (_FlagAnswer) {
        ui._aciertos += 1;
        _controAudio->PlayAudio(Sonido::Bien);
    } else {
        _controAudio->PlayAudio(Sonido::Mal);
    }
    ui._textIntentos->text = std::to_string(ui._intentos);
    ui._textAciertos->text = std::to_string(ui._aciertos);
    _Mesh->SetSharedMaterial(_FlagAnswer ? _materialTrue : _materialFalse);
    // Switched off at once, inside this hook: a second collider of the car reaching the flag in
    // the same physics step gets no hook, so the flag counts once.
    if (box) box->SetEnabled(false);
    int index = GetIndexFlag(gameObject().name);
    if (index >= 0) _m9U4ControlActivity->ChangeSprite(index, _FlagState);
}

int Flags::GetIndexFlag(const std::string& s) {
    std::vector<std::string> pieces = SplitName(s, '_');
    std::optional<int> index = pieces.size() > 1 ? ParseInt(pieces[1]) : std::nullopt;
    if (index && *index >= 0) return *index;
    engine().log().Warning("Flags on '" + gameObject().Path() + "': '" + s +
                           "' has no word index after its first '_'; no word is turned");
    return -1;
}

AULA_TYPE(Flags) {
    type.Field("_FlagEnable", &Flags::_FlagEnable)
        .Field("_FlagAnswer", &Flags::_FlagAnswer)
        .Field("_controAudio", &Flags::_controAudio)
        .Field("_FlagState", &Flags::_FlagState)
        .Field("_Mesh", &Flags::_Mesh)
        .Field("_materialTrue", &Flags::_materialTrue)
        .Field("_materialFalse", &Flags::_materialFalse)
        .Field("_m9U4ControlUi", &Flags::_m9U4ControlUi)
        .Field("_m9U4ControlActivity", &Flags::_m9U4ControlActivity);
}
