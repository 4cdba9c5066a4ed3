/*
 * Plays the number game through its real parts: the select button marks a number, the number's
 * Update hands its answer to the manager, and the manager changes score, health, labels and
 * screen. Build wires the game on a hidden screen and Show brings it up, so a test can store
 * settings or turn objects in between. Select then stands in for the player and runs the frame in
 * which the judging happens.
 */
#include "activities/choice/ManagerNumeros.h"

#include "activities/choice/BotonSeleccionar.h"
#include "activities/choice/Numeros.h"
#include "activities/choice/testing/HelpersFixture.h"
#include <map>

#include "engine/physics/Collider.h"
#include "engine/storage/Settings.h"
#include "engine/input/Input.h"

using namespace aula;

namespace {

// The number game on S1 of three screens: numbers "7" (right) and "4" (wrong) turning in the
// world, the select button, the score (maximum 10) and the health bar (of 100, at 50).
class NumberGameTest : public aula::testing::HelpersFixture {
protected:
    ManagerNumeros* manager = nullptr;
    ControlPuntaje* puntaje = nullptr;
    HealthBarScript* barra = nullptr;
    BotonSeleccionar* boton = nullptr;
    Text* intentos = nullptr;
    Text* correctas = nullptr;
    std::map<std::string, Numeros*> numeros;
    std::shared_ptr<Sprite> bien, mal, original;

    // Both totals are parameters because they decide when the navigator moves on; tests that must
    // stay on the screen pass 5 and 5, out of reach with two numbers.
    void Build(int totalIntentos, int totalCorrectas) {
        // A test may call Build twice, and these pointers belong to the scene before.
        numeros.clear();
        BuildShell(3);
        Object* juego = screens[1];
        // Hidden while it is built, so the references are in place before the manager's Start uses
        // them.
        juego->SetActive(false);
        Object* marcador = Make("Puntaje", juego);
        puntaje = marcador->AddComponent<ControlPuntaje>();
        puntaje->CantidadRespuestasCorrectas = 10;
        puntaje->textoAciertos = Label("Aciertos", marcador);
        puntaje->textoProgreso = Label("Progreso", marcador);
        Object* vida = Make("Vida", juego);
        vida->AddComponent<Image>();
        barra = vida->AddComponent<HealthBarScript>();
        barra->maxHealth = 100;
        // Halfway, so that both a gain and a loss of 10 are visible.
        barra->health = 50;
        manager = Make("Manager", juego)->AddComponent<ManagerNumeros>();
        manager->totalIntentos = totalIntentos;
        manager->totalCorrectas = totalCorrectas;
        intentos = Label("Intentos", juego);
        correctas = Label("Correctas", juego);
        manager->textoIntentos = intentos;
        manager->textoCorrectas = correctas;
        manager->_controlNavegacion = nav;
        manager->_controlAudio = audio;
        manager->_controlPuntaje = puntaje;
        manager->vidaAciertos = 10;
        manager->_healthBarScript = barra;
        bien = MakeSprite("Bien"), mal = MakeSprite("Mal"), original = MakeSprite("Numero");
        for (auto [name, right] : {std::pair{"7", true}, std::pair{"4", false}}) {
            Object* o = Make(name, juego);
            o->tag = "Numero";
            o->AddComponent<SpriteRenderer>()->sprite = original;
            o->AddComponent<BoxCollider>();
            auto* n = o->AddComponent<Numeros>();
            n->respuesta = right;
            // A different picture for each outcome, so a test can tell from the sprite which
            // answer was shown.
            n->imagenRespuesta = right ? bien : mal;
            n->_managerNumeros = manager;
            numeros[name] = n;
        }
        boton = Make("Seleccionar", juego)->AddComponent<BotonSeleccionar>();
        Frames(1);
    }
    std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        scene->assets().Add(s);
        return s;
    }
    void Show() {
        nav->GoToLayout(1);
        Frames(1);
    }
    // Names the number directly instead of aiming at it. The extra frame is needed because Numeros
    // reacts to being selected in its Update, not in the call.
    void Select(const std::string& name) {
        boton->numero = name;
        boton->BuscarElmento();
        Frames(1);
    }
    std::shared_ptr<Sprite> Picture(const std::string& name) {
        return numeros.at(name)->gameObject().GetComponent<SpriteRenderer>()->sprite;
    }
};

TEST_F(NumberGameTest, AtItsStartTheQuestionScreensRightAnswersJoinTheScore) {
    // Stored before Show, since the manager reads the setting once, in Start.
    engine.settings().SetInt("Correcta", 3);
    Build(5, 5);
    Show();
    EXPECT_EQ(puntaje->respuesasCorrectas, 3);
    EXPECT_EQ(puntaje->textoAciertos->text, "3/10");
    EXPECT_TRUE(engine.log().Contains("3"));
}

TEST_F(NumberGameTest, WithNothingStoredTheScoreStartsAtZero) {
    Build(5, 5);
    Show();
    EXPECT_EQ(puntaje->respuesasCorrectas, 0);
    EXPECT_TRUE(engine.log().Contains("0"));
}

TEST_F(NumberGameTest, ARightNumberRaisesTheCountsTheScoreAndTheHealth) {
    Build(5, 5);
    Show();
    Select("7");
    EXPECT_EQ(LastLog(), "Encontrado: 7");
    EXPECT_EQ(LastCue(), "1");
    EXPECT_EQ(intentos->text, "1");
    EXPECT_EQ(correctas->text, "1");
    EXPECT_EQ(puntaje->respuesasCorrectas, 1);
    // 50 plus vidaAciertos of 10.
    EXPECT_FLOAT_EQ(barra->health, 60);
    // The health value changes at once, but the bar's picture is checked a frame later: 60 of 100
    // fills 0.6.
    Frames(1);
    EXPECT_FLOAT_EQ(barra->gameObject().GetComponent<Image>()->fillAmount(), 0.6f);
    EXPECT_TRUE(numeros.at("7")->calificado);
    EXPECT_EQ(Picture("7"), bien);
    // The picture taken in Start survives the change of the sprite to the answer picture.
    EXPECT_EQ(numeros.at("7")->imagenOriginal, original);
}

TEST_F(NumberGameTest, AWrongNumberLowersTheHealthAndIsJudgedOnce) {
    Build(5, 5);
    Show();
    Select("4");
    EXPECT_EQ(LastCue(), "2");
    EXPECT_FLOAT_EQ(barra->health, 40);
    EXPECT_EQ(intentos->text, "1");
    EXPECT_EQ(manager->correctas, 0);
    EXPECT_EQ(Picture("4"), mal);
    // The second selection and three more frames give the number repeated chances to be judged;
    // calificado must turn them down, or health would fall from 40 to 30.
    Select("4");
    Frames(3);
    EXPECT_EQ(manager->intentos, 1) << "a number is judged once";
    EXPECT_FLOAT_EQ(barra->health, 40);
}

TEST_F(NumberGameTest, TheSpaceBarSelectsTheNumberInView) {
    Build(5, 5);
    Show();
    boton->numero = "7";
    engine.input().PressKey("Space");
    Frames(1);
    EXPECT_EQ(boton->Elemento.Get(), &numeros.at("7")->gameObject());
    // The key press needs one frame to find the object; the judging is checked a frame later, so
    // the result does not hang on whether the button or the number updates first.
    Frames(1);
    EXPECT_EQ(manager->correctas, 1);
}

TEST_F(NumberGameTest, NoNumberInViewOrAnObjectThatIsNotANumberSelectsNothing) {
    Build(5, 5);
    Show();
    Make("Arbol", screens[1]);
    // Three ways to miss: no name, a name no object has, and an object without a Numeros. "Arbol"
    // comes last so that the final log line is the one about it.
    for (const char* name : {"", "9", "Arbol"}) {
        SCOPED_TRACE(name);
        Select(name);
        Frames(1);
        EXPECT_EQ(manager->intentos, 0);
    }
    EXPECT_EQ(LastLog(), "BotonSeleccionar: 'Canvas/S1/Arbol' is not a number; nothing is selected");
}

TEST_F(NumberGameTest, TheNavigatorMovesOnWhenTheJudgedOrTheRightNumbersReachTheirTotals) {
    // Two judged numbers are enough here, while five right ones cannot be reached: "4" gives 1
    // judged and stays, "7" gives 2 and moves on.
    Build(2, 5);
    Show();
    Select("4");
    EXPECT_EQ(Shown(), 1);
    Select("7");
    EXPECT_EQ(Shown(), 2) << "two judged";
    engine.NewScene("Test", 0);
    scene = engine.scene();
    // Now the other total decides: one right number moves on with only 1 of 5 judged.
    Build(5, 1);
    Show();
    Select("7");
    EXPECT_EQ(Shown(), 2) << "one right";
}

TEST_F(NumberGameTest, NumbersTurnTenDegreesASecondAboutTheirOwnUpAxis) {
    Build(5, 5);
    Object& siete = numeros.at("7")->gameObject();
    // Tipped over so that its own up axis differs from the world's; a turn about the world's axis
    // would swing that axis round and fail the last check.
    siete.transform.SetEulerAngles({-90, 0, 0});
    Show();
    Quaternion start = siete.transform.rotation();
    Seconds(3);
    // 10 degrees a second for 3 seconds makes 30; the tolerance allows for time passing in whole
    // frames.
    EXPECT_NEAR(Quaternion::Angle(start, siete.transform.rotation()), 30, 0.3);
    EXPECT_EQ(siete.transform.up(), (start * Vector3::Up())) << "about its own up axis";
}

}  // namespace
