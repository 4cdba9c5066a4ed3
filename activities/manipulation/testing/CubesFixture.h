#pragma once
// The cube-face activity built in code: five screens (the fifth, index 4, the performance screen
// with its Desempeno), a perspective main camera 10 units in front of the group "CubeFaces"
// (with its TransformFunctions), and eighteen cubes Cubo00.. in a 6 x 3 grid: cubes 2k and 2k + 1
// are a pair ("Par<k>"), each with a box collider, a kinematic body, a renderer whose slot 0 is
// its face and slot 1 its edge, and its CubeValidator.
#include <string>
#include <vector>

#include "activities/manipulation/CubeValidator.h"
#include "activities/manipulation/Manager3DCube.h"
#include "activities/manipulation/TransformFunctions.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/ControlNavegacion.h"
#include "shell/Desempeno.h"
#include "shell/testing/ShellFixture.h"
#include "engine/input/Input.h"

namespace aula::testing {

class CubesFixture : public ShellFixture {
protected:
    using Manager3DCube = Recursos::NUVA_UNIDAD_4::AI_NUVA5_MOD4_CARA_CONOCIDA::Scripts::Manager3DCube;
    Manager3DCube* game = nullptr;
    TransformFunctions* giro = nullptr;
    Desempeno* desempeno = nullptr;
    ControlNavegacion* nav = nullptr;
    Object* group = nullptr;
    Camera* camera = nullptr;
    std::vector<Object*> cubes;
    std::vector<Object*> screens;
    std::shared_ptr<Material> blanco;

    std::shared_ptr<Material> Mat(const std::string& name) {
        auto m = std::make_shared<Material>();
        m->name = name;
        scene->assets().Add(m);
        return m;
    }

    void Build() {
        Object* canvas = Make("Canvas");
        auto* audio = CueAudio(canvas);
        nav = canvas->AddComponent<ControlNavegacion>();
        nav->_controlAudio = audio;
        for (int k = 0; k < 5; ++k) {
            screens.push_back(Make("S" + std::to_string(k), canvas));
            screens.back()->SetActive(k == 2);
            nav->_ListaLayouts.push_back(screens.back());
        }
        Object* eye = Make("Camara");
        eye->tag = "MainCamera";
        eye->transform.SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->pixelSize = {1280, 720};

        blanco = Mat("Blanco");
        auto borde = Mat("Borde");
        group = Make("CubeFaces", screens[2]);
        giro = group->AddComponent<TransformFunctions>();
        for (int k = 0; k < 18; ++k) {
            Object* cube = Make((k < 10 ? "Cubo0" : "Cubo") + std::to_string(k), group);
            cube->transform.SetLocalPosition({-3.75f + 1.5f * static_cast<float>(k % 6), 1.5f - 1.5f * static_cast<float>(k / 6), 0});
            cube->AddComponent<BoxCollider>();
            cube->AddComponent<Rigidbody>()->isKinematic = true;
            auto* r = cube->AddComponent<MeshRenderer>();
            r->sharedMaterials = {Mat("Cara" + std::to_string(k / 2)), borde};
            auto* v = cube->AddComponent<CubeValidator>();
            v->_WitheMaterial = blanco;
            v->NameCube = "Par" + std::to_string(k / 2);
            cubes.push_back(cube);
        }
        Object* juego = Make("Juego", screens[2]);
        game = juego->AddComponent<Manager3DCube>();
        game->CubeFaces = group;
        game->CubesList.assign(cubes.begin(), cubes.end());
        game->aciertosText = Make("Aciertos", screens[2])->AddComponent<Text>();
        game->_ControlAudio = audio;
        game->_ControlNavegacion = nav;
        giro->_Manager3DCube = game;
        desempeno = screens[4]->AddComponent<Desempeno>();
        desempeno->AciertosText = Make("Aciertos", screens[4])->AddComponent<Text>();
        desempeno->ProgresoText = Make("Progreso", screens[4])->AddComponent<Text>();
        desempeno->_Manager3DCube = game;
        game->_desempeño = desempeno;
        Frames(1);
    }

    // Presses and releases the primary pointer over a cube (two frames).
    void Tap(Object* cube) {
        Vector3 at = camera->WorldToScreenPoint(cube->transform.position());
        TapAt({at.x, at.y});
    }
    void TapAt(Vector2 at) {
        engine.input().PointerPress(at);
        Frames(1);
        engine.input().PointerRelease();
        Frames(1);
    }
    // Both cubes tapped and the pair's judging over (0.6 s).
    void Pair(int a, int b) {
        Tap(cubes[static_cast<size_t>(a)]);
        Tap(cubes[static_cast<size_t>(b)]);
        Seconds(0.65);
    }
    std::string Slot0(int k) { return cubes[static_cast<size_t>(k)]->GetComponent<Renderer>()->sharedMaterials[0]->name; }
    Color Slot1(int k) { return cubes[static_cast<size_t>(k)]->GetComponent<Renderer>()->sharedMaterials[1]->color; }
    float Yaw() { return group->transform.eulerAngles().y; }
};

}  // namespace aula::testing
