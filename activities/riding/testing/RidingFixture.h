#pragma once
// The shell around a riding game for its tests: the cue player, a navigator over three screens
// (start, activity, performance; the activity shown), the shell's score counter and the two
// labels a score keeper writes, plus helpers for signs and log lines.
#include <algorithm>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/ControlNavegacion.h"
#include "shell/ControlPuntaje.h"
#include "shell/testing/ShellFixture.h"

namespace aula::testing {

class RidingFixture : public ShellFixture {
protected:
    ControlAudio* audio = nullptr;
    ControlNavegacion* nav = nullptr;
    ControlPuntaje* puntaje = nullptr;
    Object* actividad = nullptr;
    Object* desempeno = nullptr;
    Text* textoAciertos = nullptr;
    Text* textoIntentos = nullptr;

    RidingFixture() {
        Object* a = Make("Audio");
        a->AddComponent<AudioSource>()->playOnAwake = false;
        audio = a->AddComponent<ControlAudio>();
        for (const char* name : {"toque", "bien", "mal", "acertijo"}) audio->_clips.push_back(Clip(name, 0.5f));
        Object* canvas = Make("Canvas");
        nav = canvas->AddComponent<ControlNavegacion>();
        nav->_controlAudio = audio;
        Object* inicio = Make("Inicio", canvas);
        actividad = Make("Actividad", canvas);
        desempeno = Make("Desempeno", canvas);
        nav->_ListaLayouts = {inicio, actividad, desempeno};
        nav->GoToLayout(1);
        Object* p = Make("Puntaje", actividad);
        puntaje = p->AddComponent<ControlPuntaje>();
        puntaje->CantidadRespuestasCorrectas = 3;
        puntaje->textoAciertos = Make("PuntajeAciertos", p)->AddComponent<Text>();
        puntaje->textoProgreso = Make("PuntajeProgreso", p)->AddComponent<Text>();
        textoAciertos = Make("Aciertos", actividad)->AddComponent<Text>();
        textoIntentos = Make("Intentos", actividad)->AddComponent<Text>();
    }

    std::shared_ptr<Sprite> SpriteNamed(const std::string& name) {
        if (auto s = scene->assets().Find<Sprite>(name)) return s;
        auto s = std::make_shared<Sprite>();
        s->name = name;
        scene->assets().Add(s);
        return s;
    }
    // A sign object with its look and a trigger, tagged `tag`.
    Object* SignObject(const std::string& name, const std::string& tag, Object* parent = nullptr) {
        Object* o = Make(name, parent);
        o->tag = tag;
        o->AddComponent<SpriteRenderer>()->sprite = SpriteNamed("Letrero");
        o->AddComponent<BoxCollider>()->isTrigger = true;
        return o;
    }
    // How many log lines read exactly `text`.
    int Lines(const std::string& text) {
        auto& lines = engine.log().Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.text == text; }));
    }
    // The texts of the log lines from line number `from` on, joined by "|".
    std::string LinesSince(size_t from) {
        std::string out;
        auto& lines = engine.log().Lines();
        for (size_t i = from; i < lines.size(); ++i) out += (out.empty() ? "" : "|") + lines[i].text;
        return out;
    }
    int Shown() { return nav->LayoutActual(); }
};

}  // namespace aula::testing
