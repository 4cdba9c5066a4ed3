// The bike games: the score keeper, number and word signs, the speedometer, the following camera,
// the reading zones' activators, the read-then-answer question and the wheel-collider bike.
#include "activities/choice/Parrafo.h"
#include "activities/riding/Activador.h"
#include "activities/riding/BikeBehaviour.h"
#include "activities/riding/BikeController.h"
#include "activities/riding/BikeManager.h"
#include "activities/riding/CameraFollowBike.h"
#include "activities/riding/MotocycleBehaviour.h"
#include "activities/riding/Numero.h"
#include "activities/riding/Scroll_bike.h"
#include "activities/riding/Velocimetro.h"
#include "activities/riding/Words.h"
#include "activities/riding/testing/RidingFixture.h"
#include "engine/math/Numbers.h"
#include "engine/packages/MotorcycleController.h"
#include "engine/input/Input.h"

using namespace aula;
using Recursos::MODULO_4::Recuro_7::Scripts::BikeBehaviour;
using Recursos::MODULO_4::Recuro_7::Scripts::CameraFollowBike;
using Recursos::MODULO_4::Recuro_7::Scripts::Numero;
using Recursos::MODULO_4::Recuro_7::Scripts::Velocimetro;
using Recursos::MODULO_4::Recuro_9::Words;

namespace {

// Base scene for the motorcycle tests: a body with its controller at height 1, and a score keeper
// wired to the texts, audio, navigator and counter of the riding fixture.
class BikeTest : public aula::testing::RidingFixture {
protected:
    Object* moto = nullptr;
    MotorcycleController* controlador = nullptr;
    Rigidbody* cuerpo = nullptr;
    BikeManager* manager = nullptr;

    BikeTest() {
        moto = Make("Moto");
        moto->transform.SetPosition({0, 1, 0});
        cuerpo = moto->AddComponent<Rigidbody>();
        // Without gravity the motorcycle stays at height 1, where the tests put the signs and
        // zones it has to meet.
        cuerpo->useGravity = false;
        moto->AddComponent<SphereCollider>();
        controlador = moto->AddComponent<MotorcycleController>();
        manager = Make("Manager")->AddComponent<BikeManager>();
        // The limits differ so that a test can reach the total of tries while right answers are
        // still short of theirs.
        manager->_totalRightsAnswers = 3;
        manager->_totalTries = 5;
        manager->_textRigthAnwser = textoAciertos;
        manager->_textTries = textoIntentos;
        manager->_motorcycle = controlador;
        manager->_controlAudio = audio;
        manager->_controlNavegacion = nav;
        manager->_controlPuntaje = puntaje;
    }
    // Works for any sign type with isAnswer, respuesta and _bikeManager, which Numero and Words
    // both have. The answer sprite is named after the outcome, so a test can tell from the sprite
    // that the sign was judged.
    template <class Sign>
    Sign* SignOf(const std::string& name, const std::string& tag, bool right) {
        Object* o = SignObject(name, tag);
        // Parked far from the motorcycle, so nothing touches the sign until a test moves it.
        o->transform.SetPosition({50, 0, 50});
        auto* s = o->AddComponent<Sign>();
        s->isAnswer = right;
        s->respuesta = SpriteNamed(right ? "Bien" : "Mal");
        s->_bikeManager = manager;
        return s;
    }
};

TEST_F(BikeTest, TheScoreKeeperWritesItsLinesAndMovesOnOnceAtTheFifthTry) {
    size_t from = engine.log().Lines().size();
    // After five answers the count is 2 right out of 5 tries, which triggers the move. The sixth
    // brings the right answers to 3, their own total, and must not trigger a second one.
    for (bool right : {true, false, true, false, false, true}) manager->Score(right);
    // The move is logged straight after the fifth answer's sound, and the sixth answer is still
    // scored after it.
    EXPECT_EQ(LinesSince(from), "sound good|sound bad|sound good|sound bad|sound bad|Go to performance|sound good");
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(textoIntentos->text, "6");
    EXPECT_EQ(textoAciertos->text, "3");
    EXPECT_EQ(puntaje->respuesasCorrectas, 3);
    EXPECT_EQ(LastCue(), "1");
}

TEST_F(BikeTest, PauseAndResumeSwitchTheMotorcycle) {
    manager->Pause();
    EXPECT_FALSE(controlador->active);
    manager->Resume();
    EXPECT_TRUE(controlador->active);
}

TEST_F(BikeTest, ANumberSignPassedByTheMotorcycleIsJudgedOnceInItsNextFrame) {
    moto->AddComponent<BikeBehaviour>();
    Numero* siete = SignOf<Numero>("Siete", "Numero", false);
    // Gives the sign a frame to remember its original sprite before anything judges it.
    Frames(1);
    EXPECT_EQ(siete->original->name, "Letrero");
    size_t from = engine.log().Lines().size();
    siete->transform().SetPosition({0, 1, 1});
    // Leaves time for the physics to report the contact and for the sign to act on its flag in a
    // frame of its own.
    Frames(3);
    EXPECT_EQ(LinesSince(from), "Si|-1|sound bad");
    EXPECT_EQ(siete->GetComponent<SpriteRenderer>()->sprite->name, "Mal");
    // Through it again: one judgement.
    siete->transform().SetPosition({50, 0, 50});
    // The sign has to leave the trigger first, or moving it back would not count as a new entry.
    Frames(3);
    siete->transform().SetPosition({0, 1, 1});
    Frames(3);
    EXPECT_EQ(manager->_tries, 1);
    // The second entry was noticed and logged, so the single try comes from the sign refusing to
    // be judged again, not from a missed contact.
    EXPECT_EQ(Lines("Si"), 2);
}

TEST_F(BikeTest, TheSpeedometerRoundsToTwoDecimalsHalvesToEven) {
    struct Case {
        float speed;
        const char* text;
    };
    // 7.125 and 7.375 are exact in binary, so they are true ties: 712.5 hundredths go to the even
    // 712 and 737.5 to the even 738. The other rows show that trailing zeros are dropped.
    for (Case c : {Case{7.125f, "7.12"}, {3.5f, "3.5"}, {0, "0"}, {10, "10"}, {7.375f, "7.38"}})
        EXPECT_EQ(Velocimetro::Lectura(c.speed), c.text) << c.speed;

    Object* label = Make("Velocidad", actividad);
    label->AddComponent<Text>();
    auto* v = label->AddComponent<Velocimetro>();
    v->moto = controlador;
    v->cambio = Make("Cambio", actividad)->AddComponent<Text>();
    // Keeps the controller from acting on the body, so the reading comes from the velocity set
    // next: 12.5 m/s times 3.6 is 45.
    controlador->active = false;
    cuerpo->SetVelocity({0, 0, 12.5f});  // 45 km/h
    Frames(1);
    EXPECT_EQ(label->GetComponent<Text>()->text, "45");
    EXPECT_EQ(v->cambio->text, "3");
}

TEST_F(BikeTest, TheFollowingCameraStandsAtItsOffsetAndLooksAtTheTarget) {
    Object* camara = Make("Camara");
    auto* sigue = camara->AddComponent<CameraFollowBike>();
    sigue->target = moto;
    sigue->offsetPosition = {0, 2, -5};
    moto->transform.SetEulerAngles({0, 90, 0});
    controlador->active = false;
    Frames(1);
    // In the target's own space the heading of 90 turns the offset (0, 2, -5) into (-5, 2, 0);
    // added to the target at (0, 1, 0) it gives (-5, 3, 0).
    EXPECT_LT((camara->transform.position() - Vector3(-5, 3, 0)).Magnitude(), 1e-4);
    EXPECT_LT((camara->transform.forward() - (Vector3(0, 1, 0) - Vector3(-5, 3, 0)).Normalized()).Magnitude(), 1e-4);

    sigue->offsetPositionSpace = Space::World;
    sigue->lookAt = false;
    Frames(1);
    // In world space the offset is added unturned: (0, 1, 0) plus (0, 2, -5).
    EXPECT_LT((camara->transform.position() - Vector3(0, 3, -5)).Magnitude(), 1e-4);
    // Looking at the target from here would give a yaw of 0, so 90 shows that the camera no longer
    // does.
    EXPECT_NEAR(camara->transform.eulerAngles().y, 90, 1e-3);
}

TEST_F(BikeTest, AFollowingCameraWithoutItsTargetSaysSoOnceAndStaysPut) {
    Object* camara = Make("Camara");
    camara->transform.SetPosition({1, 2, 3});
    camara->AddComponent<CameraFollowBike>();
    // Several frames, so that a warning repeated each frame would be counted more than once.
    Frames(5);
    EXPECT_EQ(Lines("Missing target ref !"), 1);
    EXPECT_EQ(camara->transform.position(), Vector3(1, 2, 3));
}

// Adds what a word sign needs: two anchors on opposite sides of the track and a paragraph that
// expects two judged words.
class WordsTest : public BikeTest {
protected:
    Object* inicial = nullptr;
    Object* destino = nullptr;
    Object* zona = nullptr;
    Parrafo* parrafo = nullptr;

    WordsTest() {
        inicial = Make("Inicial");
        inicial->transform.SetPosition({10, 0, 0});
        destino = Make("Destino");
        destino->transform.SetPosition({-10, 0, 0});
        zona = Make("Parrafo");
        parrafo = zona->AddComponent<Parrafo>();
        parrafo->_motorcycle = controlador;
        parrafo->cantidadSegundosParrafo = 2;
        parrafo->cantidadRespuestas = 2;
        parrafo->preguntaParrafo = Make("Pregunta", zona);
        parrafo->preguntaParrafo->SetActive(false);
        Make("Lectura", zona)->SetActive(false);
        // The question was made first, so it is moved behind the reading. That leaves the reading
        // as first child, the one an activator shows as the display.
        parrafo->preguntaParrafo->transform.SetAsLastSibling();
    }
    // Builds a word wired to both anchors and the paragraph; concepto chooses which set of
    // headings it answers to.
    Words* Word(const std::string& name, bool concepto, bool right) {
        Words* w = SignOf<Words>(name, "Word", right);
        w->moto = moto;
        w->esConcepto = concepto;
        w->objetoInicial = inicial;
        w->objectoDestino = destino;
        w->_parrafo = parrafo;
        return w;
    }
};

// The rows place concept words for headings between 255 and 270 (first anchor) and between 75 and
// 95 (second). Other words use 300 to 360 and 150 to 180. Outside these a word must not move.
TEST_F(WordsTest, AWordSignTakesItsPlaceByTheMotorcyclesHeadingWithinOpenBounds) {
    struct Case {
        bool concepto;
        float heading;
        const char* anchor;  // null: stays where it is
        float yaw;
    };
    const Case cases[] = {
        // Just outside a bound (a heading read back from a rotation is within float noise of it).
        {true, 260, "Inicial", 270},  {true, 254.99f, nullptr, 0},  {true, 270.01f, nullptr, 0},
        {true, 255.01f, "Inicial", 270}, {true, 80, "Destino", 90},  {true, 74.99f, nullptr, 0},
        {true, 95.01f, nullptr, 0},   {true, 180, nullptr, 0},      {false, 330, "Inicial", 0},
        {false, 299.99f, nullptr, 0}, {false, 0, nullptr, 0},       {false, 359.99f, "Inicial", 0},
        {false, 170, "Destino", 180}, {false, 149.99f, nullptr, 0}, {false, 180.01f, nullptr, 0},
        {false, 260, nullptr, 0},
    };
    // Keeps the controller from changing the heading each case sets.
    controlador->active = false;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.concepto ? "concepto" : "key") + " at " + std::to_string(c.heading));
        // A new word for each case, so a placement made in an earlier one cannot carry over.
        Words* w = Word("Palabra" + std::to_string(n++), c.concepto, true);
        // A pitch of 10 and a yaw of 45 match no expected yaw, which lets the checks tell a
        // replaced yaw from an untouched one and show that the pitch is kept.
        w->transform().SetEulerAngles({10, 45, 0});
        moto->transform.SetEulerAngles({0, c.heading, 0});
        Frames(1);
        if (!c.anchor) {
            EXPECT_EQ(w->transform().position(), Vector3(50, 0, 50));
            EXPECT_EQ(w->transform().parent(), nullptr);
            EXPECT_NEAR(w->transform().eulerAngles().y, 45, 1e-3);
            continue;
        }
        Object* anchor = scene->Find(c.anchor);
        EXPECT_EQ(w->transform().parent(), &anchor->transform);
        // Checked apart from the parent, because a change of parent alone could leave the word at
        // its old world position.
        EXPECT_EQ(w->transform().position(), anchor->transform.position());
        EXPECT_NEAR(Angle360(w->transform().eulerAngles().y), c.yaw, 1e-3);
        EXPECT_NEAR(w->transform().eulerAngles().x, 10, 1e-3);
    }
}

TEST_F(WordsTest, AJudgedWordCountsIntoItsParagraphOnce) {
    Words* w = Word("Agua", true, true);
    // A heading of 200 lies in none of the placing ranges, so the word stays parked and only the
    // judging is tested.
    moto->transform.SetEulerAngles({0, 200, 0});
    Frames(1);
    w->isQualified = true;
    Frames(1);
    EXPECT_EQ(parrafo->palabrasCalificadas, 1);
    EXPECT_EQ(manager->_rightAnswers, 1);
    // Raises the flag again by hand, as a second pass would; the paragraph's count must stay at 1.
    w->isQualified = true;
    Frames(2);
    EXPECT_EQ(parrafo->palabrasCalificadas, 1);
}

TEST_F(WordsTest, AWordWithoutItsParagraphIsJudgedWithOneLineSayingSo) {
    Words* w = Word("Fuego", false, false);
    w->_parrafo = nullptr;
    moto->transform.SetEulerAngles({0, 200, 0});
    Frames(1);
    // Counted after the first frame, so that warnings from setting up are left out of the
    // comparison.
    size_t warnings = engine.log().Count(LogLevel::Warning);
    w->isQualified = true;
    Frames(3);
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), warnings + 1);
    // The missing paragraph does not stop the scoring: the wrong word still counts as a try and
    // plays the cue for a wrong answer.
    EXPECT_EQ(manager->_tries, 1);
    EXPECT_EQ(LastCue(), "2");
}

// Adds a rider and two zones straight ahead of the motorcycle, at 20 and 40. The first leads to
// the complete paragraph, the second to an object without a Parrafo.
class ActivadorTest : public WordsTest {
protected:
    MotocycleBehaviour* rider = nullptr;
    Activador* a = nullptr;
    Activador* b = nullptr;

    ActivadorTest() {
        rider = moto->AddComponent<MotocycleBehaviour>();
        a = Zone("ActivadorA", {0, 1, 20});
        a->_parrafo = zona;
        b = Zone("ActivadorB", {0, 1, 40});
        b->_parrafo = Make("OtroParrafo");
        // The rider needs the whole list in order to close the zones other than the one entered.
        rider->activadores = {&a->gameObject(), &b->gameObject()};
    }
    // The box collider is required, since Activador::Update looks it up every frame.
    Activador* Zone(const std::string& name, Vector3 at) {
        Object* o = Make(name);
        o->tag = "Activador";
        o->transform.SetPosition(at);
        o->AddComponent<BoxCollider>()->isTrigger = true;
        return o->AddComponent<Activador>();
    }
    // Calls the trigger handler directly, which leaves movement and physics out of the test.
    void Enter(Activador* z) { rider->OnTriggerEnter(*z->GetComponent<Collider>()); }
};

TEST_F(ActivadorTest, EnteringAnActivatorOpensItsParagraphAndClosesTheOthersUntilItsWordsAreJudged) {
    Frames(1);
    Enter(a);
    EXPECT_EQ(rider->nombreActivador, "ActivadorA");
    EXPECT_FALSE(b->isEnable);
    EXPECT_TRUE(a->isEnable);
    // Entering only raises the flag; the zone is still visible here and opens in the next frame.
    EXPECT_TRUE(a->isActivated);
    EXPECT_EQ(LastLog(), "Si activador");
    Frames(1);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(zona->transform.GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(parrafo->isActivated);
    // The rider cleared b's isEnable, and b's own Update then carried it over to the collider.
    EXPECT_FALSE(b->GetComponent<BoxCollider>()->enabled());

    // Stands for both words having been judged, as it equals the paragraph's cantidadRespuestas.
    parrafo->palabrasCalificadas = 2;
    Frames(1);
    EXPECT_TRUE(b->isEnable);
    // A second frame, because b may have updated before its isEnable was restored in the first
    // one.
    Frames(1);
    EXPECT_TRUE(b->GetComponent<BoxCollider>()->enabled());
}

TEST_F(ActivadorTest, RidingIntoAnActivatorWithThePhysics) {
    Frames(1);
    cuerpo->SetVelocity({0, 0, 30});
    controlador->active = false;
    // At 30 units a second the motorcycle covers about 30, enough to cross the zone at 20 but not
    // to reach the one at 40.
    Seconds(1);
    EXPECT_TRUE(engine.log().Contains("Si activador"));
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(parrafo->isActivated);
}

TEST_F(ActivadorTest, AnActivatorWithoutItsParagraphOrItsDisplaySaysSoOnce) {
    Object* vacio = Make("SinHijos");
    vacio->AddComponent<Parrafo>()->_motorcycle = controlador;
    vacio->GetComponent<Parrafo>()->preguntaParrafo = Make("PreguntaVacia");
    vacio->GetComponent<Parrafo>()->cantidadRespuestas = 1;
    struct Case {
        const char* what;
        Object* parrafo;
        bool opens;
    };
    // Only the last case has a Parrafo, so it opens despite having no child to show; the other two
    // leave the zone active.
    const Case cases[] = {{"no paragraph", nullptr, false}, {"no Parrafo on it", Make("Suelto"), false}, {"no display", vacio, true}};
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Activador* z = Zone(std::string("Zona ") + c.what, {0, 1, -40});
        z->_parrafo = c.parrafo;
        Frames(1);
        size_t warnings = engine.log().Count(LogLevel::Warning);
        z->isActivated = true;
        Frames(1);
        // Raised a second time to prove the warning is not repeated. In the opening case the zone
        // is already inactive by now, so its Update does not run again.
        z->isActivated = true;
        Frames(1);
        EXPECT_EQ(engine.log().Count(LogLevel::Warning), warnings + 1) << LastLog();
        EXPECT_EQ(z->gameObject().activeSelf(), !c.opens);
        if (c.opens) EXPECT_TRUE(vacio->GetComponent<Parrafo>()->isActivated);
    }
}

// A reading with its scrollbar at 1 and a hidden question, which appears once the bar reaches 0.
class ScrollTest : public aula::testing::RidingFixture {
protected:
    Scroll_bike* pregunta = nullptr;
    Scrollbar* barra = nullptr;

    ScrollTest() {
        Object* o = Make("Lectura", actividad);
        barra = o->AddComponent<Scrollbar>();
        barra->SetValue(1);
        pregunta = o->AddComponent<Scroll_bike>();
        pregunta->_Scrollbar = barra;
        pregunta->pregunta = Make("Pregunta", actividad);
        pregunta->pregunta->SetActive(false);
        pregunta->_textoIntentos = Make("IntentosPregunta", actividad)->AddComponent<Text>();
        pregunta->_controlNavegacion = nav;
    }
};

TEST_F(ScrollTest, TheQuestionShowsAtTheTopAndAWrongAnswerSendsTheReaderBack) {
    Frames(1);
    EXPECT_FALSE(pregunta->pregunta->activeSelf());
    // Close to the end is not enough: 0.001 must still keep the question hidden.
    barra->SetValue(0.001f);
    Frames(1);
    EXPECT_FALSE(pregunta->pregunta->activeSelf());
    barra->SetValue(0);
    Frames(1);
    EXPECT_TRUE(pregunta->pregunta->activeSelf());
    pregunta->calificarPregunta(false);
    EXPECT_FALSE(pregunta->pregunta->activeSelf());
    // Sending the bar back to 1 also keeps the question from showing again until the reader has
    // scrolled through once more.
    EXPECT_EQ(barra->value(), 1);
    EXPECT_EQ(pregunta->_textoIntentos->text, "1");
    pregunta->calificarPregunta(true);  // a right answer changes nothing here
    EXPECT_EQ(pregunta->intentos, 1);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(ScrollTest, TheAnswerAfterFiveWrongOnesMovesOnWhateverItIs) {
    struct Case {
        bool sixth;
        const char* label;
        int intentos;
        float bar;
    };
    // The sixth answer moves on and starts the count afresh. A right one leaves 0 tries and the
    // bar at 0, while a wrong one is counted after the reset, giving 1 try and the bar at 1.
    for (Case c : {Case{true, "0", 0, 0}, Case{false, "1", 1, 1}}) {
        SCOPED_TRACE(c.sixth);
        // Both cases share one fixture, so the screen and the tries are put back before each.
        nav->GoToLayout(1);
        pregunta->intentos = 0;
        for (int k = 0; k < 5; ++k) pregunta->calificarPregunta(false);
        EXPECT_EQ(Shown(), 1);
        pregunta->calificarPregunta(c.sixth);
        EXPECT_EQ(Shown(), 2);
        EXPECT_EQ(pregunta->_textoIntentos->text, c.label);
        EXPECT_EQ(pregunta->intentos, c.intentos);
        EXPECT_EQ(barra->value(), c.bar);
    }
}

// A bike on a floor whose top is at height 0: a box one unit thick centred at -0.5. The two wheels
// sit 0.7 ahead of and behind the centre.
class BikeControllerTest : public aula::testing::RidingFixture {
protected:
    Object* bici = nullptr;
    BikeController* control = nullptr;

    BikeControllerTest() {
        Object* suelo = Make("Suelo");
        suelo->transform.SetPosition({0, -0.5f, 0});
        suelo->transform.SetLocalScale({100, 1, 100});
        suelo->AddComponent<BoxCollider>();
        bici = Make("Bici");
        // Off the origin, so a sound source left at the scene's origin would fail the position
        // check.
        bici->transform.SetPosition({3, 0.6f, 0});
        bici->AddComponent<Rigidbody>()->mass = 150;
        bici->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 1.6f};
        control = bici->AddComponent<BikeController>();
        control->engineClip = Clip("motor", 2);
        control->engineStartClip = Clip("arranque", 1.5f);
        // The tuples carry pointers to the controller's own fields, so one loop body fills in both
        // wheels and their visible objects.
        for (auto [name, z, collider, shown] : {std::tuple{"Delantera", 0.7f, &control->frontDriverW, &control->frontDriverT},
                                                std::tuple{"Trasera", -0.7f, &control->rearDriveW, &control->rearDriverT}}) {
            Object* o = Make(name, bici);
            o->transform.SetLocalPosition({0, 0, z});
            auto* w = o->AddComponent<WheelCollider>();
            w->radius = 0.3f;
            *collider = w;
            *shown = Make(std::string(name) + "Visible");
        }
    }
};

TEST_F(BikeControllerTest, ItsEngineSourcesAreChildrenAtTheBikeFullyThreeDimensional) {
    Frames(1);
    AudioSource* motor = control->engineSource();
    AudioSource* arranque = control->engineStartSource();
    // Stops the test here if either source is missing, since both are dereferenced below.
    ASSERT_TRUE(motor && arranque);
    struct Case {
        AudioSource* source;
        const char* name;
        float volume;
        bool loop;
    };
    for (Case c : {Case{motor, "engineSound", 0, true}, Case{arranque, "engineStartSound", 0.7f, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.source->gameObject().name, c.name);
        EXPECT_EQ(c.source->transform().parent(), &bici->transform);
        EXPECT_EQ(c.source->transform().position(), Vector3(3, 0.6f, 0));
        EXPECT_FLOAT_EQ(c.source->minDistance, 5);
        EXPECT_FLOAT_EQ(c.source->spatialBlend, 1);
        EXPECT_EQ(c.source->loop, c.loop);
        EXPECT_TRUE(c.source->isPlaying());
    }
    EXPECT_FLOAT_EQ(arranque->volume, 0.7f);
    // Just past the start clip's 1.5 s, while the looping engine sound has to go on.
    Seconds(1.6);
    EXPECT_FALSE(control->engineStartSource());  // gone once its clip has played
    EXPECT_TRUE(control->engineSource()->isPlaying());
}

TEST_F(BikeControllerTest, WithoutAClipASourceIsMadeSilentWithOneLine) {
    control->engineStartClip = {};
    Frames(1);
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), 1u);
    EXPECT_NE(LastLog().find("engineStartSound"), std::string::npos);
    ASSERT_TRUE(control->engineStartSource());
    EXPECT_FALSE(control->engineStartSource()->isPlaying());
    // Twice the usual start clip's length: with no clip there is no timed destruction, and the
    // source must still exist.
    Seconds(3);
    EXPECT_TRUE(control->engineStartSource());
}

TEST_F(BikeControllerTest, EachStepSteersDrivesBrakesAndEasesTheEngineSound) {
    Frames(1);
    engine.input().SetAxis("Vertical", 1);
    engine.input().SetAxis("Horizontal", 0.25f);
    Frames(1);
    // 45 times twice 0.25. The torque checks below show that only the rear wheel is driven.
    EXPECT_FLOAT_EQ(control->frontDriverW->steerAngle, 22.5f);
    EXPECT_FLOAT_EQ(control->rearDriveW->motorTorque, 200);
    EXPECT_FLOAT_EQ(control->frontDriverW->motorTorque, 0);
    // One step of 0.02 s eases a tenth of the way: toward 0.85 (the throttle 1 clamped) and pitch 1.
    EXPECT_NEAR(control->engineSource()->volume, 0.085f, 1e-5);
    // The pitch goal stays at 1 because the revolutions are 0, whatever the throttle.
    EXPECT_NEAR(control->engineSource()->pitch, 1, 1e-6);
    engine.input().SetAxis("Vertical", 0);
    engine.input().SetAxis("Jump", 0.5f);
    // At 0.02 s a step this is about 100 steps, each leaving nine tenths of the distance, so what
    // remains is far below the tolerance of 0.001.
    Seconds(2);
    EXPECT_NEAR(control->engineSource()->volume, 0.35f, 1e-3);  // the lower bound
    // Half the brake axis gives half of 2200, the same on both wheels.
    EXPECT_FLOAT_EQ(control->frontDriverW->brakeTorque, 1100);
    EXPECT_FLOAT_EQ(control->rearDriveW->brakeTorque, 1100);
    Vector3 p;
    Quaternion q;
    control->rearDriveW->GetWorldPose(p, q);
    EXPECT_EQ(control->rearDriverT->transform.position(), p);
}

}  // namespace
