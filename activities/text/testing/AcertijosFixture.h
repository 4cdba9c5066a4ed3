/*
 * Wires a character, a riddle controller, a cue player and hidden feedback objects together in the
 * constructor, then lets a test add panels, zones and sprites and act on them. Panel builds its
 * questions with a fixed child order, and the answering helpers find field, list and picture by
 * that order, so the two sides must change together. TypeInto and Choose set a control, hand the
 * question to the controller and then call Evaluar. Enter and Leave move the character and run
 * frames so that physics can notice.
 */
#pragma once
// A small riddle world for the riddle tests: the character (rigid body, collider, animator,
// BehaviourAcertijos; children Modelo, Sombra, Camara), the riddle controller with its feedback
// panels, the cue player, and riddle panels built from question kinds.
#include <initializer_list>
#include <string>
#include <vector>

#include "activities/text/BehaviourAcertijos.h"
#include "activities/text/ControlAcertijos.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/testing/ShellFixture.h"

namespace aula::testing {

class AcertijosFixture : public ShellFixture {
protected:
    // Decides the child order that Question builds and which controller call reads the answer:
    // GetSpriteName, GetInputValue or GetDropDownValue.
    enum Kind { Picture, Input, DropDown };
    struct Q {
        Kind kind;
        const char* answer;  // the picture's sprite name
    };

    ControlAudio* audio = nullptr;
    Object* personaje = nullptr;
    Rigidbody* cuerpo = nullptr;
    Animator* animator = nullptr;
    BehaviourAcertijos* mundo = nullptr;
    ControlAcertijos* control = nullptr;
    Object* canvas = nullptr;

    AcertijosFixture() {
        Object* a = Make("Audio");
        a->AddComponent<AudioSource>()->playOnAwake = false;
        audio = a->AddComponent<ControlAudio>();
        for (const char* name : {"toque", "bien", "mal", "acertijo"}) audio->_clips.push_back(Clip(name, 0.5f));

        canvas = Make("Canvas");
        personaje = Make("Personaje");
        // Leave() brings the character back to this point, so a test must keep its zones away from
        // it.
        personaje->transform.SetPosition({-20, 0, 0});
        cuerpo = personaje->AddComponent<Rigidbody>();
        // With gravity the character would fall during the frames a test runs and could drop out
        // of its zone.
        cuerpo->useGravity = false;
        personaje->AddComponent<SphereCollider>()->radius = 0.5f;
        Animation("Quieto", 1);
        animator = personaje->AddComponent<Animator>();
        animator->runtimeAnimatorController = Controller("Personaje", {"Quieto"});
        Make("Modelo", personaje);
        Make("Sombra", personaje);
        Make("Camara", personaje)->transform.SetLocalPosition({0, 2, -3});

        mundo = personaje->AddComponent<BehaviourAcertijos>();
        mundo->_controlAudio = audio;

        Object* c = Make("Control");
        control = c->AddComponent<ControlAcertijos>();
        control->_controlAudio = audio;
        control->_behaviourAcertijos = mundo;
        control->_TextIntentos = Label("Intentos");
        control->_text = Label("Progreso");
        control->_background = Make("Fondo", canvas);
        control->_background->SetActive(false);
        Object* bien = Make("Bien", canvas);
        control->_imageBien = bien->AddComponent<Image>();
        Make("Retrato", bien)->AddComponent<Image>();
        bien->SetActive(false);
        Object* mal = Make("Mal", canvas);
        control->_imageMal = mal->AddComponent<Image>();
        mal->SetActive(false);
        // The two behaviours refer to each other; this half can be set only now that the
        // controller exists.
        mundo->_controlAcertijos = control;
        mundo->_FinalBien = Hidden("FinalBien");
        mundo->_FinalMal = Hidden("FinalMal");
        mundo->_Desempeño = Hidden("Desempeno");
        mundo->_textDesempeño = Label("TextoDesempeno", mundo->_Desempeño.Get());
    }

    Text* Label(const std::string& name, Object* parent = nullptr) {
        // No parent means the canvas, which must therefore exist before the first such call.
        return Make(name, parent ? parent : canvas)->AddComponent<Text>();
    }
    Object* Hidden(const std::string& name) {
        Object* o = Make(name, canvas);
        o->SetActive(false);
        return o;
    }
    std::shared_ptr<Sprite> SpriteNamed(const std::string& name) {
        // A name gives one sprite only: Variants and Question asking for the same name share it,
        // whichever comes first.
        if (auto s = scene->assets().Find<Sprite>(name)) return s;
        auto s = std::make_shared<Sprite>();
        s->name = name;
        scene->assets().Add(s);
        return s;
    }
    std::shared_ptr<AnimatorController> Controller(const std::string& name, std::vector<std::string> clips) {
        auto c = std::make_shared<AnimatorController>();
        c->name = name;
        c->clips = std::move(clips);
        scene->assets().Add(c);
        return c;
    }
    std::shared_ptr<AnimationClip> Animation(const std::string& name, float length) {
        auto a = std::make_shared<AnimationClip>();
        a->name = name;
        a->length = length;
        scene->assets().Add(a);
        return a;
    }
    // The picture, its "_Bien" and "_Mal" variants in the riddle world's lists.
    void Variants(const std::string& answer) {
        // For "Sol" this gives Sol, Sol_Bien and Sol_Mal. Both lists grow by one entry per call,
        // so they keep the same order.
        SpriteNamed(answer);
        mundo->_listBien.push_back(SpriteNamed(answer + "_Bien"));
        mundo->_listMal.push_back(SpriteNamed(answer + "_Mal"));
    }

    // A riddle panel (hidden) with its questions and a close button; added to _acertijos.
    Object* Panel(const std::string& name, std::initializer_list<Q> questions) {
        Object* panel = Make(name, canvas);
        int i = 0;
        // Names count from 1 but child positions from 0: QuestionOf(panel, 0) is Pregunta1.
        for (const Q& q : questions) Question(panel, "Pregunta" + std::to_string(++i), q);
        // Added after the questions, so that it does not shift their positions.
        Make("Cerrar", panel);
        panel->SetActive(false);
        mundo->_acertijos.push_back(panel);
        return panel;
    }
    Object* Question(Object* panel, const std::string& name, const Q& q) {
        Object* g = Make(name, panel);
        if (q.kind == Picture) {
            // The picture sits on the question itself, which leaves the field as child 0.
            g->AddComponent<Image>()->sprite = SpriteNamed(q.answer);
            Field(g);
        } else if (q.kind == Input) {
            Field(g);
            // Marco is child 1 and Imagen its child 0, the same path as through Lista in a list
            // question, so PictureOf can treat both alike.
            Make("Imagen", Make("Marco", g))->AddComponent<Image>()->sprite = SpriteNamed(q.answer);
        } else {
            // The caption takes child 0, so that Lista becomes child 1, where ListOf looks.
            Text* caption = Make("Respuesta", g)->AddComponent<Text>();
            Object* lista = Make("Lista", g);
            Make("Imagen", lista)->AddComponent<Image>()->sprite = SpriteNamed(q.answer);
            auto* dropdown = lista->AddComponent<Dropdown>();
            dropdown->captionText = caption;
            dropdown->AddOptions({"Elige...", "Sol", "Luna", "Estrella"});
        }
        return g;
    }
    void Field(Object* g) {
        Object* campo = Make("Campo", g);
        // The hint is a Text too and comes before the typed one, so a search for the first Text in
        // child order would find the hint and not the answer.
        Make("Placeholder", campo)->AddComponent<Text>()->text = "Escribe aquí";
        Text* shown = Make("Texto", campo)->AddComponent<Text>();
        campo->AddComponent<InputField>()->textComponent = shown;
    }
    // A riddle character with a trigger box; added to _personajes.
    Object* Zone(const std::string& name, Vector3 at, bool personaje = false) {
        Object* z = Make(name);
        z->transform.SetPosition(at);
        auto* box = z->AddComponent<BoxCollider>();
        box->size = {2, 2, 2};
        box->isTrigger = true;
        // `personaje` is the parameter here and hides the member of that name. Only when it is
        // true does the zone join _personajes; by default it is a plain trigger.
        if (personaje) mundo->_personajes.push_back(z);
        return z;
    }

    // Walks the character into a zone (and back out with Leave), one physics step at least.
    void Enter(Object* zone) {
        personaje->transform.SetPosition(zone->transform.position());
        Frames(2);
    }
    void Leave() {
        personaje->transform.SetPosition({-20, 0, 0});
        Frames(2);
    }

    // Answering as the panel's controls do.
    Object* QuestionOf(Object* panel, int i) { return &panel->transform.GetChild(i)->gameObject(); }
    // For Picture and Input questions only: in a list question child 0 is the caption, which has
    // no InputField.
    InputField* FieldOf(Object* g) { return g->transform.GetChild(0)->gameObject().GetComponent<InputField>(); }
    Dropdown* ListOf(Object* g) { return g->transform.GetChild(1)->gameObject().GetComponent<Dropdown>(); }
    Image* PictureOf(Object* g, Kind kind) {
        if (kind == Picture) return g->GetComponent<Image>();
        return g->transform.GetChild(1)->GetChild(0)->gameObject().GetComponent<Image>();
    }
    // Pass Picture for a picture question, since the default reads the answer with GetInputValue.
    void TypeInto(Object* g, const std::string& text, Kind kind = Input) {
        FieldOf(g)->SetText(text);
        if (kind == Picture) control->GetSpriteName(g);
        else control->GetInputValue(g);
        control->Evaluar();
    }
    void Choose(Object* g, int option) {
        ListOf(g)->SetValue(option);
        // Comes after SetValue, so that the controller reads the new choice, and before Evaluar,
        // which takes no question of its own.
        control->GetDropDownValue(g);
        control->Evaluar();
    }
    int LinesWith(const std::string& text) {
        int n = 0;
        // Compares the whole line, so a message that merely contains the text is not counted.
        for (auto& l : engine.log().Lines()) n += l.text == text;
        return n;
    }
    int Cues(const std::string& cue) {
        int n = 0;
        // Goes through the whole trace, so the cues of a single step are the difference between
        // two calls.
        for (auto& e : engine.trace().Events()) n += e.kind == "cue" && e.text == cue;
        return n;
    }
};

}  // namespace aula::testing
