#pragma once
// A ball table built in code: nine coloured balls (named after their colours, a sphere and a rigid
// body each) under "Bolas", the white ball "Ball" with its marker child, the aiming line, the
// launch button, the goal with its hit and miss rows of four slots, three word slots, the
// feedback object and the performance object with its score label; a top-down orthographic
// camera over a table top at height 3 that maps 60 screen pixels to one world unit (the screen's
// centre is the world's origin, +x to the right, +z up the screen).
#include <string>
#include <vector>

#include "activities/ball/Ball_Behaviour.h"
#include "activities/ball/BehaviourTurnos.h"
#include "activities/ball/Colliders.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/testing/ShellFixture.h"

namespace aula::testing {

// The demo's colours, by index in the turn table.
inline std::vector<std::string> BallNames() {
    return {"Rojo", "Verde", "Gris", "Amarillo", "Negro", "Rosado", "AzulClaro", "Morado", "Naranja"};
}

class BallFixture : public ShellFixture {
protected:
    BehaviourTurnos* turnos = nullptr;
    Colliders* goal = nullptr;
    Ball_Behaviour* white = nullptr;
    Object* whiteBall = nullptr;
    Object* aciertosRow = nullptr;
    Object* intentosRow = nullptr;
    Object* feedback = nullptr;
    Object* performance = nullptr;
    Text* score = nullptr;
    Button* lanzar = nullptr;
    LineRenderer* line = nullptr;
    std::vector<Object*> balls;
    std::vector<Image*> wordSlots;
    std::vector<std::shared_ptr<Sprite>> words;
    std::vector<std::shared_ptr<Sprite>> pictures;

    struct Options {
        int ballCount = 9;
        int wordCount = 9;
        int slotsPerRow = 4;
        bool performanceChild = true;
    };

    void Build(Options o) {
        Object* eye = Make("Camara");
        eye->tag = "MainCamera";
        eye->transform.SetPosition({0, 20, 0});
        eye->transform.SetEulerAngles({90, 0, 0});
        auto* camera = eye->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 6;

        Object* table = Make("Mesa");
        table->AddComponent<BoxCollider>()->size = {40, 6, 40};  // top at height 3

        Object* bolas = Make("Bolas");
        std::vector<std::string> names = BallNames();
        for (int k = 0; k < o.ballCount; ++k) {
            Object* b = Make(names[k], bolas);
            b->transform.SetLocalPosition({-4.0f + k, 3.4f, 3});
            b->AddComponent<SphereCollider>()->radius = 0.4f;
            b->AddComponent<Rigidbody>()->useGravity = false;
            balls.push_back(b);
        }
        whiteBall = Make("Ball");
        whiteBall->transform.SetLocalPosition({-2, 3.4f, 0});
        whiteBall->AddComponent<SphereCollider>()->radius = 0.4f;
        auto* body = whiteBall->AddComponent<Rigidbody>();
        body->useGravity = false;
        Make("Marca", whiteBall);

        Object* linea = Make("Linea");
        line = linea->AddComponent<LineRenderer>();

        Object* canvas = Make("Canvas");
        canvas->transform.SetPosition({640, 360, 0});
        canvas->AddComponent<RectTransform>()->size = {1280, 720};
        Object* boton = Make("Lanzar", canvas);
        boton->transform.SetLocalPosition({500, -300, 0});
        boton->AddComponent<RectTransform>()->size = {200, 80};
        boton->AddComponent<Image>();
        lanzar = boton->AddComponent<Button>();

        Object* palabras = Make("Palabras", canvas);
        for (int k = 0; k < 3; ++k) {
            Object* slot = Make("Palabra" + std::to_string(k), palabras);
            wordSlots.push_back(slot->AddComponent<Image>());
        }
        aciertosRow = Row("Aciertos", canvas, o.slotsPerRow);
        intentosRow = Row("Intentos", canvas, o.slotsPerRow);
        feedback = Make("Realimentacion", canvas);
        feedback->SetActive(false);
        performance = Make("Desempeno", canvas);
        if (o.performanceChild) score = Make("Puntaje", performance)->AddComponent<Text>();
        performance->SetActive(false);

        for (int k = 0; k < o.wordCount; ++k) words.push_back(MakeSprite("Palabra-" + std::to_string(k)));
        for (auto& n : names) pictures.push_back(MakeSprite(n));

        // Fields are set before the behaviours are created, as a scene file sets them.
        Object* juego = Make("Juego");
        juego->SetActive(false);
        turnos = juego->AddComponent<BehaviourTurnos>();
        for (Object* b : balls) turnos->ballsColors.push_back(b);
        for (auto& w : words) turnos->_spritesPalabras.push_back(w);
        for (Image* s : wordSlots) turnos->_palabrasUI.push_back(s);
        turnos->_desempeño = performance;
        turnos->_realimentacion = feedback;

        white = juego->AddComponent<Ball_Behaviour>();
        white->ball = whiteBall;
        white->line = linea;
        white->_buttonLanzar = lanzar;

        Object* meta = Make("Meta");
        meta->SetActive(false);
        meta->transform.SetPosition({0, 3.4f, -5});
        meta->AddComponent<BoxCollider>()->size = {4, 2, 1};
        goal = meta->AddComponent<Colliders>();
        goal->_behaviourTurnos = turnos;
        goal->_ballBehaviour = white;
        for (auto& p : pictures) goal->balls.push_back(p);
        goal->_intentos = intentosRow;
        goal->_aciertos = aciertosRow;
        juego->SetActive(true);
        meta->SetActive(true);
        Frames(1);
    }

    Object* Row(const std::string& name, Object* parent, int slots) {
        Object* row = Make(name, parent);
        for (int k = 0; k < slots; ++k) Make(name + std::to_string(k), row)->AddComponent<Image>()->color = Color::Clear();
        return row;
    }
    std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        scene->assets().Add(s);
        return s;
    }
    Object* Ball(const std::string& name) {
        for (Object* b : balls)
            if (b->name == name) return b;
        return nullptr;
    }
    // What the goal is told when a body runs into it.
    void IntoGoal(Object* body) {
        Collision c;
        c.collider = body->GetComponent<Collider>();
        c.gameObject = body;
        goal->OnCollisionEnter(c);
    }
    std::string SlotSprite(Object* row, int k) {
        auto s = row->transform.GetChild(k)->gameObject().GetComponent<Image>()->sprite;
        return s ? s->name : "none";
    }
    // Screen pixel of a world point on the table.
    static Vector2 Screen(float x, float z) { return {640 + 60 * x, 360 + 60 * z}; }
    bool Logged(const std::string& text) {
        for (const LogLine& l : engine.log().Lines())
            if (l.text == text) return true;
        return false;
    }
    int Warnings() {
        int n = 0;
        for (const LogLine& l : engine.log().Lines()) n += l.level == LogLevel::Warning;
        return n;
    }
};

}  // namespace aula::testing
