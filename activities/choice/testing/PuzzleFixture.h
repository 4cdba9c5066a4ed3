#pragma once
// A picture puzzle built in code: pieces Ficha_0.. (100 x 100 boxes on kinematic bodies) in a
// column on the left, their slots Ranura_0.. (100 x 100 polygon triggers, picture hidden) in a row
// on the board, the tray, the performance line and panel, and the interface with its model view.
// Touch positions are world units here, as on the puzzle's screen.
#include <string>
#include <vector>

#include "activities/choice/BehaviourRompecabezas.h"
#include "activities/choice/CollisionBehaviour.h"
#include "activities/choice/ControlInterfaz.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/UI.h"
#include "shell/ControlAudio.h"
#include "shell/testing/ShellFixture.h"

namespace aula::testing {

class PuzzleFixture : public ShellFixture {
protected:
    BehaviourRompecabezas* puzzle = nullptr;
    ControlInterfaz* interfaz = nullptr;
    Object* screen = nullptr;
    Object* bandeja = nullptr;
    Object* panel = nullptr;
    Text* linea = nullptr;
    Object* mostrar = nullptr;
    Object* ocultar = nullptr;
    Object* vista = nullptr;
    Object* elemento = nullptr;
    std::vector<Object*> fichas;
    std::vector<Object*> ranuras;

    void Build(int count) {
        Object* canvas = Make("Canvas");
        auto* audio = CueAudio(canvas);
        screen = Make("Rompecabezas", canvas);
        bandeja = Make("Bandeja", screen);
        bandeja->transform.SetLocalPosition({0, 140, 0});
        bandeja->AddComponent<RectTransform>()->size = {300, 1300};
        auto* grid = bandeja->AddComponent<GridLayoutGroup>();
        grid->SetEnabled(false);  // the pieces lie where the tests put them
        Object* juego = Make("Juego", screen);
        puzzle = juego->AddComponent<BehaviourRompecabezas>();
        puzzle->_controlAudio = audio;
        puzzle->_GridLayoutGroup = grid;
        for (int k = 0; k < count; ++k) {
            Object* ficha = Make("Ficha_" + std::to_string(k), screen);
            ficha->transform.SetPosition(TrayPlace(k));
            auto* body = ficha->AddComponent<Rigidbody2D>();
            body->SetBodyType(RigidbodyType2D::Kinematic);
            ficha->AddComponent<BoxCollider2D>()->size = {100, 100};
            fichas.push_back(ficha);
            puzzle->_fichas.push_back(ficha);
        }
        for (int k = 0; k < count; ++k) {
            Object* ranura = Make("Ranura_" + std::to_string(k), screen);
            ranura->transform.SetPosition(SlotPlace(k));
            ranura->AddComponent<Image>()->SetEnabled(false);
            auto* poligono = ranura->AddComponent<PolygonCollider2D>();
            poligono->points = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
            poligono->isTrigger = true;
            ranura->AddComponent<CollisionBehaviour>()->_rompecabezas = puzzle;
            ranuras.push_back(ranura);
            puzzle->_colliders.push_back(ranura);
        }
        panel = Make("Desempeno", screen);
        panel->SetActive(false);
        puzzle->_Desempeño = panel;
        linea = Make("Linea", screen)->AddComponent<Text>();
        puzzle->_TextDesempeño = linea;

        interfaz = Make("Interfaz", screen)->AddComponent<ControlInterfaz>();
        interfaz->_behaviourRompecabezas = puzzle;
        interfaz->_contenido = bandeja;
        mostrar = Make("Mostrar", screen);
        mostrar->AddComponent<Button>();
        ocultar = Make("Ocultar", screen);
        ocultar->AddComponent<Button>();
        ocultar->SetActive(false);
        vista = Make("Visualizacion", screen);
        auto controller = std::make_shared<AnimatorController>();
        controller->name = "Vista";
        controller->clips = {"Quieta", "Mostrar_Rompecabezas", "Ocultar_Rompecabezas"};
        scene->assets().Add(controller);
        vista->AddComponent<Animator>()->runtimeAnimatorController = controller;
        vista->SetActive(false);
        elemento = Make("Flechas", screen);
        interfaz->_elemetos = {elemento};
        interfaz->_mostrar = mostrar;
        interfaz->_ocultar = ocultar;
        interfaz->_visualizacion = vista;
        Frames(1);
    }

    static Vector3 TrayPlace(int k) { return {100, 100.0f + 120 * static_cast<float>(k), 0}; }
    static Vector3 SlotPlace(int k) { return {400.0f + 150 * static_cast<float>(k), 600, 0}; }

    void Touch(TouchPhase phase, Vector2 at, int frames = 2) {
        engine.input().SetTouch(0, phase, at);
        Frames(frames);
    }
    // Drags piece k by a touch 40 units left of its centre so that its centre ends at `to`,
    // and lets go. The touch point stays over the slot's trigger, so the piece follows.
    void Drag(int k, Vector3 to) {
        Vector3 from = fichas[static_cast<size_t>(k)]->transform.position();
        Touch(TouchPhase::Began, {from.x - 40, from.y});
        Touch(TouchPhase::Moved, {to.x - 40, to.y});
    }
    void Release() { Touch(TouchPhase::Ended, LastTouch()); }
    void DragAndRelease(int k, Vector3 to) {
        Drag(k, to);
        Release();
    }
    Vector2 LastTouch() { return engine.input().touchCount() ? engine.input().GetTouch(0).position : Vector2{}; }
    bool Placed(int k) const {
        return !fichas[static_cast<size_t>(k)]->activeSelf() &&
               ranuras[static_cast<size_t>(k)]->GetComponent<Image>()->enabled();
    }
};

}  // namespace aula::testing
