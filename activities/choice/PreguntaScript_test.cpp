/*
 * Calls calificar directly, as an answer button would, and follows the attempt label, the stored
 * count, the sound cue and the screen shown. Build ends with a frame in which Start clears the
 * settings, so values meant to be cleared are stored before it.
 */
#include "activities/choice/PreguntaScript.h"

#include "activities/choice/testing/HelpersFixture.h"
#include "engine/storage/Settings.h"

using namespace aula;

namespace {

// The question on S0: the group "Grupo" holds the judge "Juez" and a counter of the group's
// enable reactions.
class QuestionTest : public aula::testing::HelpersFixture {
protected:
    // Counts how often the group is enabled, which makes the off-and-on of a wrong answer
    // measurable.
    struct Enables : Behaviour {
        int count = 0;
        void OnEnable() override { count++; }
    };
    PreguntaScript* pregunta = nullptr;
    Text* intentos = nullptr;
    Enables* grupo = nullptr;

    void Build(int totalIntentos) {
        BuildShell(3);
        Object* group = Make("Grupo", screens[0]);
        grupo = group->AddComponent<Enables>();
        pregunta = Make("Juez", group)->AddComponent<PreguntaScript>();
        pregunta->_controlNavegacion = nav;
        pregunta->_controlAudio = audio;
        pregunta->totalIntentos = totalIntentos;
        intentos = Label("Intentos", screens[0]);
        pregunta->textoIntentos = intentos;
        Frames(1);
    }
};

TEST_F(QuestionTest, ItsFirstFrameClearsEveryStoredSetting) {
    engine.settings().SetInt("Correcta", 4);
    engine.settings().SetInt("Recurso", 3);
    // Neither key may survive, including "Recurso", which the question itself never uses.
    Build(2);
    EXPECT_FALSE(engine.settings().HasKey("Correcta"));
    EXPECT_FALSE(engine.settings().HasKey("Recurso"));
}

TEST_F(QuestionTest, WrongThenWrongMovesOnAfterTheSecondWithTwoAttempts) {
    Build(2);
    pregunta->calificar(false);
    EXPECT_EQ(LastCue(), "2");
    EXPECT_EQ(intentos->text, "1");
    // One enabling from building the group and one from the wrong answer.
    EXPECT_EQ(grupo->count, 2) << "the group is shown afresh";
    EXPECT_EQ(Shown(), 0);
    // Raises intentos to 2, equal to the limit, so this answer both counts and moves on.
    pregunta->calificar(false);
    EXPECT_EQ(intentos->text, "2");
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(engine.settings().GetInt("Correcta"), 0);
}

TEST_F(QuestionTest, WrongThenRightMovesOnAtTheRightOneAndStoresOne) {
    Build(2);
    pregunta->calificar(false);
    // Moves on with intentos still at 1, since a right answer does not use up an attempt.
    pregunta->calificar(true);
    EXPECT_EQ(LastCue(), "1");
    EXPECT_EQ(pregunta->correctas, 1);
    EXPECT_EQ(engine.settings().GetInt("Correcta"), 1);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(QuestionTest, NoAllowedAttemptsNeverMovesOnOnWrongAnswers) {
    // intentos runs from 1 to 5 and so never equals 0 or -1; only the right answer afterwards
    // changes the screen.
    for (int total : {0, -1}) {
        SCOPED_TRACE(total);
        engine.NewScene("Test", 0);
        scene = engine.scene();
        Build(total);
        for (int k = 0; k < 5; ++k) pregunta->calificar(false);
        EXPECT_EQ(Shown(), 0);
        EXPECT_EQ(intentos->text, "5");
        pregunta->calificar(true);
        EXPECT_EQ(Shown(), 1);
    }
}

TEST_F(QuestionTest, ASecondQuestionScreenCountsFromZero) {
    Build(2);
    pregunta->calificar(true);
    ASSERT_EQ(engine.settings().GetInt("Correcta"), 1);
    // Has no attempt label, which is enough here because a right answer does not touch it.
    auto* segunda = Make("Juez2", screens[1])->AddComponent<PreguntaScript>();
    segunda->_controlNavegacion = nav;
    segunda->_controlAudio = audio;
    // The second judge's Start clears the stored 1. Its own correctas begins at 0, so its right
    // answer stores 1 and not 2.
    Frames(1);
    EXPECT_FALSE(engine.settings().HasKey("Correcta"));
    segunda->calificar(true);
    EXPECT_EQ(engine.settings().GetInt("Correcta"), 1);
}

TEST_F(QuestionTest, AJudgeWithNoGroupAboveItSaysSoAndStillCounts) {
    BuildShell(2);
    // Made without a parent, so there is no group to restart; the warning replaces that step.
    auto* suelto = Make("Suelto")->AddComponent<PreguntaScript>();
    suelto->_controlNavegacion = nav;
    suelto->_controlAudio = audio;
    suelto->textoIntentos = Label("I", canvas);
    suelto->totalIntentos = 1;
    Frames(1);
    size_t before = engine.log().Count(LogLevel::Warning);
    suelto->calificar(false);
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), before + 1);
    // The attempt still counts after the warning: 1 equals the limit of 1, and the navigator moves
    // on.
    EXPECT_EQ(Shown(), 1);
}

}  // namespace
