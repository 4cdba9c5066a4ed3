#pragma once
// A pairs board built in code: screens S0 (start), S1 (the board) and S2 (performance) under a
// canvas with a navigator and a cue player; an orthographic main camera that maps screen pixels
// onto world units; on S1 the game "Juego" with 24 cards C00..C23 (an image and a 2D box each, in a
// 6 x 4 grid) under "Cartas", their covers of the same names under "Panales" (hidden until the
// study countdown ends), the counters, the performance line and the finish control.
#include <algorithm>
#include <string>
#include <vector>

#include "activities/choice/BehaviourButtons.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/ControlNavegacion.h"
#include "shell/testing/ShellFixture.h"

namespace aula::testing {

class PairsFixture : public ShellFixture {
protected:
    ControlNavegacion* nav = nullptr;
    BehaviourButtons* game = nullptr;
    Object* panales = nullptr;
    Object* terminar = nullptr;
    Text* intentos = nullptr;
    Text* aciertos = nullptr;
    Text* desempeño = nullptr;
    std::vector<Object*> cards;
    std::vector<Object*> covers;
    std::vector<std::shared_ptr<aula::Sprite>> faces;  // the 12 distinct faces

    // The twelve face names, one per pair; answer pictures exist for every answer number given.
    void Build(const std::vector<std::string>& faceNames, const std::vector<std::string>& answerNames,
               int cardCount = 24) {
        cards.clear();
        covers.clear();
        faces.clear();
        Object* canvas = Make("Canvas");
        auto* audio = CueAudio(canvas);
        nav = canvas->AddComponent<ControlNavegacion>();
        nav->_controlAudio = audio;

        Object* eye = Make("Camara");
        eye->tag = "MainCamera";
        eye->transform.SetPosition({640, 360, -10});
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 360;

        std::vector<Object*> screens;
        // Hidden at once: the game deals when its screen is first shown.
        for (int k = 0; k < 3; ++k) {
            screens.push_back(Make("S" + std::to_string(k), canvas));
            screens.back()->SetActive(k == 0);
            nav->_ListaLayouts.push_back(screens.back());
        }
        Object* board = screens[1];
        Object* juego = Make("Juego", board);
        game = juego->AddComponent<BehaviourButtons>();
        game->_controlNavegacion = nav;
        game->_controlAudio = audio;
        for (const std::string& name : faceNames) faces.push_back(MakeSprite(name));
        for (auto& face : faces) {
            game->_sprites.push_back(face);
            game->_sprites.push_back(face);
        }
        for (const std::string& name : answerNames) game->_respuestas.push_back(MakeSprite(name));

        Object* cartas = Make("Cartas", board);
        panales = Make("Panales", board);
        for (int k = 0; k < cardCount; ++k) {
            std::string name = (k < 10 ? "C0" : "C") + std::to_string(k);
            Object* card = Make(name, cartas);
            card->transform.SetPosition({160.0f + 160 * (k % 6), 600.0f - 150 * (k / 6), 0});
            card->AddComponent<Image>();
            card->AddComponent<BoxCollider2D>()->size = {120, 120};
            cards.push_back(card);
            game->_buttons.push_back(card);
            Object* cover = Make(name, panales);
            cover->AddComponent<Image>();
            covers.push_back(cover);
            game->_panales.push_back(cover);
        }
        panales->SetActive(false);
        intentos = Make("Intentos", board)->AddComponent<Text>();
        aciertos = Make("Aciertos", board)->AddComponent<Text>();
        desempeño = Make("Desempeno", board)->AddComponent<Text>();
        game->_textIntentos = intentos;
        game->_textAciertos = aciertos;
        game->_desempeño = desempeño;
        terminar = Make("Terminar", board);
        terminar->SetActive(false);
        game->_terminar = terminar;
    }

    std::shared_ptr<aula::Sprite> MakeSprite(const std::string& name) {
        auto s = std::make_shared<aula::Sprite>();
        s->name = name;
        scene->assets().Add(s);
        return s;
    }

    // Shows the board (dealing happens then) and does what the study countdown does at zero.
    void ShowAndUnlock() {
        nav->GoToLayout(1);
        panales->SetActive(true);
        game->_multipleTouch = false;
        Frames(1);
    }

    // Presses and releases the primary pointer over a card (screen pixels are world units here).
    void Press(const Object* card) {
        Vector3 at = card->transform.position();
        engine.input().PointerPress({at.x, at.y});
        Frames(1);
        engine.input().PointerRelease();
        Frames(1);
    }

    std::shared_ptr<aula::Sprite> FaceOf(const Object* card) const { return card->GetComponent<Image>()->sprite; }
    // The two cards dealt this face.
    std::vector<Object*> CardsWith(const std::shared_ptr<aula::Sprite>& face) const {
        std::vector<Object*> out;
        for (Object* card : cards)
            if (FaceOf(card) == face) out.push_back(card);
        return out;
    }
    // Two cards with different faces.
    std::pair<Object*, Object*> Mismatch() const {
        for (Object* other : cards)
            if (FaceOf(other) != FaceOf(cards[0])) return {cards[0], other};
        return {nullptr, nullptr};
    }
    bool Covered(const Object* card) const {
        for (Object* cover : covers)
            if (cover->name == card->name) return cover->activeSelf();
        return false;
    }
    bool Choosable(const Object* card) const { return card->GetComponent<BoxCollider2D>()->enabled(); }
    std::vector<std::string> Names(const std::vector<Ref<Object>>& list) const {
        std::vector<std::string> out;
        for (auto& o : list) out.push_back(o ? o->name : "(none)");
        return out;
    }
    bool Logged(const std::string& part) {
        for (const LogLine& l : engine.log().Lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    size_t Warnings() {
        return static_cast<size_t>(std::count_if(engine.log().Lines().begin(), engine.log().Lines().end(),
                                                 [](const LogLine& l) { return l.level == LogLevel::Warning; }));
    }
};

// The demo's faces: ten right pairs, one with answer number 69 and one with 72.
inline std::vector<std::string> DemoFaces() {
    return {"Gato-9",  "Perro-12", "Pato-15",   "Vaca-18",  "Oveja-21", "Cerdo-24",
            "Burro-27", "Gallo-30", "Conejo-33", "Cabra-36", "Sapo-39",  "Raton-42"};
}
inline std::vector<std::string> DemoAnswers() {
    std::vector<std::string> out;
    for (int k = 39; k <= 72; k += 3) out.push_back("Respuesta-" + std::to_string(k));
    return out;
}

}  // namespace aula::testing
