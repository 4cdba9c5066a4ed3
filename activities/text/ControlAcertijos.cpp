#include "activities/text/ControlAcertijos.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

using namespace aula;

namespace {

// The object reached from g through children at these positions, or null.
Object* ChildAt(Object* g, std::initializer_list<int> path) {
    for (int i : path) {
        Transform* child = g ? g->transform.GetChild(i) : nullptr;
        g = child ? &child->gameObject() : nullptr;
    }
    return g;
}

template <class T>
T* ComponentAt(Object* g, std::initializer_list<int> path) {
    Object* o = ChildAt(g, path);
    return o ? o->GetComponent<T>() : nullptr;
}

template <class T>
bool InRange(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size());
}

}  // namespace

void ControlAcertijos::Update() {
    _text->text = "A>" + std::to_string(respuestas.size()) + ">Q" + std::to_string(_behaviourAcertijos->_preguntas);
}

// Question layouts by kind (child positions are fixed):
//   picture-answer: the picture on the question itself; the answer at child 1 of child 0, the
//                   input field at child 0;
//   input:          the picture at child 0 of child 1; the answer at child 1 of child 0, the
//                   input field at child 0;
//   drop-down:      the picture at child 0 of child 1; the answer at child 0, the list at child 1.
std::optional<ControlAcertijos::Question> ControlAcertijos::PartsOf(Object* g, Kind kind, const char* operation) {
    const std::string where = std::string("ControlAcertijos.") + operation + ": ";
    if (!g) {
        engine().log().Warning(where + "no question given; nothing is judged");
        return std::nullopt;
    }
    Question q;
    const char* missing = nullptr;
    switch (kind) {
        case Kind::Picture:
            q.picture = g->GetComponent<Image>();
            q.answer = ComponentAt<Text>(g, {0, 1});
            q.control = ComponentAt<InputField>(g, {0});
            if (!q.picture) missing = "an Image on the question itself";
            else if (!q.control) missing = "an InputField at child 0";
            else if (!q.answer) missing = "a Text at child 1 of child 0";
            break;
        case Kind::Input:
            q.picture = ComponentAt<Image>(g, {1, 0});
            q.answer = ComponentAt<Text>(g, {0, 1});
            q.control = ComponentAt<InputField>(g, {0});
            if (!q.picture) missing = "an Image at child 0 of child 1";
            else if (!q.control) missing = "an InputField at child 0";
            else if (!q.answer) missing = "a Text at child 1 of child 0";
            break;
        case Kind::DropDown:
            q.picture = ComponentAt<Image>(g, {1, 0});
            q.answer = ComponentAt<Text>(g, {0});
            q.control = ComponentAt<Dropdown>(g, {1});
            if (!q.picture) missing = "an Image at child 0 of child 1";
            else if (!q.control) missing = "a Dropdown at child 1";
            else if (!q.answer) missing = "a Text at child 0";
            break;
    }
    if (missing) {
        engine().log().Warning(where + "question '" + g->Path() + "' needs " + missing + "; nothing is judged");
        return std::nullopt;
    }
    if (!q.picture->sprite) {
        engine().log().Warning(where + "the picture of question '" + g->Path() +
                               "' has no sprite, so no expected answer; nothing is judged");
        return std::nullopt;
    }
    // A judged question is locked; its button or field cannot record a second answer.
    if (!q.control->interactable) {
        engine().log().Warning(where + "question '" + g->Path() + "' is already answered; nothing is judged");
        return std::nullopt;
    }
    return q;
}

void ControlAcertijos::GetSpriteName(Object* g) { Judge(g, Kind::Picture, "GetSpriteName"); }

void ControlAcertijos::GetInputValue(Object* g) { Judge(g, Kind::Input, "GetInputValue"); }

void ControlAcertijos::GetDropDownValue(Object* g) { Judge(g, Kind::DropDown, "GetDropDownValue"); }

void ControlAcertijos::Judge(Object* g, Kind kind, const char* operation) {
    std::optional<Question> q = PartsOf(g, kind, operation);
    if (!q) return;
    nameSprite = q->picture->sprite->name;
    inputText = q->answer->text;
    // An empty typed answer records nothing and leaves the field editable; a choice is always judged.
    if (kind != Kind::DropDown && inputText.empty()) return;
    const bool writesLog = kind != Kind::Picture;
    if (inputText == nameSprite) {
        ChangeSprite(q->picture, inputText + "_Bien");
        if (writesLog) engine().log().Info(g->name + "=" + inputText + "Bien");
        respuestas.push_back(true);
    } else {
        ChangeSprite(q->picture, nameSprite + "_Mal");
        respuestas.push_back(false);
        if (writesLog) engine().log().Info(g->name + "=" + inputText + "Mal");
    }
    realimentacionDada_ = false;
    q->control->interactable = false;
}

void ControlAcertijos::ChangeSprite(Image* image, const std::string& s) {
    if (!image) {
        engine().log().Warning("ControlAcertijos.ChangeSprite: no image given");
        return;
    }
    const auto& listBien = _behaviourAcertijos->_listBien;
    const auto& listMal = _behaviourAcertijos->_listMal;
    if (listMal.size() < listBien.size() && !reportedShortListMal_) {
        reportedShortListMal_ = true;
        engine().log().Warning("ControlAcertijos.ChangeSprite: _listMal has fewer entries than _listBien; "
                               "the missing ones are not looked at");
    }
    for (size_t i = 0; i < listBien.size(); ++i) {
        if (i < listMal.size() && listMal[i] && listMal[i]->name == s) image->sprite = listMal[i];
        else if (listBien[i] && listBien[i]->name == s) image->sprite = listBien[i];
    }
}

void ControlAcertijos::Evaluar() {
    const int preguntas = _behaviourAcertijos->_preguntas;
    if (respuestas.empty() || static_cast<int>(respuestas.size()) != preguntas) return;
    // Called again for the same answers (a second check, a stray end of edit): one feedback only.
    if (realimentacion_.Running() || realimentacionDada_) {
        engine().log().Warning("ControlAcertijos.Evaluar: the feedback for these answers is already " +
                               std::string(realimentacionDada_ ? "given" : "on its way") + "; not repeated");
        return;
    }
    realimentacion_ = StartSequence(WaitForRealimentacion());
}

Sequence ControlAcertijos::WaitForRealimentacion() {
    co_await Seconds(2);
    SetRealimentacion();
}

void ControlAcertijos::SetRealimentacion() {
    BehaviourAcertijos& mundo = *_behaviourAcertijos;
    const int index = mundo.index;
    // Without answers there is nothing to judge (every entry of an empty list is true).
    if (respuestas.empty()) {
        engine().log().Warning("ControlAcertijos.SetRealimentacion: the open riddle has no answers; no feedback");
        return;
    }
    if (!mundo.HayAcertijoAbierto()) {
        engine().log().Warning("ControlAcertijos.SetRealimentacion: riddle " + std::to_string(index) +
                               " has no panel; no feedback");
        return;
    }
    realimentacionDada_ = true;
    const bool resuelto = std::all_of(respuestas.begin(), respuestas.end(), [](bool r) { return r; });

    if (resuelto) engine().log().Info("AcertijoCompletado");
    if (!mundo._close)
        engine().log().Warning("ControlAcertijos.SetRealimentacion: the open riddle has no close button to show");
    mundo.RegistrarResultado(resuelto);
    _background->SetActive(true);
    if (!resuelto) {
        _imageMal->gameObject().SetActive(true);
        _controlAudio->PlayAudio(Sonido::Mal);
    } else {
        Image* personaje = ComponentAt<Image>(&_imageBien->gameObject(), {0});
        if (personaje && InRange(mundo._caracteres, index)) personaje->sprite = mundo._caracteres[index];
        else engine().log().Warning("ControlAcertijos.SetRealimentacion: no character picture shown for riddle " +
                                    std::to_string(index));
        _imageBien->gameObject().SetActive(true);
        _controlAudio->PlayAudio(Sonido::Bien);
        if (!mundo.MostrarResuelto())
            engine().log().Warning("ControlAcertijos.SetRealimentacion: riddle " + std::to_string(index) +
                                   " has no text to show");
    }
    _intentos += 1;
    _TextIntentos->text = std::to_string(_intentos);
    if (_intentos == BehaviourAcertijos::kAcertijos) StartSequence(WaitForDesempeño());
}

Sequence ControlAcertijos::WaitForDesempeño() {
    co_await Seconds(2);
    _behaviourAcertijos->MostrarFinal();
    co_await Seconds(4);
    _behaviourAcertijos->MostrarDesempeño(_intentos);
}

void ControlAcertijos::OlvidarRespuestas() { respuestas.clear(); }

AULA_TYPE(ControlAcertijos) {
    type.Field("_controlAudio", &ControlAcertijos::_controlAudio)
        .Field("nameSprite", &ControlAcertijos::nameSprite)
        .Field("inputText", &ControlAcertijos::inputText)
        .Field("_behaviourAcertijos", &ControlAcertijos::_behaviourAcertijos)
        .Field("respuestas", &ControlAcertijos::respuestas)
        .Field("_TextIntentos", &ControlAcertijos::_TextIntentos)
        .Field("_intentos", &ControlAcertijos::_intentos)
        .Field("_imageBien", &ControlAcertijos::_imageBien)
        .Field("_imageMal", &ControlAcertijos::_imageMal)
        .Field("_background", &ControlAcertijos::_background)
        .Field("_text", &ControlAcertijos::_text)
        .Op("GetSpriteName", &ControlAcertijos::GetSpriteName)
        .Op("GetInputValue", &ControlAcertijos::GetInputValue)
        .Op("GetDropDownValue", &ControlAcertijos::GetDropDownValue)
        .Op("Evaluar", &ControlAcertijos::Evaluar)
        .Op("WaitForRealimentacion", &ControlAcertijos::WaitForRealimentacion)
        .Op("SetRealimentacion", &ControlAcertijos::SetRealimentacion)
        .Op("WaitForDesempeño", &ControlAcertijos::WaitForDesempeño);
    // ChangeSprite takes two arguments, more than a call by name carries; judging calls it.
}
