// The car-racing quiz: driving, the track's triggers, the turns and their flags, the questions,
// the panels and the performance line.
#include <gtest/gtest.h>

#include "activities/riding/testing/CarFixture.h"
#include "engine/anim/Animator.h"

using namespace aula;
using namespace aula::testing;

namespace {

// Adds the steps and readers the quiz tests share. The readers return one entry per flag or
// number, in order, so a single comparison covers a whole row.
class CarQuiz : public CarFixture {
protected:
    // From the start trigger to the words of the turn on show.
    void StartTurn() {
        // DelayParrafo is called by hand instead of being waited for. The 1.05 seconds then cover
        // the one second after which the words are laid out and _turno goes up, so each call moves
        // the quiz on by one turn.
        Enter("ColliderTurno");
        activity->DelayParrafo();
        Seconds(1.05);
    }
    // Reads each flag's own switch, so a flag counts as shown even while an object above it is
    // inactive.
    std::vector<bool> Shown(const std::vector<Object*>& flags) {
        std::vector<bool> out;
        for (Object* f : flags) out.push_back(f->activeSelf());
        return out;
    }
    // Reads the verdict stored in the flag, which is set for hidden flags too.
    std::vector<bool> Right(const std::vector<Object*>& flags) {
        std::vector<bool> out;
        for (Object* f : flags) out.push_back(FlagOf(f)->_FlagAnswer);
        return out;
    }
    std::vector<std::string> Numbers() {
        std::vector<std::string> out;
        for (Image* n : numbers) out.push_back(SpriteOf(n));
        return out;
    }
};

// The second case by hand: 0.4 × 6 × 250 is 600, times 60 / 1000 is 36. The function is static, so
// no car has to be built.
TEST_F(CarQuiz, SpeedComesFromTheBackLeftWheelsRpm) {
    EXPECT_FLOAT_EQ(CarController::Velocidad(0.5f, 100), 18);
    EXPECT_FLOAT_EQ(CarController::Velocidad(0.4f, 250), 36);
    EXPECT_FLOAT_EQ(CarController::Velocidad(0.5f, 0), 0);
}

TEST_F(CarQuiz, TheAxesDriveSteerAndTurnTheArms) {
    Build({});
    engine.input().SetAxis("Vertical", 1);
    engine.input().SetAxis("Horizontal", 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(wheels[2]->motorTorque, 200);
    EXPECT_FLOAT_EQ(wheels[3]->motorTorque, 200);
    EXPECT_FLOAT_EQ(wheels[0]->motorTorque, 0) << "the front wheels are not driven";
    // Half of the axis gives half of maxSteerAngle: 45 × 0.5 = 22.5, on the front pair alone.
    EXPECT_FLOAT_EQ(wheels[0]->steerAngle, 22.5f);
    EXPECT_FLOAT_EQ(wheels[1]->steerAngle, 22.5f);
    EXPECT_FLOAT_EQ(wheels[2]->steerAngle, 0);
    // The arms are set to -15 × 0.5 = -7.5 degrees, which is read back as 352.5.
    EXPECT_NEAR(car->_arms->transform.localEulerAngles().z, 360 - 7.5f, 1e-3);
    for (WheelCollider* w : wheels) EXPECT_FLOAT_EQ(w->brakeTorque, 0);
    car->BrakeTrue();
    Frames(2);
    for (WheelCollider* w : wheels) EXPECT_FLOAT_EQ(w->brakeTorque, 2200);
    car->BrakeFalse();
    Frames(2);
    for (WheelCollider* w : wheels) EXPECT_FLOAT_EQ(w->brakeTorque, 0);
    // The visible wheels follow their colliders.
    Vector3 p;
    Quaternion q;
    wheels[0]->GetWorldPose(p, q);
    EXPECT_LT(Vector3::Distance(car->FL->transform.position(), p), 1e-4);
}

// The axis asks for -200 while the speed is over the limit, yet the wheel keeps the 200 set
// before. Once the limit is raised again, the -200 comes through.
TEST_F(CarQuiz, AtTopSpeedTheLastTorqueStays) {
    Build({});
    engine.input().SetAxis("Vertical", 1);
    Frames(2);
    car->topSpeed = -1;  // every speed is at or above it now
    engine.input().SetAxis("Vertical", -1);
    Frames(2);
    EXPECT_FLOAT_EQ(wheels[2]->motorTorque, 200);
    car->topSpeed = 250;
    Frames(2);
    EXPECT_FLOAT_EQ(wheels[2]->motorTorque, -200);
}

TEST_F(CarQuiz, TheDrivingSoundPlaysOnlyWhileDrivenForwardAndFree) {
    Build({});
    AudioSource* source = carObject->GetComponent<AudioSource>();
    struct Case {
        float forward;
        float brake;
        bool playing;
    };
    // The threshold itself is silent, as the car asks for more than 0.05, so 0.05 and 0.06 stand
    // on either side of it. Reversing is silent too.
    for (const Case& c : std::vector<Case>{{1, 0, true}, {0.05f, 0, false}, {0.06f, 0, true}, {1, 1, false}, {-1, 0, false}}) {
        SCOPED_TRACE("forward " + std::to_string(c.forward) + ", brake " + std::to_string(c.brake));
        // Stopped before each case, so that a sound left over from the case before cannot pass for
        // this one's.
        source->Stop();
        car->Brake = c.brake;
        engine.input().SetAxis("Vertical", c.forward);
        Frames(2);
        // The clip's name is compared as well, because the same source also plays the braking
        // sound, which must not count as driving.
        EXPECT_EQ(source->isPlaying() && source->clip->name == "motor", c.playing);
    }
}

TEST_F(CarQuiz, BrakingAtSpeedPlaysTheBrakingSound) {
    Build({});
    AudioSource* source = carObject->GetComponent<AudioSource>();
    car->Brake = 1;
    car->currentSpeed = 10;
    // Called directly, because the sound is chosen from currentSpeed before the step works it out
    // again from the wheels. A step run by the engine in between would replace the 10 set here.
    car->FixedUpdate();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip->name, "freno");
}

// Fewer than two clips: the car drives without sound, and one line says so.
TEST_F(CarQuiz, FewerThanTwoClipsAreToldOnceAndTheCarStillDrives) {
    Build({.clips = 1});
    car->Brake = 1;
    car->currentSpeed = 10;
    car->FixedUpdate();
    car->FixedUpdate();
    EXPECT_EQ(Warnings(), 1);
    // The one clip present is the driving one, at place 0, so driving forward still has its sound.
    car->Brake = 0;
    engine.input().SetAxis("Vertical", 1);
    Frames(2);
    EXPECT_FLOAT_EQ(wheels[2]->motorTorque, 200);
    EXPECT_EQ(carObject->GetComponent<AudioSource>()->clip->name, "motor");
}

TEST_F(CarQuiz, TheStartTriggerShowsTheParagraphAndHoldsTheCar) {
    Build({});
    EXPECT_FALSE(parrafo->gameObject().activeSelf());
    Enter("ColliderTurno");
    EXPECT_TRUE(parrafo->gameObject().activeSelf());
    EXPECT_EQ(SpriteOf(parrafo), "Parrafo-0");
    EXPECT_EQ(car->Brake, 1);
    EXPECT_FALSE(conceptos->activeSelf());
    EXPECT_FALSE(claves->activeSelf());
    // The start trigger has armed the key-word trigger and switched itself off, so the car cannot
    // start the same turn twice.
    EXPECT_TRUE(clavesCollision->activeSelf());
    EXPECT_FALSE(startCollision->activeSelf());
    // Ends the paragraph: the car is released and the concept words' panel appears at once, while
    // _turno waits another second.
    activity->DelayParrafo();
    EXPECT_TRUE(conceptos->activeSelf());
    EXPECT_EQ(car->Brake, 0);
    EXPECT_FALSE(parrafo->gameObject().activeSelf());
    EXPECT_EQ(activity->_turno, 1);
    // 0.9 seconds falls short of the one-second wait, and the further 0.2 takes it to 1.1, past
    // it.
    Seconds(0.9);
    EXPECT_EQ(activity->_turno, 1) << "the words wait a second";
    Seconds(0.2);
    EXPECT_EQ(activity->_turno, 2);
    Enter("ColliderClaves");
    EXPECT_FALSE(conceptos->activeSelf());
    EXPECT_TRUE(claves->activeSelf());
    EXPECT_TRUE(startCollision->activeSelf());
    EXPECT_FALSE(clavesCollision->activeSelf());
    Enter("ColliderQuestion");
    EXPECT_EQ(car->Brake, 1);
    EXPECT_TRUE(pregunta->gameObject().activeSelf());
    // Paragraphs are read at _turno - 1 and questions at _turno - 2, because _turno has gone up in
    // between. Both therefore show picture 0 in the first turn.
    EXPECT_EQ(SpriteOf(pregunta), "Pregunta-0");
    Enter("Arbol");  // any other name: nothing
    EXPECT_EQ(car->Brake, 1);
}

TEST_F(CarQuiz, EachTurnLaysOutItsWordsAndItsWrongFlag) {
    Build({});
    struct Case {
        int turn;
        int first;  // the turn's first word
        int count;
        int wrong;  // 1-based
    };
    // Each turn's first word is the sum of the counts before it: 0, 4, 4 + 4 = 8, 8 + 5 = 13. Only
    // turn 3 uses the fifth flag.
    for (const Case& c : std::vector<Case>{{1, 0, 4, 3}, {2, 4, 4, 3}, {3, 8, 5, 1}, {4, 13, 4, 2}}) {
        SCOPED_TRACE("turn " + std::to_string(c.turn));
        ASSERT_EQ(activity->_turno, c.turn);
        StartTurn();
        EXPECT_EQ(activity->_turno, c.turn + 1);
        EXPECT_EQ(activity->_min, c.first);
        std::vector<bool> shown, right;
        // All five flags are expected, the hidden fifth included. For turn 1 shown is true, true,
        // true, true, false, and right is true, true, false, true, true: a hidden flag still
        // carries a right verdict.
        for (int i = 0; i < 5; ++i) {
            shown.push_back(i < c.count);
            right.push_back(i + 1 != c.wrong);
        }
        EXPECT_EQ(Shown(flagsConcepto), shown);
        EXPECT_EQ(Shown(flagsClave), shown);
        EXPECT_EQ(Right(flagsConcepto), right);
        EXPECT_EQ(Right(flagsClave), right);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(SpriteOf(Word(conceptos, i)), "Concepto-" + std::to_string(c.first + i));
            EXPECT_EQ(SpriteOf(Word(claves, i)), "Clave-" + std::to_string(c.first + i));
        }
        // For the fifth word the images themselves are switched, its own and that of its first
        // child, so a turn of four words must turn off both.
        bool fifth = c.count == 5;
        EXPECT_EQ(Word(conceptos, 4)->enabled(), fifth);
        EXPECT_EQ(Word(claves, 4)->enabled(), fifth);
        EXPECT_EQ(Word(conceptos, 4)->transform().GetChild(0)->gameObject().GetComponent<Image>()->enabled(), fifth);
        // The answer numbers are back to their uncoloured sprites in every turn.
        EXPECT_EQ(Numbers(), (std::vector<std::string>{"Numero-1", "Numero-2", "Numero-3", "Numero-4"}));
        EXPECT_TRUE(questionCollision->activeSelf());
    }
    EXPECT_EQ(Warnings(), 0);
    // After the fourth turn no turn is laid out.
    activity->SetParametersTurno(5);
    // The wait goes past the second a turn's set-up takes, so a late change of _turno would be
    // seen.
    Seconds(1.1);
    EXPECT_EQ(activity->_turno, 5);
}

TEST_F(CarQuiz, PassingFlagsCountsCuesAndTurnsTheirWords) {
    Build({});
    StartTurn();
    Pass(flagsConcepto[0]);
    EXPECT_EQ(ui->_intentos, 1);
    EXPECT_EQ(ui->_aciertos, 1);
    EXPECT_EQ(LastCue(), "1");
    EXPECT_EQ(ui->_textIntentos->text, "1");
    EXPECT_EQ(ui->_textAciertos->text, "1");
    EXPECT_EQ(MaterialOf(flagsConcepto[0]), "BanderaBien");
    EXPECT_FALSE(flagsConcepto[0]->GetComponent<BoxCollider>()->enabled());
    EXPECT_EQ(SpriteOf(Word(conceptos, 0)), "ConceptoVisto-0");
    // Flag index 2 is the third flag, the wrong one of turn 1: the try is counted, the right
    // answers stay at 1, and the cue and the material are those of a mistake.
    Pass(flagsConcepto[2]);  // the wrong one
    EXPECT_EQ(ui->_intentos, 2);
    EXPECT_EQ(ui->_aciertos, 1);
    EXPECT_EQ(LastCue(), "2");
    EXPECT_EQ(MaterialOf(flagsConcepto[2]), "BanderaMal");
    Pass(flagsClave[1]);
    EXPECT_EQ(SpriteOf(Word(claves, 1)), "ClaveVista-1");
    // Passed twice, or by something else than the car, or not enabled: nothing.
    Pass(flagsConcepto[0]);
    Pass(flagsConcepto[1], Make("Otro"));
    FlagOf(flagsConcepto[3])->_FlagEnable = false;
    Pass(flagsConcepto[3]);
    // Three passes counted, on concept flags 0 and 2 and key flag 1; the three refused ones added
    // nothing.
    EXPECT_EQ(ui->_intentos, 3);
    // The next turn's set-up makes them judgeable again, with the next turn's words.
    Enter("ColliderTurno");
    activity->DelayParrafo();
    // Material and collider are restored as soon as the paragraph ends, a second before the new
    // words arrive.
    EXPECT_EQ(MaterialOf(flagsConcepto[0]), "BanderaConcepto");
    EXPECT_TRUE(flagsConcepto[0]->GetComponent<BoxCollider>()->enabled());
    Seconds(1.05);
    Pass(flagsConcepto[0]);
    // Turn 2 starts at word 4, so the same first flag now turns word 4 + 0.
    EXPECT_EQ(SpriteOf(Word(conceptos, 0)), "ConceptoVisto-4");
    EXPECT_EQ(ui->_intentos, 4);
}

// Two of the car's colliders reaching a flag in one physics step count it once.
TEST_F(CarQuiz, TwoCarCollidersOnOneFlagInOneStepCountItOnce) {
    Build({});
    StartTurn();
    Object* flag = flagsConcepto[0];
    flag->transform.SetPosition({0, 1, 6});
    Rigidbody* body = carObject->GetComponent<Rigidbody>();
    auto* second = carObject->AddComponent<BoxCollider>();  // its front alongside the first one's
    second->center = {0, 0.5f, 0};
    second->size = {1.6f, 0.4f, 3.6f};
    // Without gravity and with the car's own behaviour off, neither falling nor motor or brake
    // torque disturbs the speed set by hand. At 8 units a second for one second, the car runs
    // through the flag at z 6.
    body->useGravity = false;
    car->SetEnabled(false);
    body->SetVelocity({0, 0, 8});
    Seconds(1);
    EXPECT_EQ(ui->_intentos, 1);
    EXPECT_EQ(ui->_aciertos, 1);
}

TEST_F(CarQuiz, TheRightAnswerOfTurnKIsKMinusOne) {
    Build({});
    for (int k = 2; k <= 5; ++k) {
        SCOPED_TRACE("question of turn " + std::to_string(k));
        // The turn is set by hand and SetDefault puts the numbers back to uncoloured, so no turn
        // has to be played and no colour carries over between answers.
        activity->_turno = k;
        activity->SetDefault();
        car->EvaluarQuestion(k - 1);
        std::vector<std::string> want = {"Numero-1", "Numero-2", "Numero-3", "Numero-4"};
        // The list counts from 0 and the options from 1: at k = 4 the right option is 3, which is
        // want[2].
        want[k - 2] = "Verde-" + std::to_string(k - 1);
        EXPECT_EQ(Numbers(), want);
        activity->SetDefault();
        // Option 1 is wrong in every turn but k = 2, where it is the right one, so 4 is used
        // there.
        int wrong = k == 2 ? 4 : 1;
        car->EvaluarQuestion(wrong);
        // A wrong answer reddens every option but the right one, which stays uncoloured. At k = 4,
        // answering 1 gives red, red, uncoloured, red.
        for (int option = 1; option <= 4; ++option)
            EXPECT_EQ(SpriteOf(numbers[option - 1]),
                      option == k - 1 ? "Numero-" + std::to_string(option) : "Rojo-" + std::to_string(option));
    }
}

TEST_F(CarQuiz, AnAnswerReleasesTheCarTwoSecondsLaterInAnyTurn) {
    Build({});
    Enter("ColliderQuestion");  // turn 1: the question list is read at -1
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(pregunta->gameObject().activeSelf());
    // At _turno 1 no option is right or wrong, so no number changes; the release must still come,
    // or the car would stand at the question for good.
    car->EvaluarQuestion(1);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"none", "none", "none", "none"})) << "nothing is coloured at turn 1";
    Seconds(1.9);
    EXPECT_EQ(car->Brake, 1);
    Seconds(0.2);
    EXPECT_EQ(car->Brake, 0);
    EXPECT_FALSE(pregunta->gameObject().activeSelf());
    EXPECT_FALSE(questionCollision->activeSelf());
}

TEST_F(CarQuiz, AfterTheFourthTurnTheStartTriggerShowsThePerformance) {
    Build({});
    // Four turns take _turno from 1 to 5, the first value at which the start trigger opens the
    // performance panel instead of a paragraph.
    for (int k = 0; k < 4; ++k) StartTurn();
    ui->_aciertos = 6;
    ui->_intentos = 8;
    Enter("ColliderTurno");
    EXPECT_TRUE(desempeño->activeSelf());
    EXPECT_EQ(ui->_textDesempeño->text, "6/8" + std::string(9, ' ') + "75%");
    EXPECT_FALSE(parrafo->gameObject().activeSelf());
}

TEST_F(CarQuiz, PerformanceLinesRoundHalvesToEvenAndReadZeroBeforeAnyFlag) {
    std::string s(9, ' ');
    struct Case {
        int aciertos, intentos;
        std::string line;
    };
    // 1/8 is 12.5 percent and goes to the even 12, where rounding halves up would give 13. With no
    // tries at all the line reads 0% instead of the result of a division by zero.
    for (const Case& c : std::vector<Case>{{6, 8, "6/8" + s + "75%"}, {1, 8, "1/8" + s + "12%"}, {3, 4, "3/4" + s + "75%"},
                                           {0, 0, "0/0" + s + "0%"}})
        EXPECT_EQ(M9U4ControlUI::LineaDesempeño(c.aciertos, c.intentos), c.line);
}

TEST_F(CarQuiz, PanelButtonsOpenAndCloseAndFlipTheirStateAfterASecondAndAHalf) {
    Build({});
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Palabras";
    controller->clips = {"OpenWords", "CloseWords"};
    Object* button = Make("Conceptos");
    auto* animator = button->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller;
    // The button's name picks the state: "Conceptos" moves stateAnimationA and leaves
    // stateAnimationB alone. The state decides between opening and closing, and it flips only
    // after 1.5 seconds, between the 1.4 and the 1.6 checked here.
    ui->AnimationWords(button);
    EXPECT_EQ(animator->currentState(), "OpenWords");
    Seconds(1.4);
    EXPECT_FALSE(ui->stateAnimationA);
    Seconds(0.2);
    EXPECT_TRUE(ui->stateAnimationA);
    ui->AnimationWords(button);
    EXPECT_EQ(animator->currentState(), "CloseWords");
    Seconds(1.6);
    EXPECT_FALSE(ui->stateAnimationA);
    EXPECT_FALSE(ui->stateAnimationB);
    // A name that belongs to neither panel moves neither state, even after the full wait.
    ui->AnimationWords(Make("Otro"));
    Seconds(1.6);
    EXPECT_FALSE(ui->stateAnimationA);
    EXPECT_FALSE(ui->stateAnimationB);
}

// Lists shorter than the quiz reads: the missing places are left out with a log line, and the
// game goes on and counts.
TEST_F(CarQuiz, ShortListsAreSkippedWithALogLineAndTheQuizGoesOn) {
    Build({.panelWords = 4, .keyFlags = 3, .paragraphs = 3});
    EXPECT_EQ(Warnings(), 2) << "two panels of four word images";
    // After three turns _turno is 4 and the five words of turn 3 are laid out, so the fifth
    // concept flag is on although its panel has only four images.
    for (int k = 0; k < 3; ++k) StartTurn();  // turn 3 has five words
    EXPECT_GT(Warnings(), 2);
    EXPECT_TRUE(flagsConcepto[4]->activeSelf());
    Pass(flagsConcepto[4]);  // no word image 4
    EXPECT_EQ(ui->_intentos, 1);
    int before = Warnings();
    Enter("ColliderTurno");  // the fourth paragraph is missing
    EXPECT_EQ(Warnings(), before + 1);
    EXPECT_TRUE(parrafo->gameObject().activeSelf());
    // Place 3 of a list of three does not exist, so the panel opens with the picture of the turn
    // before, and one line is logged.
    EXPECT_EQ(SpriteOf(parrafo), "Parrafo-2");
    activity->DelayParrafo();
    Seconds(1.05);
    EXPECT_EQ(activity->_turno, 5);
    // The start trigger's own behaviour shows the paragraph at turn 5 too: read at 4, left out.
    auto* start = startCollision->AddComponent<M9U4ControlCollision>();
    start->_m9U4ControlActivity = activity;
    before = Warnings();
    // Called on the behaviour itself, which does not go through the car's own check for the end of
    // the quiz. The car is braked even though no new paragraph is found.
    start->OnTriggerEnter(*carObject->GetComponent<BoxCollider>());
    EXPECT_EQ(Warnings(), before + 1);
    EXPECT_EQ(car->Brake, 1);
}

TEST_F(CarQuiz, AFlagWithoutAWordIndexIsCountedAndTurnsNoWord) {
    Build({});
    StartTurn();
    // A name without a number gives no word to turn, so the pass is counted and one line is
    // logged.
    flagsConcepto[1]->name = "Bandera";
    Pass(flagsConcepto[1]);
    EXPECT_EQ(ui->_intentos, 1);
    EXPECT_EQ(Warnings(), 1);
    // The whole number after the underscore is read, not just its last digit; text there gives -1.
    EXPECT_EQ(FlagOf(flagsConcepto[0])->GetIndexFlag("Concepto_12"), 12);
    EXPECT_EQ(FlagOf(flagsConcepto[0])->GetIndexFlag("A_b"), -1);
}

}  // namespace
