/*
 * Plays the light-panel quiz end to end against a scene built in code. Build wires pointer, wheel,
 * buttons and panels together and runs one frame so that Start has read the button colour. The
 * helpers then stack up: RestOn puts a sector under the pointer, Tap presses a button through the
 * camera, Answer joins both and waits out the result, and Play turns a string of r and w into a
 * whole game. Pointer contacts are fed in by hand, so a test decides which sector is seen and how
 * often.
 */
#include "activities/choice/Actividad_11.h"

#include <map>
#include <set>

#include "activities/choice/BehaviourColisinador.h"
#include "activities/choice/Behaviour_Ruleta.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "shell/testing/ShellFixture.h"
#include "engine/input/Input.h"

using namespace aula;

namespace {

// Alphabetical, and not the order of the positions (Cyan is 1, Verde 2). Build fills _frases in
// this order and the table in ThePointerReadsEachSectorOfTheColourTable follows it, so index i
// means the same sector in all three.
const char* const kSectores[] = {"Amarillo", "Azul", "Cyan", "Naranja", "Rojo", "Rosado", "Verde"};

// A light panel built in code: a camera looking along +z at seven numbered buttons (cubes with a
// box collider, 1 to 7 from left to right), the roulette with its seven sectors, the pointer (its
// trigger hooks are called by the tests, as the physics would), the light panel, the counters,
// the help pop-up and the performance panel. The roulette starts held at rest.
class LightPanelTest : public aula::testing::ShellFixture {
protected:
    Actividad_11* actividad = nullptr;
    BehaviourColisinador* puntero = nullptr;
    Behaviour_Ruleta* ruleta = nullptr;
    Animator* luces = nullptr;
    Camera* camera = nullptr;
    Object* popUp = nullptr;
    Object* desempeño = nullptr;
    Text* linea = nullptr;
    Text* textIntentos = nullptr;
    Text* textAciertos = nullptr;
    Image* fondo = nullptr;
    Image* frase = nullptr;
    std::map<std::string, Object*> sectores;
    std::vector<Object*> botones;
    std::vector<std::shared_ptr<Sprite>> frases;

    LightPanelTest() { Build(); }
    // Called again by the pop-up test after a new scene, so the containers are emptied first;
    // otherwise botones.at(0) would still point to a button of the scene before.
    void Build() {
        sectores.clear();
        botones.clear();
        frases.clear();
        Object* canvas = Make("Canvas");
        auto* audio = CueAudio(canvas);

        Object* eye = Make("Camara");
        eye->tag = "MainCamera";
        camera = eye->AddComponent<Camera>();

        auto gris = std::make_shared<Material>();
        gris->name = "Boton";
        gris->color = {0.8f, 0.8f, 0.8f, 1};
        scene->assets().Add(gris);
        for (int k = 1; k <= 7; ++k) {
            Object* b = Make(std::to_string(k));
            // The x runs from -4.5 for button 1 through 0 for button 4 to 4.5 for button 7. All
            // sit at y -2, below the line of sight to the wheel, so a tap on a sector does not
            // strike a button on the way.
            b->transform.SetPosition({-4.5f + 1.5f * k - 1.5f, -2, 10});
            b->AddComponent<BoxCollider>();
            // One grey for all seven, so the colour Start takes from the first button is right for
            // the others too.
            b->AddComponent<MeshRenderer>()->SetSharedMaterial(gris);
            botones.push_back(b);
        }

        Object* wheel = Make("Ruleta");
        wheel->transform.SetPosition({0, 3, 20});
        auto* rb = wheel->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        auto* giro = wheel->AddComponent<AudioSource>();
        giro->playOnAwake = false;
        giro->loop = true;
        giro->clip = Clip("giro", 1);
        ruleta = wheel->AddComponent<Behaviour_Ruleta>();
        ruleta->_stateGiro = true;
        for (const char* name : kSectores) {
            Object* s = Make(name, wheel);
            s->AddComponent<BoxCollider>();
            s->AddComponent<MeshRenderer>();
            sectores[name] = s;
        }

        fondo = Make("Fondo", canvas)->AddComponent<Image>();
        frase = Make("Frase", canvas)->AddComponent<Image>();
        puntero = Make("Puntero")->AddComponent<BehaviourColisinador>();
        puntero->_background = fondo;
        puntero->_frase = frase;
        for (const char* name : kSectores) {
            frases.push_back(std::make_shared<Sprite>());
            frases.back()->name = std::string("Frase-") + name;
            puntero->_frases.push_back(frases.back());
        }

        auto controller = std::make_shared<AnimatorController>();
        controller->name = "Luces";
        controller->clips = {"Luces_Idle", "Luces_Bien", "Luces_Mal"};
        scene->assets().Add(controller);
        // The controller holds clip names alone; an asset of each name is added beside it for the
        // states that Luces plays.
        for (const std::string& state : controller->clips) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = state;
            scene->assets().Add(clip);
        }
        luces = Make("Luces")->AddComponent<Animator>();
        luces->runtimeAnimatorController = controller;

        popUp = Make("Ayuda", canvas);
        popUp->SetActive(false);
        desempeño = Make("Desempeno", canvas);
        linea = Make("Linea", desempeño)->AddComponent<Text>();
        desempeño->SetActive(false);
        textIntentos = Make("Intentos", canvas)->AddComponent<Text>();
        textAciertos = Make("Aciertos", canvas)->AddComponent<Text>();

        actividad = Make("Actividad")->AddComponent<Actividad_11>();
        actividad->_behaviourColisinador = puntero;
        actividad->_behaviourRuleta = ruleta;
        actividad->_controlAudio = audio;
        for (Object* b : botones) actividad->_botones.push_back(b);
        actividad->_desempeño = desempeño;
        actividad->_textIntentos = textIntentos;
        actividad->_textAciertos = textAciertos;
        actividad->_textPopUp = popUp;
        actividad->_luces = &luces->gameObject();
        puntero->_actividad = actividad;
        // Every field has to be set by now: this frame runs Start, which reads _botones[0], and an
        // empty list would leave _defaultColor unread.
        Frames(1);
    }

    // The roulette comes to rest with `sector` under the pointer.
    void RestOn(const std::string& sector) {
        // Waits for a real spin to slow down, for at most 1000 frames. A failed ASSERT leaves this
        // helper alone, not the test that called it, so the caller runs on after the failure is
        // recorded.
        for (int k = 0; k < 1000 && !ruleta->_stateRuleta; ++k) Frames(1);
        ASSERT_TRUE(ruleta->_stateRuleta);
        // Stands in for the physics contact: it sets _posF and _ObjectColor, which the next tap is
        // judged by.
        puntero->OnTriggerStay(*sectores.at(sector)->GetComponent<Collider>());
    }
    void Tap(Object* target) {
        // Goes through the camera and the ray like a player's tap, so an object in front of the
        // target would take it. Press and release get a frame each, and the press is seen as new
        // in the first alone. After a seventh answer the second frame is the one that writes the
        // score line and starts Terminar.
        Vector3 p = camera->WorldToScreenPoint(target->transform.position());
        engine.input().PointerPress({p.x, p.y});
        Frames(1);
        engine.input().PointerRelease();
        Frames(1);
    }
    // Numbers start at 1 and indices at 0; at() throws on a number outside 1 to 7.
    void Tap(int number) { Tap(botones.at(static_cast<size_t>(number - 1))); }
    // One answer: the roulette rests on `sector`, the button `number` is tapped, and the result
    // shows its 2 s.
    void Answer(const std::string& sector, int number) {
        // A wheel without speed has no spin to come to rest from, as at the start, when Build
        // holds it, so its rest is declared by hand. With vel above 0 the flag is left alone and
        // RestOn waits for the real rest.
        ruleta->_stateRuleta = ruleta->_stateRuleta || ruleta->vel <= 0;
        RestOn(sector);
        Tap(number);
        // Just over the two seconds of the result, so the respin has begun when the next answer
        // starts.
        Seconds(2.1);
    }
    // Answers in order (r right, w wrong): the right ones take the sectors in the order of their
    // positions (Cyan 1, Verde 2, ...); a wrong one taps the button after the right one.
    void Play(const std::string& answers) {
        // The index right counts the right answers so far. "rrwrwrr" takes Cyan 1 and Verde 2,
        // misses Rosado with button 4, takes Rosado 3, misses Naranja with button 5, then takes
        // Naranja 4 and Rojo 5: five of seven. No answer may follow a seventh r, as right would
        // then index past the array.
        static const char* const porPosicion[] = {"Cyan", "Verde", "Rosado", "Naranja", "Rojo", "Azul", "Amarillo"};
        int right = 0;
        for (char a : answers) {
            if (a == 'r') {
                Answer(porPosicion[right], right + 1);
                right++;
            } else {
                Answer(porPosicion[right], right + 2 <= 7 ? right + 2 : right);
            }
        }
    }
    Color ColorOf(int number) {
        return botones.at(static_cast<size_t>(number - 1))->GetComponent<MeshRenderer>()->material().color;
    }
};

TEST_F(LightPanelTest, TakesTheButtonsColourFromTheFirstButtonBeforeTheFirstFrame) {
    EXPECT_EQ(actividad->_defaultColor, Color(0.8f, 0.8f, 0.8f, 1));
    EXPECT_EQ(actividad->intentos, 0);
    EXPECT_EQ(actividad->aciertos, 0);
}

TEST_F(LightPanelTest, ThePointerReadsEachSectorOfTheColourTable) {
    struct Row {
        const char* sector;
        Color color;
        int posicion;
    };
    const Row table[] = {
        {"Amarillo", {1, 0.92156863f, 0.015686275f, 1}, 7}, {"Azul", {0, 0, 1, 1}, 6},
        {"Cyan", {0, 1, 1, 1}, 1},  {"Naranja", {240 / 255.0f, 64 / 255.0f, 0, 1}, 4},
        {"Rojo", {1, 0, 0, 1}, 5},  {"Rosado", {1, 0, 1, 1}, 3},
        {"Verde", {0, 1, 0, 1}, 2},
    };
    for (size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].sector);
        // A count other than 0 beforehand, so the 0 expected below shows that a visible sector
        // resets it.
        puntero->contador = 40;
        puntero->OnTriggerStay(*sectores.at(table[i].sector)->GetComponent<Collider>());
        EXPECT_EQ(fondo->color, table[i].color);
        EXPECT_EQ(frase->sprite, frases[i]);
        EXPECT_EQ(puntero->_posF, table[i].posicion);
        EXPECT_EQ(puntero->_ObjectColor.Get(), sectores.at(table[i].sector));
        EXPECT_EQ(puntero->contador, 0);
    }
}

// Eje has a visible renderer but a name that is no colour. It resets the count as a sector does,
// while position 6 and the blue background left by Azul stay in place.
TEST_F(LightPanelTest, AnObjectOutsideTheTableChangesNothingButTheCount) {
    puntero->OnTriggerStay(*sectores.at("Azul")->GetComponent<Collider>());
    Object* otro = Make("Eje");
    otro->AddComponent<MeshRenderer>();
    auto* eje = otro->AddComponent<BoxCollider>();
    puntero->contador = 7;
    puntero->OnTriggerStay(*eje);
    EXPECT_EQ(puntero->contador, 0);
    EXPECT_EQ(puntero->_posF, 6);
    EXPECT_EQ(fondo->color, Color(0, 0, 1, 1));
}

// Without a renderer the count is neither raised nor reset: it stays at 7. Three contacts give one
// warning, which keeps a contact repeated at every physics step from flooding the log.
TEST_F(LightPanelTest, AnObjectWithoutAMeshRendererIsNoSectorAndIsSaidOnce) {
    auto* suelto = Make("Suelto")->AddComponent<BoxCollider>();
    puntero->contador = 7;
    size_t before = engine.log().Count(LogLevel::Warning);
    for (int k = 0; k < 3; ++k) puntero->OnTriggerStay(*suelto);
    EXPECT_EQ(puntero->contador, 7);
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), before + 1);
}

TEST_F(LightPanelTest, MoreThanAHundredStepsOverUsedUpSectorsAskForAShortSpin) {
    sectores.at("Rojo")->GetComponent<MeshRenderer>()->SetEnabled(false);
    Collider& rojo = *sectores.at("Rojo")->GetComponent<Collider>();
    // A hidden sector raises the count by one per contact. At 100 nothing happens yet; contact 101
    // asks for the spin and returns the count to 0.
    for (int k = 1; k <= 100; ++k) puntero->OnTriggerStay(rojo);
    EXPECT_EQ(puntero->contador, 100);
    EXPECT_TRUE(ruleta->_stateGiro) << "no spin yet";
    puntero->OnTriggerStay(rojo);
    EXPECT_EQ(puntero->contador, 0);
    EXPECT_FALSE(ruleta->_stateGiro);
    // No frame runs between the draw and these checks, so vel is still the drawn speed, from 50 up
    // to but not including 200.
    EXPECT_GE(ruleta->vel, 50);
    EXPECT_LT(ruleta->vel, 200);
}

TEST_F(LightPanelTest, NoAnswerIsTakenWhileAShortSpinMovesTheRouletteOffAUsedUpSector) {
    ruleta->_stateRuleta = true;  // at rest over a used-up sector
    sectores.at("Rojo")->GetComponent<MeshRenderer>()->SetEnabled(false);
    // Position 1 is set by hand, so the tap on button 1 would count as right if the gate were
    // still open.
    puntero->_posF = 1;
    Collider& rojo = *sectores.at("Rojo")->GetComponent<Collider>();
    // From 0 to 100 inclusive makes 101 contacts, the first number that sets off the short spin.
    for (int k = 0; k <= 100; ++k) puntero->OnTriggerStay(rojo);
    ASSERT_GT(ruleta->vel, 0) << "the short spin";
    EXPECT_FALSE(ruleta->_stateRuleta);
    Tap(1);
    EXPECT_EQ(actividad->intentos, 0) << "the roulette turns";
    // This rest is a real one: the frames run until the short spin has slowed down.
    RestOn("Cyan");
    Tap(1);
    EXPECT_EQ(actividad->aciertos, 1) << "taken at the next rest";
}

TEST_F(LightPanelTest, TapsWhileTheRouletteTurnsOrOffTheButtonsDoNothing) {
    puntero->OnTriggerStay(*sectores.at("Cyan")->GetComponent<Collider>());
    Tap(1);
    EXPECT_EQ(actividad->intentos, 0) << "the roulette is not at rest";
    // From here the gate is open, so the next two taps are turned away by what they hit: first a
    // sector, then a wall behind the scene whose name is not a number.
    ruleta->_stateRuleta = true;
    Tap(sectores.at("Cyan"));
    Object* fondo3d = Make("Fondo3D");
    // The line from the camera to the wall's centre runs straight ahead, above the buttons at y -2
    // and below the wheel at y 3, so nothing stands before the wall.
    fondo3d->transform.SetPosition({0, 0, 30});
    fondo3d->AddComponent<BoxCollider>()->size = {40, 40, 1};
    Tap(fondo3d);
    EXPECT_EQ(actividad->intentos, 0);
    EXPECT_TRUE(ruleta->_stateRuleta);
    EXPECT_EQ(LastCue(), "none");
}

TEST_F(LightPanelTest, ARightAnswerTurnsTheButtonGreenThenTakesItAndItsSectorOutAndSpinsAgain) {
    // The wheel is held with no speed, so RestOn would wait in vain without this.
    ruleta->_stateRuleta = true;
    RestOn("Cyan");
    Tap(1);
    EXPECT_EQ(luces->currentState(), "Luces_Bien");
    EXPECT_EQ(LastCue(), "1");
    EXPECT_EQ(LastLog(), "Correcto");
    EXPECT_EQ(actividad->intentos, 1);
    EXPECT_EQ(actividad->aciertos, 1);
    EXPECT_EQ(textIntentos->text, "1");
    EXPECT_EQ(textAciertos->text, "1");
    EXPECT_FALSE(ruleta->_stateRuleta);
    EXPECT_EQ(ColorOf(1), Color(0, 1, 0, 1));
    Tap(1);
    EXPECT_EQ(actividad->intentos, 1) << "no answer while the result shows";
    // The frames of both taps add to these times: the first check falls just short of two seconds
    // after the answer, the second just past them.
    Seconds(1.8);
    EXPECT_TRUE(botones[0]->GetComponent<MeshRenderer>()->enabled());
    Seconds(0.2);
    EXPECT_EQ(luces->currentState(), "Luces_Idle");
    EXPECT_FALSE(botones[0]->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(botones[0]->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(sectores.at("Cyan")->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(ruleta->_stateGiro);
    // The bound lies under 800 because the wheel has already slowed for a few frames since the
    // draw.
    EXPECT_GT(ruleta->vel, 700) << "a new spin, from 800 to 1999 (less what it has slowed since)";
}

TEST_F(LightPanelTest, AWrongAnswerTurnsTheButtonRedThenEveryButtonIsBackAndTheRouletteSpins) {
    ruleta->_stateRuleta = true;
    RestOn("Verde");  // position 2
    // Verde is position 2, so button 5 is a wrong answer. Unlike after a right one, its collider
    // and the sector's renderer must still be on afterwards.
    Tap(5);
    EXPECT_EQ(luces->currentState(), "Luces_Mal");
    EXPECT_EQ(LastCue(), "2");
    EXPECT_EQ(LastLog(), "Incorrecto");
    EXPECT_EQ(actividad->intentos, 1);
    EXPECT_EQ(actividad->aciertos, 0);
    EXPECT_EQ(textIntentos->text, "1");
    EXPECT_EQ(ColorOf(5), Color(1, 0, 0, 1));
    Seconds(2.05);
    EXPECT_EQ(luces->currentState(), "Luces_Idle");
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(ColorOf(k), actividad->_defaultColor) << k;
    EXPECT_TRUE(botones[4]->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(sectores.at("Verde")->GetComponent<MeshRenderer>()->enabled()) << "the sector can come up again";
    EXPECT_FALSE(ruleta->_stateGiro);
}

TEST_F(LightPanelTest, TheRespinSpeedIsDrawnFrom800To1999) {
    std::set<int> seen;
    for (int k = 0; k < 200; ++k) {
        actividad->SetGiroRuleta(800, 2000);
        int v = static_cast<int>(ruleta->vel);
        // The cast to int and back changes nothing, which shows that the speed is a whole number.
        EXPECT_EQ(static_cast<float>(v), ruleta->vel);
        EXPECT_GE(v, 800);
        EXPECT_LT(v, 2000);
        seen.insert(v);
    }
    // 1200 speeds are possible, and 200 even draws would give about 184 different ones, so 100
    // leaves wide room for chance while a stuck draw still fails.
    EXPECT_GT(seen.size(), 100u);
}

TEST_F(LightPanelTest, ThePopUpComesAfterThreeWrongFirstAnswersOnly) {
    struct Case {
        const char* answers;  // r right, w wrong
        bool popUp;
    };
    // "www" is 3 wrong of 3 and "rwww" 3 of 4, both below six answers. "rrrwww" reaches its third
    // miss only at the sixth answer, and "ww" has two misses.
    for (const Case& c : {Case{"www", true}, Case{"rwww", true}, Case{"rrrwww", false}, Case{"ww", false}}) {
        SCOPED_TRACE(c.answers);
        // Each case needs counters at 0 and a hidden pop-up. The scene pointer is renewed before
        // Build, which creates its objects in that scene.
        engine.NewScene("Test", 0);
        scene = engine.scene();
        Build();
        Play(c.answers);
        Frames(1);
        EXPECT_EQ(popUp->activeSelf(), c.popUp);
    }
}

TEST_F(LightPanelTest, FiveRightOfSevenReadFiveOfSevenAnd71PercentAndThePanelFollows) {
    Play("rrwrwrr");
    EXPECT_EQ(actividad->intentos, 7);
    EXPECT_EQ(actividad->aciertos, 5);
    // 5 / 7 is 71.4 percent, shown as 71, with fourteen spaces in between.
    EXPECT_EQ(linea->text, "5/7" + std::string(14, ' ') + "71%");
    // Terminar starts a frame after the last answer; together with the 2.1 s that Answer waited,
    // this puts the check clearly past its two seconds.
    Seconds(0.2);
    EXPECT_TRUE(desempeño->activeSelf());
    EXPECT_EQ(ruleta->vel, 0);
    EXPECT_TRUE(ruleta->_stateGiro);
    EXPECT_FALSE(ruleta->gameObject().GetComponent<AudioSource>()->isPlaying()) << "the hold silences the wheel";
    // The rotation is kept to compare after three more seconds, since a speed of 0 alone would not
    // show that the wheel stands still.
    Quaternion still = ruleta->gameObject().transform.rotation();
    ruleta->_stateRuleta = true;
    Tap(3);
    EXPECT_EQ(actividad->intentos, 7) << "clicks are no longer taken";
    Seconds(3);
    EXPECT_EQ(ruleta->gameObject().transform.rotation(), still);
}

TEST_F(LightPanelTest, SevenRightRead100Percent) {
    Play("rrrrrrr");
    EXPECT_EQ(linea->text, "7/7" + std::string(14, ' ') + "100%");
}

TEST_F(LightPanelTest, TheEndBeginsOnceAndThePointerCannotSpinTheRouletteUnderThePanel) {
    Play("rrrwwww");
    Seconds(1);
    ASSERT_TRUE(desempeño->activeSelf());
    sectores.at("Cyan")->GetComponent<MeshRenderer>()->SetEnabled(false);
    Collider& cyan = *sectores.at("Cyan")->GetComponent<Collider>();
    // The pointer asks for a short spin at contacts 101 and 202. By now terminado_ is set, so
    // SetGiroRuleta returns before it touches vel or _stateGiro.
    for (int k = 0; k < 300; ++k) puntero->OnTriggerStay(cyan);
    EXPECT_EQ(ruleta->vel, 0) << "the roulette stays at rest";
    EXPECT_TRUE(ruleta->_stateGiro);
    Seconds(5);
    EXPECT_TRUE(desempeño->activeSelf());
}

TEST_F(LightPanelTest, ARightAnswerWithNoSectorSeenStillSpinsTheRouletteAgain) {
    ruleta->_stateRuleta = true;
    // No contact has been reported, so _ObjectColor is empty while button 4 still counts as right.
    puntero->_posF = 4;  // a position with no sector behind it
    size_t before = engine.log().Count(LogLevel::Warning);
    Tap(4);
    ASSERT_EQ(actividad->aciertos, 1);
    Seconds(2.1);
    EXPECT_FALSE(botones[3]->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(ruleta->_stateGiro);
    EXPECT_GE(ruleta->vel, 700);
    // Exactly one more warning, the one about the sector that is not there; the button is still
    // hidden and the respin still comes, or the game would stop here.
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), before + 1);
}

}  // namespace
