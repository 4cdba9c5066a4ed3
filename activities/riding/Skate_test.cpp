// The skate word game: the skater's movement, the word signs, the score keeper, the checkpoints
// and the countdown, the wheel-collider skateboard.
#include "activities/riding/CheckPoint_skate.h"
#include "activities/riding/Manager_Skate.h"
#include "activities/riding/SkateBehaviour.h"
#include "activities/riding/SkateController.h"
#include "activities/riding/palabraSkate.h"
#include "activities/riding/prueba.h"
#include "activities/riding/testing/RidingFixture.h"
#include "engine/anim/Animator.h"
#include "engine/packages/OnScreenAxes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/input/Input.h"

using namespace aula;

namespace {

// A skater with everything its two components reach for: an animator with a playable controller, a
// body, a collider and a hidden countdown. The activity's score, sound, navigation and texts come
// from the riding fixture.
class SkateTest : public aula::testing::RidingFixture {
protected:
    Object* skater = nullptr;
    prueba* movimiento = nullptr;
    Animator* animator = nullptr;
    SkateBehaviour* contactos = nullptr;
    Object* conteo = nullptr;

    SkateTest() {
        skater = Make("Skater");
        skater->transform.SetPosition({0, 1, 0});
        // The controller refers to its clip by name, so a clip called Quieto is added to the same
        // scene assets.
        auto controller = std::make_shared<AnimatorController>();
        controller->name = "Skater";
        controller->clips = {"Quieto"};
        scene->assets().Add(controller);
        auto quieto = std::make_shared<AnimationClip>();
        quieto->name = "Quieto";
        quieto->length = 1;
        scene->assets().Add(quieto);
        animator = skater->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller;
        // Without gravity the skater keeps its height of 1, which the checkpoint tests compare.
        skater->AddComponent<Rigidbody>()->useGravity = false;
        skater->AddComponent<SphereCollider>();
        movimiento = skater->AddComponent<prueba>();
        // At full stick these are 2 degrees and 0.1 units a frame.
        movimiento->_speedRotation = 2;
        movimiento->_speedTranslation = 0.1f;
        movimiento->isActivated = true;
        contactos = skater->AddComponent<SkateBehaviour>();
        conteo = Make("Conteo", actividad);
        conteo->SetActive(false);
        contactos->conteo = conteo;
    }

    // The two totals are the right answers and the tries at which the keeper moves on. Each call
    // makes a new keeper, with counts of its own.
    Manager_Skate* Manager(int rights, int tries) {
        auto* m = Make("Manager")->AddComponent<Manager_Skate>();
        m->_totalRightsAnswers = rights;
        m->_totalTries = tries;
        m->_controlAudio = audio;
        m->_controlNavegacion = nav;
        m->_controlPuntaje = puntaje;
        m->_textRigthAnwser = textoAciertos;
        m->_textTries = textoIntentos;
        m->_skateController = movimiento;
        return m;
    }
    palabraSkate* Word(const std::string& name, bool right, Manager_Skate* m) {
        auto* w = SignObject(name, "palabraSkate")->AddComponent<palabraSkate>();
        w->transform().SetPosition({50, 0, 50});  // away from the skater until a test moves it
        w->isAnswer = right;
        // The sprite's name tells the verdict, so a test can read it off the sign's renderer.
        w->respuesta = SpriteNamed(right ? "Bien" : "Mal");
        w->_managerSkate = m;
        return w;
    }
    // A city object with its checkpoint at `checkpoint`; the collider's object is the city piece.
    Object* City(const std::string& name, Vector3 at, Vector3 checkpoint, bool withCheckpoint = true) {
        Object* city = Make(name);
        city->tag = "city";
        city->transform.SetPosition(at);
        city->AddComponent<BoxCollider>();
        auto* cp = city->AddComponent<CheckPoint_skate>();
        // The component is there either way. Without a point its reference stays unset, which is
        // the second case the skater's handler has to ride on from.
        if (withCheckpoint) {
            Object* punto = Make(name + "_Check");
            punto->transform.SetPosition(checkpoint);
            cp->_checkPotin = punto;
        }
        return city;
    }
    // Calls the handler directly with a hand-made collision, so a test decides the moment a
    // contact ends.
    void LeaveContactWith(Object* city) {
        Collision c;
        c.gameObject = city;
        c.collider = city->GetComponent<Collider>();
        contactos->OnCollisionExit(c);
    }
    bool Moving() { return animator->GetBool("moving"); }
};

TEST_F(SkateTest, TheKeyboardMovesTheSkaterButOnlyTheOnScreenStickSetsMoving) {
    struct Case {
        const char* what;
        float device, onScreen;  // the two "Vertical" axes
        bool movingBefore;
        float forward;  // distance moved along +z in one frame
        bool moving;
    };
    // Each axis counts only when it is forward: 1 with -1 moves the skater 0.1, not 0. In these
    // rows the flag ends false when the on-screen stick is at 0, and true when that stick is off
    // centre and either axis is forward. With the stick pulled back alone the flag is left as it
    // was, which is why that row appears twice with different starting values.
    const Case cases[] = {
        {"keyboard only", 1, 0, true, 0.1f, false},
        {"on-screen forward", 0, 1, false, 0.1f, true},
        {"both forward", 1, 1, false, 0.2f, true},
        {"keyboard forward, on-screen pulled back", 1, -1, false, 0.1f, true},
        {"on-screen pulled back only", 0, -0.5f, true, 0, true},
        {"on-screen pulled back only, not moving before", 0, -0.5f, false, 0, false},
        {"keyboard pulled back: no backward movement", -1, 0, true, 0, false},
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Place and flag are set anew for each row, so the distance read is that of a single frame
        // and a flag left alone can be told from one that was set.
        skater->transform.SetPosition({0, 1, 0});
        animator->SetBool("moving", c.movingBefore);
        engine.input().SetAxis("Vertical", c.device);
        OnScreenAxes::In(*scene).SetAxis("Vertical", c.onScreen);
        Frames(1);
        EXPECT_NEAR(skater->transform.position().z, c.forward, 1e-5);
        EXPECT_EQ(Moving(), c.moving);
    }
}

TEST_F(SkateTest, BothHorizontalAxesTurnTheSkaterByFrameNotBySecond) {
    engine.input().SetAxis("Horizontal", 1);
    OnScreenAxes::In(*scene).SetAxis("Horizontal", 0.5f);
    Frames(10);
    // That is 3 degrees a frame and 30 in all, with no frame time in it.
    EXPECT_NEAR(skater->transform.eulerAngles().y, 10 * (1 + 0.5f) * 2, 1e-3);
    EXPECT_FLOAT_EQ(movimiento->moveHorizontal, 1);
    EXPECT_FLOAT_EQ(movimiento->moveHorizontal1, 0.5f);
}

TEST_F(SkateTest, PauseHoldsTheSkaterWithoutDisablingItsMovementAndResumeLetsItGo) {
    Manager_Skate* m = Manager(3, 5);
    Frames(1);
    // The stick stays held through pause and resume, so standing still is the pause's doing and
    // the 3 * 0.1 units afterwards need no new input.
    OnScreenAxes::In(*scene).SetAxis("Vertical", 1);
    m->Pause();
    Frames(3);
    EXPECT_FLOAT_EQ(skater->transform.position().z, 0);
    // A pause that worked by disabling prueba would be undone by the end of a countdown, which
    // enables it whatever else is going on.
    EXPECT_TRUE(movimiento->enabled());
    m->Resume();
    Frames(3);
    EXPECT_NEAR(skater->transform.position().z, 0.3f, 1e-5);
}

TEST_F(SkateTest, AWordSignTurnsTenDegreesASecondAndIsJudgedOnceAfterThePass) {
    Manager_Skate* m = Manager(3, 5);
    palabraSkate* w = Word("Casa", true, m);
    w->isEnable = false;  // as a scene might leave it: the start sets it up again
    w->isQualified = true;
    Frames(1);
    EXPECT_TRUE(w->isEnable);
    EXPECT_FALSE(w->isQualified);
    EXPECT_EQ(w->original->name, "Letrero");
    Seconds(1);
    // The tolerance leaves room for a little extra turning, since a frame has already run before
    // this second.
    EXPECT_NEAR(w->transform().eulerAngles().y, 10, 0.2);

    // Marks the place in the log, so that only the lines of this judgement are compared, in their
    // order.
    size_t from = engine.log().Lines().size();
    w->isQualified = true;
    Frames(1);
    EXPECT_EQ(w->GetComponent<SpriteRenderer>()->sprite->name, "Bien");
    EXPECT_FALSE(w->isEnable);
    EXPECT_EQ(LinesSince(from), "+1|sound good");
    EXPECT_EQ(LastCue(), "1");
    // Passed again: no second judgement.
    w->isQualified = true;
    // Two frames give a second judgement time to show itself; the tries, the right answers, both
    // texts and the score must all still be at 1.
    Frames(2);
    EXPECT_EQ(m->_tries, 1);
    EXPECT_EQ(m->_rightAnswers, 1);
    EXPECT_EQ(textoAciertos->text, "1");
    EXPECT_EQ(textoIntentos->text, "1");
    EXPECT_EQ(puntaje->respuesasCorrectas, 1);
}

TEST_F(SkateTest, AWrongWordCountsATryWithCueTwo) {
    Manager_Skate* m = Manager(3, 5);
    palabraSkate* w = Word("Perro", false, m);
    Frames(1);
    size_t from = engine.log().Lines().size();
    w->isQualified = true;
    Frames(1);
    EXPECT_EQ(LinesSince(from), "-1|sound bad");
    EXPECT_EQ(LastCue(), "2");
    EXPECT_EQ(m->_tries, 1);
    // A wrong word raises the tries and their text and leaves both counts of right answers at 0.
    EXPECT_EQ(m->_rightAnswers, 0);
    EXPECT_EQ(textoIntentos->text, "1");
    EXPECT_EQ(puntaje->respuesasCorrectas, 0);
}

TEST_F(SkateTest, TheScoreKeeperMovesOnOnceAtTheThirdRightOrTheFifthTry) {
    struct Case {
        const char* answers;  // R right, W wrong
        int stepsAt;          // the judgement (1-based) that brings up the performance screen
    };
    // The step comes at whichever total is reached first. In RRWWWR the fifth judgement is the
    // fifth try with two right, and the third right that follows must not step again. In RWRWR and
    // WRWRR the third right is itself the fifth try.
    const Case cases[] = {
        {"RRRWW", 3},  // the fifth try later does not step again
        {"WWWWW", 5},
        {"RWRWR", 5},  // both totals at once: one step
        {"RRWWWR", 5},
        {"WRWRR", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        // The case before left the performance screen up, so the game screen is brought back
        // first.
        nav->GoToLayout(1);
        Manager_Skate* m = Manager(3, 5);
        // The log keeps the lines of earlier cases, so the steps are counted from here.
        size_t steps = static_cast<size_t>(Lines("Go to performance"));
        for (int k = 0; c.answers[k]; ++k) {
            m->Score(c.answers[k] == 'R');
            // Screen 1 is the game and screen 2 the performance. k counts from 0 and stepsAt from
            // 1, hence the k + 1.
            EXPECT_EQ(Shown(), k + 1 >= c.stepsAt ? 2 : 1) << "after judgement " << k + 1;
        }
        // One line more for the whole string, including the judgements that came after the step.
        EXPECT_EQ(static_cast<size_t>(Lines("Go to performance")), steps + 1);
    }
}

TEST_F(SkateTest, TheEndOfACityContactPutsTheSkaterAtItsCheckpointAtItsOwnHeightAndHoldsItForThreeAndAHalfSeconds) {
    Object* city = City("Edificio", {10, 0, 10}, {-4, 0, 6});
    Frames(1);
    skater->transform.SetPosition({9, 3, 8});
    // Held from here to the end, so the skater standing still during the countdown is due to the
    // hold, and it must ride off again without new input.
    OnScreenAxes::In(*scene).SetAxis("Vertical", 1);
    Frames(1);
    ASSERT_TRUE(Moving());
    LeaveContactWith(city);
    // x and z are the checkpoint's and the height of 3 is the skater's own; the checkpoint lies at
    // height 0.
    EXPECT_EQ(skater->transform.position(), Vector3(-4, 3, 6));
    EXPECT_TRUE(conteo->activeSelf());
    EXPECT_FALSE(movimiento->enabled());
    EXPECT_FALSE(Moving());
    EXPECT_EQ(movimiento->moveVertical1, 0);

    // Looks at 3.4 s and again at 3.55 s, on either side of the 3.5 s hold.
    Seconds(3.4);
    EXPECT_FALSE(movimiento->enabled());
    EXPECT_EQ(skater->transform.position(), Vector3(-4, 3, 6));
    Seconds(0.15);
    EXPECT_TRUE(movimiento->enabled());
    EXPECT_FALSE(conteo->activeSelf());
    Frames(1);
    EXPECT_GT(skater->transform.position().z, 6);
}

TEST_F(SkateTest, ASecondCountdownIsCutShortByTheFirstOnesEnd) {
    Object* a = City("A", {10, 0, 10}, {0, 0, 0});
    Object* b = City("B", {20, 0, 10}, {5, 0, 0});
    Frames(1);
    LeaveContactWith(a);
    // The first countdown runs from 0 to 3.5 s and the second from 2 to 5.5 s. The looks fall at
    // 3.6 s, when the second still has 1.9 s to go, and at 5.6 s, just after it has ended.
    Seconds(2);
    LeaveContactWith(b);
    EXPECT_EQ(skater->transform.position(), Vector3(5, 1, 0));
    Seconds(1.6);  // 3.6 s after the first
    EXPECT_TRUE(movimiento->enabled());
    EXPECT_FALSE(conteo->activeSelf());
    movimiento->SetEnabled(false);  // as if still held: the second countdown ends 3.5 s after it began
    Seconds(2);
    EXPECT_TRUE(movimiento->enabled());
}

TEST_F(SkateTest, ACityObjectWithoutItsCheckpointSaysSoAtItsStartAndLeavesTheSkaterRiding) {
    Object* city = City("Kiosco", {10, 0, 10}, {}, false);
    Frames(1);
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), 1u);
    EXPECT_NE(LastLog().find("has no checkpoint"), std::string::npos) << LastLog();
    skater->transform.SetPosition({9, 1, 8});
    // The handler returns before it touches anything, so place, countdown and movement are all as
    // they were.
    LeaveContactWith(city);
    EXPECT_EQ(skater->transform.position(), Vector3(9, 1, 8));
    EXPECT_FALSE(conteo->activeSelf());
    EXPECT_TRUE(movimiento->enabled());
}

TEST_F(SkateTest, ACheckpointOverOrUnderACityObjectIsWarnedOfAtTheStart) {
    struct Case {
        Vector3 checkpoint;
        bool warned;
    };
    // The block covers 9.5 to 10.5 on x and z. The first two points lie inside that square and are
    // warned of even at heights 5 and -3, because the skater keeps its own height and would be put
    // back into the block. The points at x = 12 and z = 11 are clear of it.
    const Case cases[] = {{{10.2f, 5, 10}, true}, {{10, -3, 9.6f}, true}, {{12, 0, 10}, false}, {{10, 0, 11}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint.x);
        // Blocks from earlier rows stay in the scene, so the warnings are compared with the count
        // before this one was made.
        size_t warnings = engine.log().Count(LogLevel::Warning);
        City("Bloque", {10, 0, 10}, c.checkpoint);
        Frames(1);
        EXPECT_EQ(engine.log().Count(LogLevel::Warning), warnings + (c.warned ? 1 : 0));
        if (c.warned) EXPECT_NE(LastLog().find("for ever"), std::string::npos) << LastLog();
    }
}

TEST_F(SkateTest, OtherContactsAreNotTheSkatersBusiness) {
    Object* pared = City("Pared", {10, 0, 10}, {0, 0, 0});
    // The wall has a complete checkpoint and lacks just the tag, so the tag is what keeps the
    // skater where it is.
    pared->tag = "Untagged";
    Object* palabra = SignObject("Otra", "Untagged");
    Frames(1);
    skater->transform.SetPosition({9, 1, 8});
    LeaveContactWith(pared);
    contactos->OnTriggerEnter(*palabra->GetComponent<Collider>());
    EXPECT_EQ(skater->transform.position(), Vector3(9, 1, 8));
    // The handler writes this line once it has accepted a word, so its absence shows that the sign
    // was turned away at the tag.
    EXPECT_FALSE(engine.log().Contains("skat"));
}

TEST_F(SkateTest, RidingIntoAWordAndOutOfTheCityWithThePhysics) {
    Manager_Skate* m = Manager(3, 5);
    palabraSkate* w = Word("Sol", true, m);
    // Word and wall stand at the skater's height on its way along z: the word at 2, the wall's
    // near face at 4.5. At 6 units a second it meets both within the first second.
    w->transform().SetPosition({0, 1, 2});
    Object* city = City("Muro", {0, 1, 5}, {-3, 0, 0});
    city->transform.SetLocalScale({4, 4, 1});
    Frames(1);
    auto* body = skater->GetComponent<Rigidbody>();
    body->SetVelocity({0, 0, 6});
    Seconds(1);
    EXPECT_TRUE(engine.log().Contains("skat"));
    EXPECT_EQ(m->_rightAnswers, 1);
    // The wall stopped the skater; moving it away ends the contact.
    body->SetVelocity({0, 0, -3});
    Seconds(0.5);
    // Only x is compared, because the return leaves the body's velocity alone and z goes on
    // changing during the half second.
    EXPECT_NEAR(skater->transform.position().x, -3, 1e-4);
    EXPECT_TRUE(conteo->activeSelf());
}

// A board on a wide floor with its four wheel colliders, four separate objects as the drawn
// wheels, and a rider whose lean is measured relative to the board.
class SkateControllerTest : public aula::testing::RidingFixture {
protected:
    Object* tabla = nullptr;
    SkateController* control = nullptr;
    Object* rider = nullptr;

    SkateControllerTest() {
        Object* suelo = Make("Suelo");
        suelo->transform.SetPosition({0, -0.5f, 0});
        suelo->transform.SetLocalScale({100, 1, 100});
        suelo->AddComponent<BoxCollider>();
        tabla = Make("Tabla");
        tabla->transform.SetPosition({0, 0.6f, 0});
        tabla->AddComponent<Rigidbody>()->mass = 20;
        tabla->AddComponent<BoxCollider>()->size = {0.4f, 0.1f, 1};
        control = tabla->AddComponent<SkateController>();
        // Ties a wheel's name and place to the two references of the controller it belongs in. The
        // loop writes through those pointers, so one body fills all eight.
        struct W {
            const char* name;
            Vector3 at;
            Ref<WheelCollider>* collider;
            Ref<Object>* shown;
        };
        for (W w : {W{"FL", {-0.2f, 0, 0.4f}, &control->WheelFL, &control->FL},
                    W{"FR", {0.2f, 0, 0.4f}, &control->WheelFR, &control->FR},
                    W{"BL", {-0.2f, 0, -0.4f}, &control->WheelBL, &control->BL},
                    W{"BR", {0.2f, 0, -0.4f}, &control->WheelBR, &control->BR}}) {
            Object* o = Make(std::string("Rueda") + w.name, tabla);
            o->transform.SetLocalPosition(w.at);
            auto* wheel = o->AddComponent<WheelCollider>();
            wheel->radius = 0.1f;
            *w.collider = wheel;
            *w.shown = Make(w.name);
        }
        rider = Make("Patinador", tabla);
        control->skater = rider;
    }
    // The same local angle that the controller compares with its limits, read in [0, 360): a
    // slight right lean is just under 360, not below 0.
    float Roll() { return rider->transform.localEulerAngles().z; }
};

TEST_F(SkateControllerTest, TheRiderLeansTwentyDegreesASecondWithinTwentyAndThreeHundredForty) {
    Frames(1);
    engine.input().SetAxis("Horizontal", -1);
    Seconds(0.5);
    EXPECT_NEAR(Roll(), 10, 0.5);
    // A further second would take the lean from 10 to 30 degrees if nothing stopped it. The last
    // step starts below 20 and may carry past it, which the half degree of room allows for.
    Seconds(1);
    float izquierda = Roll();
    EXPECT_GE(izquierda, 20);
    EXPECT_LT(izquierda, 20.5);
    Seconds(1);
    EXPECT_FLOAT_EQ(Roll(), izquierda);  // stopped past 20

    engine.input().SetAxis("Horizontal", 1);
    // The time to come back upright at 20 degrees a second, and a little more to cross over. From
    // 0.1 degrees, a step of 0.3 reads as 359.8, which is above 340 and ends the right lean.
    Seconds(izquierda / 20 + 0.05);
    // Through upright, one step to just under 360, and no further.
    float derecha = Roll();
    EXPECT_GT(derecha, 339.5);
    Seconds(1);
    EXPECT_FLOAT_EQ(Roll(), derecha);
    EXPECT_GT(Roll(), 340);
}

TEST_F(SkateControllerTest, TheBoardSteersTheFrontWheelsDrivesTheRearOnesAndBrakesAll) {
    Frames(1);
    EXPECT_TRUE(tabla->GetComponent<Rigidbody>()->freezeRotationZ);
    engine.input().SetAxis("Vertical", 0.5f);
    engine.input().SetAxis("Horizontal", -0.5f);
    // The physics step that comes with this frame reads the axes just set.
    Frames(1);
    // 45 * -0.5 for the steering, and 200 * 0.5 = 100 for the torque of the rear wheels.
    EXPECT_FLOAT_EQ(control->WheelFL->steerAngle, -22.5f);
    EXPECT_FLOAT_EQ(control->WheelFR->steerAngle, -22.5f);
    EXPECT_FLOAT_EQ(control->WheelBL->motorTorque, 100);
    EXPECT_FLOAT_EQ(control->WheelBR->motorTorque, 100);
    // The front wheels steer and are not driven.
    EXPECT_FLOAT_EQ(control->WheelFL->motorTorque, 0);
    engine.input().SetAxis("Jump", 1);
    Frames(1);
    for (auto* w : {&control->WheelFL, &control->WheelFR, &control->WheelBL, &control->WheelBR})
        EXPECT_FLOAT_EQ((*w)->brakeTorque, 2200);
    Vector3 p;
    Quaternion q;
    control->WheelFL->GetWorldPose(p, q);
    // The drawn wheel took this pose in the frame's Update, and nothing has moved since.
    EXPECT_EQ(control->FL->transform.position(), p);
}

TEST_F(SkateControllerTest, AtTopSpeedTheMotorTorqueIsLeftAsItWas) {
    control->topSpeed = -1;  // any speed is past it
    Frames(1);
    engine.input().SetAxis("Vertical", 1);
    Frames(2);
    // The full stick would have given 200. The torque is not assigned at all in this case, so it
    // is still the 0 it began with.
    EXPECT_FLOAT_EQ(control->WheelBL->motorTorque, 0);
}

TEST_F(SkateControllerTest, TheBoardIsKeptUpright) {
    // Roll and yaw are both set, to show that the physics step takes away the roll of 15 and
    // leaves the heading of 30.
    tabla->transform.SetEulerAngles({0, 30, 15});
    Frames(2);  // the first fixed step comes with the second frame
    EXPECT_NEAR(tabla->transform.eulerAngles().z, 0, 1e-3);
    EXPECT_NEAR(tabla->transform.eulerAngles().y, 30, 1e-2);
}

}  // namespace
