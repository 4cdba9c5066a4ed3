#include "activities/choice/BehaviourButtons.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Numbers.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace {

Image& ImageOf(const Object& card) {
    return Require(card.GetComponent<Image>(), ("the Image of card '" + card.name + "'").c_str());
}

void EmptySlots(std::vector<Ref<Object>>& slots) {
    for (auto& slot : slots) slot.Reset();
}

}  // namespace

// Dealing, when the board is first shown.
void BehaviourButtons::Awake() {
    Repartir();
    _intentos = 0;
    _aciertos = 0;
    _multipleTouch = true;
    _seleccionList = std::vector<Ref<Object>>(2);
}

// Each face index still in `possible` goes to the next card, in the order of the draws.
void BehaviourButtons::Repartir() {
    i = 0;
    size = static_cast<int>(possible.size());
    if (!PuedeRepartir()) return;
    while (i < size) {
        int r = engine().random().Range(0, size);
        auto found = std::find(possible.begin(), possible.end(), r);
        if (found == possible.end()) continue;
        ImageOf(*_buttons[static_cast<size_t>(i)]).sprite = _sprites[static_cast<size_t>(r)];
        possible.erase(found);
        i = i + 1;
    }
}

// The draws end only when the faces left are exactly 0 to size - 1, and every one of them needs
// a sprite and a card.
bool BehaviourButtons::PuedeRepartir() {
    std::vector<int> faces = possible;
    std::sort(faces.begin(), faces.end());
    for (int k = 0; k < size; ++k) {
        if (faces[static_cast<size_t>(k)] != k) {
            Escribir("the faces left to deal are not 0 to " + std::to_string(size - 1) + "; the board is not dealt");
            return false;
        }
    }
    if (static_cast<int>(_buttons.size()) < size || static_cast<int>(_sprites.size()) < size) {
        Escribir(std::to_string(_buttons.size()) + " cards and " + std::to_string(_sprites.size()) +
                 " faces cannot take " + std::to_string(size) + " faces; the board is not dealt");
        return false;
    }
    return true;
}

void BehaviourButtons::Update() {
    Presionar();
    if (_aciertos != lineaAciertos_ || _intentos != lineaIntentos_) {
        lineaDesempeño_ = LineaDesempeño(_aciertos, _intentos);
        lineaAciertos_ = _aciertos;
        lineaIntentos_ = _intentos;
    }
    Text& label = *_desempeño;
    if (label.text != lineaDesempeño_) label.text = lineaDesempeño_;
    Umbrales();
}

// A press on the board finds the card under the pointer with a 2D point query through the main
// camera. A chosen card's collider is switched off, so it cannot be chosen twice.
void BehaviourButtons::Presionar() {
    Input& input = engine().input();
    bool pressed = input.GetMouseButtonDown(0) || (input.touchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began);
    if (!pressed || _multipleTouch) return;
    Camera* camera = Camera::main(scene());
    if (!camera) {
        Escribir("there is no main camera to find the card under the pointer");
        return;
    }
    Vector2 screen = input.mousePosition();
    Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    auto* physics = scene().FindSystem<Physics2DWorld>();
    Collider2D* hit = physics ? physics->OverlapPoint({world.x, world.y}) : nullptr;
    if (!hit) return;
    Object& card = hit->gameObject();
    hit->SetEnabled(false);
    Destapar(card.name);
    Selection(&card);
}

void BehaviourButtons::Umbrales() {
    if (_aciertos == kAciertosParaTerminar && !_terminar->activeSelf()) _terminar->SetActive(true);
    if (_intentos == kIntentosParaDesempeño && stateDesempeño) {
        StartSequence(ShowDesempeño());
        stateDesempeño = false;
    }
}

void BehaviourButtons::Destapar(const std::string& s) {
    for (auto& panal : _panales)
        if (panal && panal->name == s) panal->SetActive(false);
}

void BehaviourButtons::Tapar() {
    for (auto& panal : _panales)
        if (panal) panal->SetActive(true);
}

void BehaviourButtons::Selection(Object* g) {
    if (!_seleccionList.at(0) && n < 1) {
        _seleccionList.at(static_cast<size_t>(n)) = g;
        n = n + 1;
        return;
    }
    if (_seleccionList.at(1) || n > 1) return;
    _multipleTouch = true;
    _seleccionList.at(static_cast<size_t>(n)) = g;
    n = 0;

    AssetRef<Sprite> cara = ImageOf(*_seleccionList[0]).sprite;
    if (cara == ImageOf(*_seleccionList[1]).sprite) {
        engine().log().Info("Emparejados");
        Evaluar(cara);
        _controlAudio->PlayAudio(Sonido::Bien);
    } else {
        engine().log().Info("Incorrecto");
        StartSequence(Default());
        _controlAudio->PlayAudio(Sonido::Mal);
    }
}

// Judges a pair of equal faces by its answer number, turns both cards to the answer picture and
// takes them out of play. A pair that cannot be judged or has no answer picture still leaves
// play (with its faces), so the board does not stay locked.
void BehaviourButtons::Evaluar(const AssetRef<Sprite>& s) {
    std::string respuesta = NumeroRespuesta(s);
    if (respuesta.empty()) {
        StartSequence(RemoverOpciones());
        return;
    }
    if (EsRespuestaMal(respuesta)) {
        _intentos = _intentos + 1;
        _textIntentos->text = std::to_string(_intentos);
    } else {
        _aciertos = _aciertos + 1;
        _intentos = _intentos + 1;
        _textIntentos->text = std::to_string(_intentos);
        _textAciertos->text = std::to_string(_aciertos);
    }
    // One answer picture per answer number: the first that matches is the pair's.
    for (auto& imagen : _respuestas) {
        if (!imagen) continue;
        std::vector<std::string> piezas = SplitName(imagen->name, '-');
        if (piezas.size() > 1 && piezas[1] == respuesta) {
            ImageOf(*_seleccionList[0]).sprite = imagen;
            ImageOf(*_seleccionList[1]).sprite = imagen;
            StartSequence(RemoverOpciones());
            return;
        }
    }
    Escribir("there is no answer picture for answer number " + respuesta + "; the pair leaves play as it is");
    StartSequence(RemoverOpciones());
}

bool BehaviourButtons::EsRespuestaMal(const std::string& respuesta) {
    return std::find(std::begin(kRespuestasMal), std::end(kRespuestasMal), respuesta) != std::end(kRespuestasMal);
}

std::string BehaviourButtons::NumeroRespuesta(const AssetRef<Sprite>& s) {
    if (!s) {
        Escribir("the pair has no face; it is not judged");
        return {};
    }
    std::vector<std::string> piezas = SplitName(s->name, '-');
    std::optional<int> numero = piezas.size() > 1 ? ParseInt(piezas[1]) : std::nullopt;
    if (!numero) {
        Escribir("face '" + s->name + "' has no whole number after its first '-'; the pair is not judged");
        return {};
    }
    return std::to_string(static_cast<long long>(*numero) + 30);
}

// After two different faces.
Sequence BehaviourButtons::Default() {
    pendiente_ = Pendiente::Cubrir;
    co_await Seconds(2);
    CubrirDeNuevo();
}

void BehaviourButtons::CubrirDeNuevo() {
    pendiente_ = Pendiente::Nada;
    EmptySlots(_seleccionList);
    for (auto& card : _buttons)
        if (card)
            if (auto* collider = card->GetComponent<Collider2D>()) collider->SetEnabled(true);
    Tapar();
    _multipleTouch = false;
}

// Takes a matched pair out of play, one card a second; the cards keep showing the answer picture.
Sequence BehaviourButtons::RemoverOpciones() {
    pendiente_ = Pendiente::Remover;
    removidas_ = 0;
    Remover(*_seleccionList.at(0));
    removidas_ = 1;
    co_await Seconds(1);
    Remover(*_seleccionList.at(1));
    removidas_ = 2;
    co_await Seconds(1);
    TerminarRemover();
}

void BehaviourButtons::TerminarRemover() {
    if (removidas_ < 1 && _seleccionList.at(0)) Remover(*_seleccionList.at(0));
    if (removidas_ < 2 && _seleccionList.at(1)) Remover(*_seleccionList.at(1));
    pendiente_ = Pendiente::Nada;
    EmptySlots(_seleccionList);
    _multipleTouch = false;
}

// Leaving the board while a pair waits: its step is finished now, so the board is usable on return.
// Leaving it while the step forward waits: that step is owed, and taken once the board is back.
void BehaviourButtons::OnDisable() {
    if (pendiente_ == Pendiente::Cubrir) CubrirDeNuevo();
    else if (pendiente_ == Pendiente::Remover) TerminarRemover();
    if (avancePendiente_) {
        avancePendiente_ = false;
        stateDesempeño = true;
    }
}

// Cards and covers share positions: both lists lose the same one, so they stay aligned. A card
// that is no longer in play takes no cover with it.
void BehaviourButtons::Remover(const Object& card) {
    for (size_t k = 0; k < _buttons.size(); ++k) {
        if (_buttons[k] && _buttons[k]->name == card.name) {
            _buttons.erase(_buttons.begin() + static_cast<std::ptrdiff_t>(k));
            if (k < _panales.size()) _panales.erase(_panales.begin() + static_cast<std::ptrdiff_t>(k));
            return;
        }
    }
    Escribir("card '" + card.name + "' is not in play; no cover is removed");
}

Sequence BehaviourButtons::ShowDesempeño() {
    avancePendiente_ = true;
    co_await Seconds(1);
    avancePendiente_ = false;
    _controlNavegacion->Forward();
}

std::string BehaviourButtons::LineaDesempeño(int aciertos, int intentos) {
    return PerformanceLine(aciertos, intentos, kEspaciosDesempeño, Precision::Single);
}

void BehaviourButtons::Escribir(const std::string& what) {
    engine().log().Warning("BehaviourButtons on '" + gameObject().Path() + "': " + what);
}

AULA_TYPE(BehaviourButtons) {
    type.Field("_controlNavegacion", &BehaviourButtons::_controlNavegacion)
        .Field("_controlAudio", &BehaviourButtons::_controlAudio)
        .Field("_sprites", &BehaviourButtons::_sprites)
        .Field("_buttons", &BehaviourButtons::_buttons)
        .Field("_panales", &BehaviourButtons::_panales)
        .Field("_respuestas", &BehaviourButtons::_respuestas)
        .Field("_multipleTouch", &BehaviourButtons::_multipleTouch)
        .Field("size", &BehaviourButtons::size)
        .Field("i", &BehaviourButtons::i)
        .Field("possible", &BehaviourButtons::possible)
        .Field("_seleccionList", &BehaviourButtons::_seleccionList)
        .Field("n", &BehaviourButtons::n)
        .Field("_textIntentos", &BehaviourButtons::_textIntentos)
        .Field("_textAciertos", &BehaviourButtons::_textAciertos)
        .Field("_intentos", &BehaviourButtons::_intentos)
        .Field("_aciertos", &BehaviourButtons::_aciertos)
        .Field("_desempeño", &BehaviourButtons::_desempeño)
        .Field("stateDesempeño", &BehaviourButtons::stateDesempeño)
        .Field("_terminar", &BehaviourButtons::_terminar);
}
