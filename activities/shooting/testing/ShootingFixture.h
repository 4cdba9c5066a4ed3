/*
 * Gives the shooting tests a complete, wired scene and short helpers to aim, shoot and read the
 * result. SetUp builds the targets first, then the camera with its aim, then the ball, because the
 * later parts take references to the earlier ones. The aim and the ball end up pointing at each
 * other. Tests act through LookAt and Shoot, then read the outcome as plain text through Tags,
 * LightOf and Shown, which depend on the names given to materials and sprites here.
 */
#pragma once
// A shooting range built in code: an activity screen and a performance screen under a navigator,
// an aiming camera (Raycast, Laser, line) at (0, 2, -1) looking along +z, three open targets at
// z 12 (x -3, 0, 3; 1.5 wide, 2 high) with two lights and a word each, and the ball on a launcher
// at (0, 1, 0).
#include <string>
#include <vector>

#include "activities/shooting/Laser.h"
#include "activities/shooting/ParabolicShoot.h"
#include "activities/shooting/Raycast.h"
#include "activities/shooting/Target_validator.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "shell/ControlAudio.h"
#include "shell/testing/ShellFixture.h"

namespace aula::testing {

using Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts::Laser;
using Recursos::NUVA::MODULO_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts::Raycast;
using Recursos::NUVA_UNIDAD_3::AI_NUVA2_MOD3_TIRO_BLANCO_LECTOR::Scripts::ParabolicShoot;

class ShootingFixture : public ShellFixture {
protected:
    // The name is what LightOf returns, so each material needs its own.
    AssetRef<Material> Mat(const std::string& name) {
        auto m = std::make_shared<Material>();
        m->name = name;
        scene->assets().Add(m);
        return m;
    }
    AssetRef<Sprite> Word(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        scene->assets().Add(s);
        return s;
    }
    Object* Target(int i) {
        Object* t = Make("Blanco" + std::to_string(i), actividad);
        t->tag = "target";
        t->transform.SetPosition({-3.0f + 3.0f * static_cast<float>(i), 2, 12});
        t->AddComponent<BoxCollider>()->size = {1.5f, 2, 0.2f};
        t->AddComponent<MeshRenderer>()->SetSharedMaterial(ring);
        auto* v = t->AddComponent<Target_validator>();
        for (const char* light : {"Luz1", "Luz2"}) {
            Object* l = Make(light, t);
            // The fourth character is the digit: '1' in Luz1 picks the first material here and the
            // first light field below.
            l->AddComponent<MeshRenderer>()->SetSharedMaterial(light[3] == '1' ? luz1 : luz2);
            (light[3] == '1' ? v->_light1 : v->_light2) = l;
        }
        // The order of the children counts: Luz1, Luz2, Marco, Palabra makes the word child 3, the
        // index Shown reads.
        Make("Marco", t);
        Object* word = Make("Palabra", t);
        auto* sr = word->AddComponent<SpriteRenderer>();
        // Names read target-attempt, so P2-4 is target 2's word for attempt 4, and a test can tell
        // from the name which word is on show.
        for (int a = 0; a < 6; ++a) v->_Palabras.push_back(Word("P" + std::to_string(i) + "-" + std::to_string(a)));
        sr->sprite = v->_Palabras[0];
        return t;
    }

    void SetUp() override {
        Object* canvas = Make("Canvas");
        actividad = Make("Actividad", canvas);
        desempeno = Make("Desempeno", canvas);
        // Hidden from the start, so that a test can see the step to it as a change.
        desempeno->SetActive(false);
        Object* audio = Make("Audio");
        audio->AddComponent<AudioSource>();
        auto* control = audio->AddComponent<ControlAudio>();
        for (const char* c : {"toque", "bien", "mal"}) control->_clips.push_back(Clip(c, 0.5f));
        navegador = canvas->AddComponent<ControlNavegacion>();
        navegador->_controlAudio = control;
        // The order here is the order of the steps: the activity first and the result screen last,
        // with nothing after it.
        navegador->_ListaLayouts = {actividad, desempeno};
        physics = &scene->System<PhysicsWorld>();

        for (int i = 0; i < 3; ++i) targets.push_back(Target(i));
        aimObject = Make("Camara", actividad);
        aimObject->transform.SetPosition({0, 2, -1});
        camera = aimObject->AddComponent<Camera>();
        aimObject->AddComponent<LineRenderer>();
        laser = aimObject->AddComponent<Laser>();
        Object* start = Make("Inicio", aimObject);
        // Off the camera's centre in x and y, so a beam that began at the camera itself would fail
        // the test of its start.
        start->transform.SetLocalPosition({0.5f, -0.5f, 0});
        laser->StartPoint = start;
        aim = aimObject->AddComponent<Raycast>();
        aim->Ring = ring;
        aim->_light1 = luz1;
        aim->_light2 = luz2;
        aim->TrueLight = bien;
        aim->FalseLight = mal;
        aim->Withe = blanca;
        for (Object* t : targets) aim->Targets.push_back(t);
        aim->_mira = Make("Mira", actividad);
        // Half the pixel size is the centre of the screen, so the crosshair ray runs along the
        // camera's view.
        aim->_mira->transform.SetPosition({camera->pixelSize.x / 2, camera->pixelSize.y / 2, 0});

        Object* launcher = Make("Lanzador", actividad);
        launcher->transform.SetPosition({0, 1, 0});
        ballObject = Make("Bola", launcher);
        ballObject->AddComponent<SphereCollider>()->radius = 0.2f;
        body = ballObject->AddComponent<Rigidbody>();
        // Kinematic while it waits, so gravity does not pull it off the launcher; OnLauncher
        // checks this flag.
        body->isKinematic = true;
        ballObject->AddComponent<TrailRenderer>();
        ball = ballObject->AddComponent<ParabolicShoot>();
        ball->_Camera = aim;
        ball->_controlNavegacion = navegador;
        ball->_startVelocity = {0, 1, 0};
        ball->_textAciertos = Make("Aciertos", canvas)->AddComponent<Text>();
        ball->_textIntentos = Make("Intentos", canvas)->AddComponent<Text>();
        ball->_textAciertos->text = "0";
        ball->_textIntentos->text = "0";
        // Closes the loop between aim and ball. Raycast writes to Ball as soon as it runs, so this
        // has to come before the first frame below.
        aim->Ball = ball;
        Frames(1);
        Seconds(1.6);  // past the ball's first reset
    }

    // Turns the camera to look at a point.
    void LookAt(Vector3 p) { aimObject->transform.LookAt(p); }
    void LookAtTarget(int i) { LookAt(targets[static_cast<size_t>(i)]->transform.position()); }
    // Aims at target i for two frames (the first makes it the aimed one), presses the launch
    // button and runs until the ball is judged and locked (a little past 3.2 s).
    void Shoot(int i, double seconds = 3.5) {
        LookAtTarget(i);
        Frames(2);
        ball->ButtonLanzar();
        Seconds(seconds);
    }
    Target_validator& Validator(int i) { return *targets[static_cast<size_t>(i)]->GetComponent<Target_validator>(); }
    std::string LightOf(int i, int light) {
        Target_validator& v = Validator(i);
        // Any value of light other than 1 reads the second light.
        Object& l = light == 1 ? *v._light1 : *v._light2;
        return l.GetComponent<MeshRenderer>()->sharedMaterial()->name;
    }
    std::string Tags() {
        std::string out;
        for (Object* t : targets) out += (out.empty() ? "" : " ") + t->tag;
        return out;
    }
    std::string Shown(int i) {
        return targets[static_cast<size_t>(i)]->transform.GetChild(3)->gameObject().GetComponent<SpriteRenderer>()->sprite->name;
    }
    // Lines of the log equal to text.
    int Logged(const std::string& text) {
        int n = 0;
        for (auto& l : engine.log().Lines()) n += l.text == text;
        return n;
    }
    // Both signs are needed: the parent alone would not show that the body is held still again.
    bool OnLauncher() { return body->isKinematic && ballObject->transform.parent() && ballObject->transform.parent()->gameObject().name == "Lanzador"; }

    // These initialisers run in the constructor, before SetUp, and Mat uses scene, so the base
    // class must have made it by then.
    AssetRef<Material> ring = Mat("Anillo"), luz1 = Mat("Luz1"), luz2 = Mat("Luz2"), bien = Mat("Bien"),
                       mal = Mat("Mal"), blanca = Mat("Blanca");
    Object* actividad = nullptr;
    Object* desempeno = nullptr;
    ControlNavegacion* navegador = nullptr;
    PhysicsWorld* physics = nullptr;
    // Filled in index order, which Validator, LightOf, Shown and Tags rely on.
    std::vector<Object*> targets;
    Object* aimObject = nullptr;
    Camera* camera = nullptr;
    Laser* laser = nullptr;
    Raycast* aim = nullptr;
    Object* ballObject = nullptr;
    Rigidbody* body = nullptr;
    ParabolicShoot* ball = nullptr;
};

}  // namespace aula::testing
