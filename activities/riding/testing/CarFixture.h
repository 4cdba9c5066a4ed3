/*
 * Wires up a complete car quiz and lets a test drive it by direct calls. Build makes the screen
 * with its pictures and flags first, then the car, links the two to each other, and activates both
 * before running one frame. After that, Pass and Enter hand collision and trigger events straight
 * to the components, so a test need not steer the car into anything. SpriteOf, MaterialOf and
 * Warnings read back the results.
 */
#pragma once
// A car quiz built in code: the car "Car_Racing" (a rigid body, a box collider, an audio source,
// four wheel colliders and their visible wheels, the arms) on a ground box, the screen "Actividad"
// with M9U4ControlActivity and M9U4ControlUI, the concept and key-word panels (five word images
// with an inner image each, unless told fewer), the paragraph and question pictures, the four
// answer options, five concept flags "Concepto_0".. and five key flags "Clave_0".. (a skinned mesh,
// a box collider and Flags each), the three track triggers and the cue player.
#include <string>
#include <vector>

#include "activities/riding/CarController.h"
#include "activities/riding/Flags.h"
#include "activities/riding/M9U4ControlActivity.h"
#include "activities/riding/M9U4ControlCollision.h"
#include "activities/riding/M9U4ControlUI.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/testing/ShellFixture.h"

namespace aula::testing {

class CarFixture : public ShellFixture {
protected:
    // The plain pointers stay null until Build fills them; the fixture borrows these objects and
    // does not delete them.
    CarController* car = nullptr;
    M9U4ControlActivity* activity = nullptr;
    M9U4ControlUI* ui = nullptr;
    Object* carObject = nullptr;
    Object* conceptos = nullptr;
    Object* claves = nullptr;
    Object* startCollision = nullptr;
    Object* clavesCollision = nullptr;
    Object* questionCollision = nullptr;
    Object* desempeño = nullptr;
    Image* parrafo = nullptr;
    Image* pregunta = nullptr;
    std::vector<Image*> numbers;
    std::vector<Object*> flagsConcepto, flagsClave;
    std::vector<WheelCollider*> wheels;  // FL, FR, BL, BR
    std::shared_ptr<Material> matConcepto, matClave, matTrue, matFalse;

    // Sizes a test can shrink or grow; panelWords applies to both panels, keyFlags to the key
    // flags alone, since the concept flags are fixed at five.
    struct Options {
        int panelWords = 5;
        int keyFlags = 5;
        // The first clip is "motor" and any further one "freno"; 0 leaves the car's list empty.
        int clips = 2;
        int paragraphs = 4;
        int questions = 4;
    };

    // Call it once per fixture: the vectors are appended to, so after a second call numbers[0]
    // would still be the first build's image.
    void Build(Options o) {
        Object* ground = Make("Suelo");
        // With a height of 1 centred at -0.5, the ground's top lies at y = 0, the level where the
        // flags' boxes begin.
        ground->transform.SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {200, 1, 200};

        auto* audio = CueAudio(nullptr);

        Object* screen = Make("Actividad");
        // The screen stays inactive while its fields are filled, so its components are not active
        // with half their references set.
        screen->SetActive(false);
        activity = screen->AddComponent<M9U4ControlActivity>();
        ui = screen->AddComponent<M9U4ControlUI>();
        conceptos = Panel("Conceptos", screen, o.panelWords);
        claves = Panel("Claves", screen, o.panelWords);
        parrafo = Make("Parrafo", screen)->AddComponent<Image>();
        pregunta = Make("Pregunta", screen)->AddComponent<Image>();
        pregunta->gameObject().SetActive(false);
        for (int k = 1; k <= 4; ++k) numbers.push_back(Make("N" + std::to_string(k), screen)->AddComponent<Image>());
        desempeño = Make("Desempeno", screen);
        ui->_textDesempeño = Make("Linea", desempeño)->AddComponent<Text>();
        desempeño->SetActive(false);
        ui->_desempeño = desempeño;
        ui->_textIntentos = Make("Intentos", screen)->AddComponent<Text>();
        ui->_textAciertos = Make("Aciertos", screen)->AddComponent<Text>();

        activity->_parrafo = parrafo;
        activity->_parrafoQuestion = pregunta;
        activity->_conceptos = conceptos;
        activity->_claves = claves;
        // The four lists run in parallel with 17 sprites each, and the index equals the number in
        // the name: entry 3 pairs "Concepto-3" with "ConceptoVisto-3".
        for (int k = 0; k <= 16; ++k) {
            std::string n = std::to_string(k);
            activity->_wordsConcepto.push_back(MakeSprite("Concepto-" + n));
            activity->_wordsConceptoEvaluadas.push_back(MakeSprite("ConceptoVisto-" + n));
            activity->_wordsClave.push_back(MakeSprite("Clave-" + n));
            activity->_wordsClaveEvaluadas.push_back(MakeSprite("ClaveVista-" + n));
        }
        for (int k = 0; k < o.paragraphs; ++k) activity->_parrafos.push_back(MakeSprite("Parrafo-" + std::to_string(k)));
        for (int k = 0; k < o.questions; ++k) activity->_parrafosQuestion.push_back(MakeSprite("Pregunta-" + std::to_string(k)));
        activity->N1 = numbers[0];
        activity->N2 = numbers[1];
        activity->N3 = numbers[2];
        activity->N4 = numbers[3];
        // Names count from 1 but the lists from 0, so _RedNumbers[0] is "Rojo-1" and belongs with
        // N1.
        for (int k = 1; k <= 4; ++k) {
            std::string n = std::to_string(k);
            activity->_defaultNumbers.push_back(MakeSprite("Numero-" + n));
            activity->_RedNumbers.push_back(MakeSprite("Rojo-" + n));
            activity->_GreenNumbers.push_back(MakeSprite("Verde-" + n));
        }
        startCollision = Make("StartCollision", screen);
        clavesCollision = Make("ColliderClaves", screen);
        clavesCollision->SetActive(false);
        questionCollision = Make("ColliderQuestion", screen);
        activity->_startCollision = startCollision;
        activity->_clavesCollision = clavesCollision;
        activity->_questionCollision = questionCollision;

        matConcepto = MakeMaterial("BanderaConcepto");
        matClave = MakeMaterial("BanderaClave");
        matTrue = MakeMaterial("BanderaBien");
        matFalse = MakeMaterial("BanderaMal");
        // The concept flags stand 4 apart at z = 10, 14, 18, 22 and 26; the key flags follow from
        // z = 40, up to 56 when there are five.
        for (int k = 0; k < 5; ++k)
            flagsConcepto.push_back(Flag("Concepto_" + std::to_string(k), screen, matConcepto, false, audio, 10.0f + 4 * k));
        for (int k = 0; k < o.keyFlags; ++k)
            flagsClave.push_back(Flag("Clave_" + std::to_string(k), screen, matClave, true, audio, 40.0f + 4 * k));
        // Copied in the same order, so index k means the same flag in the fixture and in the
        // activity.
        for (Object* f : flagsConcepto) activity->_flagsConcepto.push_back(f);
        for (Object* f : flagsClave) activity->_flagsClave.push_back(f);

        carObject = Make("Car_Racing");
        carObject->SetActive(false);
        carObject->transform.SetPosition({0, 0.6f, 0});
        carObject->AddComponent<Rigidbody>()->mass = 800;
        carObject->AddComponent<BoxCollider>()->size = {1.6f, 0.6f, 3.6f};
        carObject->AddComponent<AudioSource>()->playOnAwake = false;
        car = carObject->AddComponent<CarController>();
        const char* names[] = {"FL", "FR", "BL", "BR"};
        // Same order as the names: negative x is left, positive z is front, so entry 1 is FR at
        // (0.8, 0, 1.3).
        Vector3 at[] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        for (int k = 0; k < 4; ++k) {
            Object* w = Make(std::string("Wheel") + names[k], carObject);
            w->transform.SetLocalPosition(at[k]);
            wheels.push_back(w->AddComponent<WheelCollider>());
        }
        car->WheelFL = wheels[0];
        car->WheelFR = wheels[1];
        car->WheelBL = wheels[2];
        car->WheelBR = wheels[3];
        // The visible wheels are made without the car as parent, unlike the wheel colliders, so
        // they do not move along with it by themselves.
        car->FL = Make("RuedaFL");
        car->FR = Make("RuedaFR");
        car->BL = Make("RuedaBL");
        car->BR = Make("RuedaBR");
        car->_arms = Make("Brazos", carObject);
        car->_m9U4ControlActivity = activity;
        car->_m9U4ControlUi = ui;
        for (int k = 0; k < o.clips; ++k) car->_clips.push_back(Clip(k == 0 ? "motor" : "freno", 1));
        activity->_carController = car;

        // The screen goes first, so the activity and its UI are already active when the car is
        // switched on.
        screen->SetActive(true);
        carObject->SetActive(true);
        Frames(1);
    }

    Object* Panel(const std::string& name, Object* parent, int words) {
        Object* panel = Make(name, parent);
        for (int k = 0; k < words; ++k) {
            Object* w = Make(name + std::to_string(k), panel);
            w->AddComponent<Image>();
            // The inner image sits on a child object, so GetComponent on the word itself finds the
            // outer one, as Word does.
            Make("Marco", w)->AddComponent<Image>();
        }
        return panel;
    }
    // Needs ui, activity and both result materials already set, since it stores their current
    // values in the flag. `key` becomes _FlagState: false for concept flags, true for key flags.
    Object* Flag(const std::string& name, Object* parent, const std::shared_ptr<Material>& m, bool key, ControlAudio* audio,
                 float z) {
        Object* f = Make(name, parent);
        f->transform.SetPosition({0, 1, z});
        f->AddComponent<SkinnedMeshRenderer>()->SetSharedMaterial(m);
        f->AddComponent<BoxCollider>()->size = {3, 2, 0.2f};
        auto* flag = f->AddComponent<Flags>();
        flag->_FlagEnable = true;
        flag->_FlagState = key;
        flag->_controAudio = audio;
        flag->_materialTrue = matTrue;
        flag->_materialFalse = matFalse;
        flag->_m9U4ControlUi = ui;
        flag->_m9U4ControlActivity = activity;
        return f;
    }
    std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        scene->assets().Add(s);
        return s;
    }
    std::shared_ptr<Material> MakeMaterial(const std::string& name) {
        auto m = std::make_shared<Material>();
        m->name = name;
        scene->assets().Add(m);
        return m;
    }
    // A missing image and an image without a sprite both read "none".
    static std::string SpriteOf(const Image* image) { return image && image->sprite ? image->sprite->name : "none"; }
    // k counts the children in the order Panel made them and must stay below panelWords.
    Image* Word(Object* panel, int k) { return panel->transform.GetChild(k)->gameObject().GetComponent<Image>(); }
    Flags* FlagOf(Object* f) { return f->GetComponent<Flags>(); }
    std::string MaterialOf(Object* f) { return f->GetComponent<SkinnedMeshRenderer>()->sharedMaterial()->name; }
    // The car (or another body) running into a flag, as the physics tells the flag.
    void Pass(Object* flag, Object* body = nullptr) {
        Object* by = body ? body : carObject;
        // The collision is told from the flag's side, so the collider and object are those of the
        // body that hit it.
        Collision c;
        c.collider = by->GetComponent<Collider>();
        c.gameObject = by;
        FlagOf(flag)->OnCollisionEnter(c);
    }
    // The car's colliders entering a track trigger of that name.
    void Enter(const std::string& trigger) {
        Object* t = scene->Find(trigger);
        if (!t) t = Make(trigger);
        // Only an object without a box collider is moved and given one; a trigger prepared by an
        // earlier call is used as it is.
        if (!t->GetComponent<BoxCollider>()) {
            t->transform.SetPosition({500, 0, 500});  // away from the car: only this call enters it
            t->AddComponent<BoxCollider>()->isTrigger = true;
        }
        car->OnTriggerEnter(*t->GetComponent<BoxCollider>());
    }
    int Warnings() {
        // Counts over the whole log, including warnings raised during Build, so compare with an
        // earlier count to test a single step.
        int n = 0;
        for (const LogLine& l : engine.log().Lines()) n += l.level == LogLevel::Warning;
        return n;
    }
};

}  // namespace aula::testing
