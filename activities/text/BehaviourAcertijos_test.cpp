#include "activities/text/BehaviourAcertijos.h"

#include "activities/text/testing/AcertijosFixture.h"

using namespace aula;

namespace {

class BehaviourAcertijosTest : public aula::testing::AcertijosFixture {
protected:
    Object* Camara() { return &personaje->transform.GetChild(2)->gameObject(); }
    Object* CloseOf(Object* panel) { return &panel->transform.GetChild(panel->transform.childCount() - 1)->gameObject(); }

    // The four passages with their animations; the controllers are the normal one and the passages'.
    void Passages(std::vector<float> lengths) {
        const char* names[] = {"EntrarOceano", "SalirOceano", "EntrarMazmorra", "SalirMazmorra"};
        mundo->_controllers = {animator->runtimeAnimatorController,
                               Controller("Pasajes", {names[0], names[1], names[2], names[3]})};
        for (int k = 0; k < 4; ++k) mundo->_animations.push_back(Animation(names[k], lengths[static_cast<size_t>(k)]));
    }
    bool Swapped() { return animator->runtimeAnimatorController == mundo->_controllers[1]; }
};

TEST_F(BehaviourAcertijosTest, ReachingARiddleCharacterOpensItsPanelAndCountsItsQuestionsOnce) {
    Object* buho = Zone("Buho", {5, 0, 0}, true);
    Object* panel = Panel("Acertijo1", {{Input, "Sol"}, {DropDown, "Luna"}, {Picture, "Estrella"}});
    Frames(1);
    ASSERT_EQ(mundo->_resueltos, std::vector<int>({0}));

    Enter(buho);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(LastCue(), "3");
    EXPECT_EQ(mundo->index, 0);
    EXPECT_EQ(mundo->_preguntas, 3);
    EXPECT_EQ(mundo->_close.Get(), CloseOf(panel));
    EXPECT_FALSE(CloseOf(panel)->activeSelf());
    EXPECT_EQ(mundo->temporal.Get(), panel);

    // Again before answering: shown again, cue 3 again, the questions are not counted twice.
    Leave();
    panel->SetActive(false);
    Enter(buho);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Cues("3"), 2);
    EXPECT_EQ(mundo->_preguntas, 3);
}

TEST_F(BehaviourAcertijosTest, AnotherPanelBeforeSetTemporalesAddsItsQuestions) {
    Object* buho = Zone("Buho", {5, 0, 0}, true);
    Object* tortuga = Zone("Tortuga", {10, 0, 0}, true);
    Panel("Acertijo1", {{Input, "Sol"}, {Input, "Luna"}});
    Panel("Acertijo2", {{DropDown, "Estrella"}});
    Frames(1);
    Enter(buho);
    Enter(tortuga);
    EXPECT_EQ(mundo->index, 1);
    EXPECT_EQ(mundo->_preguntas, 3);

    control->respuestas = {true, false};
    mundo->SetTemporales();
    EXPECT_TRUE(control->respuestas.empty());
    EXPECT_EQ(mundo->_preguntas, 0);
    EXPECT_FALSE(mundo->_close);
    Enter(buho);
    EXPECT_EQ(mundo->_preguntas, 2);
}

TEST_F(BehaviourAcertijosTest, AJudgedRiddleOpensAsItWasLeft) {
    Object* buho = Zone("Buho", {5, 0, 0}, true);
    Object* tortuga = Zone("Tortuga", {10, 0, 0}, true);
    Object* mal = Panel("Acertijo1", {{Input, "Sol"}});
    Object* bien = Panel("Acertijo2", {{Input, "Luna"}});
    Frames(1);
    mundo->_resueltos = {1, 2};
    for (Object* panel : {mal, bien}) CloseOf(panel)->SetActive(true);  // as the feedback left them

    struct Case {
        Object* zone;
        Object* panel;
        int index;
    } cases[] = {{buho, mal, 0}, {tortuga, bien, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel->name);
        int cues = Cues("3");
        Enter(c.zone);
        EXPECT_TRUE(c.panel->activeSelf());
        EXPECT_EQ(Cues("3"), cues + 1);
        EXPECT_EQ(mundo->index, c.index);
        EXPECT_EQ(mundo->_preguntas, 0);      // not prepared again
        EXPECT_TRUE(CloseOf(c.panel)->activeSelf());
        EXPECT_FALSE(mundo->temporal);
        Leave();
    }
}

TEST_F(BehaviourAcertijosTest, ZonesAreMatchedByIdentityFirstThenByExactName) {
    Panel("Acertijo1", {{Input, "Sol"}});
    Object* destino = Make("Destino");
    destino->transform.SetPosition({-20, 0, 30});
    mundo->_target = destino;
    mundo->_animationWater = Hidden("Efecto");
    Passages({2, 2, 2, 2});
    Object* llamadoWater = Zone("Water", {5, 0, 0}, true);  // a riddle character that happens to be named Water
    Object* otros[] = {Zone("water", {10, 0, 0}), Zone("WATER", {15, 0, 0}), Zone("entradaOcean", {20, 0, 0}),
                       Zone("Arbol", {25, 0, 0})};
    Frames(1);

    Enter(llamadoWater);
    EXPECT_EQ(LastCue(), "3");
    EXPECT_FALSE(mundo->stateWater);
    EXPECT_FALSE(cuerpo->isKinematic);
    Leave();

    size_t eventos = engine.trace().Events().size();
    for (Object* z : otros) {
        SCOPED_TRACE(z->name);
        Enter(z);
        EXPECT_FALSE(mundo->stateWater);
        EXPECT_FALSE(Swapped());
        Leave();
    }
    EXPECT_EQ(engine.trace().Events().size(), eventos);  // no cue, no animation
}

TEST_F(BehaviourAcertijosTest, WaterCarriesAtItsSpeedToTheTargetAndThenLetsGo) {
    Object* destino = Make("Destino");
    destino->transform.SetPosition({5, 0, 30});
    mundo->_target = destino;
    Object* efecto = Hidden("Efecto");
    mundo->_animationWater = efecto;
    Zone("Water", {5, 0, 0});
    Frames(1);

    personaje->transform.SetPosition({5, 0, 0});
    double inicio = engine.time().time;
    // The frame whose physics step finds the water also carries the character one frame's worth.
    while (!mundo->stateWater) Frames(1);
    EXPECT_TRUE(cuerpo->isKinematic);
    EXPECT_TRUE(efecto->activeSelf());
    float z = personaje->transform.position().z;
    Frames(1);
    EXPECT_NEAR(personaje->transform.position().z - z, 1.0f, 1e-4);  // speed 60 at 60 frames a second

    while (mundo->stateWater) Frames(1);
    EXPECT_LT(Vector3::Distance(personaje->transform.position(), destino->transform.position()), 0.001f);
    EXPECT_FALSE(cuerpo->isKinematic);
    EXPECT_TRUE(efecto->activeSelf());  // the effect lasts 6 s, whether or not the target was reached

    Seconds(6 - (engine.time().time - inicio) - 0.1);
    EXPECT_TRUE(efecto->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(efecto->activeSelf());
}

TEST_F(BehaviourAcertijosTest, PassagesSwapControllersForTheirRoundedLengthAndPlaceTheThirdChild) {
    struct Case {
        const char* zone;
        float length;
        double waits;  // the length rounded half to even
        Vector3 camara;
    } cases[] = {
        {"EntradaOcean", 2.5f, 2, {0, 2, -3}},       // ocean passages leave the third child where it is
        {"SalidaOcean", 3.5f, 4, {0, 2, -3}},
        {"EntradaDungeon", 1.4f, 1, {0, 1.5f, -1.5f}},
        {"SalidaDungeon", 0.5f, 0, {0, 2, -3}},      // 0.5 rounds to 0: over on a later frame
    };
    Passages({2.5f, 3.5f, 1.4f, 0.5f});
    Frames(1);
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        Object* zona = Zone(c.zone, {5.0f + 5 * k++, 0, 0});
        Frames(1);
        // Frame by frame, so that a passage over on the next frame is seen while it plays.
        size_t eventos = engine.trace().Events().size();
        personaje->transform.SetPosition(zona->transform.position());
        while (engine.trace().Events().size() == eventos) Frames(1);
        EXPECT_TRUE(Swapped());
        EXPECT_EQ(animator->currentState(), mundo->_animations[static_cast<size_t>(k - 1)]->name);
        EXPECT_EQ(*engine.trace().Last("anim"), "Personaje/" + mundo->_animations[static_cast<size_t>(k - 1)]->name);
        Vector3 donde = personaje->transform.localPosition();
        if (c.waits > 0) {
            Seconds(c.waits - 0.1);
            EXPECT_TRUE(Swapped());
            Seconds(0.15);
        } else {
            Frames(1);
        }
        EXPECT_FALSE(Swapped());
        EXPECT_EQ(animator->runtimeAnimatorController, mundo->_controllers[0]);
        EXPECT_TRUE(animator->enabled());
        EXPECT_TRUE(Vector3::Distance(mundo->_playerPos, donde) < 1e-5f);
        EXPECT_TRUE(Vector3::Distance(Camara()->transform.localPosition(), c.camara) < 1e-5f);
        Leave();
    }
}

TEST_F(BehaviourAcertijosTest, ZonesTheSceneCannotServeDoNothingButOneLogLine) {
    Object* buho = Zone("Buho", {5, 0, 0}, true);  // a character without a panel
    Object* agua = Zone("Water", {10, 0, 0});       // water without a target
    Object* pasaje = Zone("EntradaDungeon", {15, 0, 0});  // a passage without controllers
    mundo->_animationWater = Hidden("Efecto");
    Frames(1);
    struct Case {
        Object* zone;
        const char* line;
    } cases[] = {
        {buho, "BehaviourAcertijos: riddle character 0 ('Buho') has no riddle panel; nothing opens"},
        {agua, "BehaviourAcertijos: the water has no _target to carry the character to; nothing happens"},
        {pasaje, "BehaviourAcertijos: passage 'EntradaDungeon' needs _controllers 0 (normal) and 1 (passages); "
                 "nothing happens"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone->name);
        size_t lineas = engine.log().Lines().size();
        Enter(c.zone);
        EXPECT_EQ(engine.log().Lines().size(), lineas + 1);
        EXPECT_EQ(LastLog(), c.line);
        Leave();
    }
    EXPECT_EQ(engine.trace().Last("cue"), nullptr);
    EXPECT_FALSE(mundo->stateWater);
    EXPECT_FALSE(mundo->_animationWater->activeSelf());
}

TEST_F(BehaviourAcertijosTest, ATargetGoneMidCarryEndsTheCarryWhereItIs) {
    Object* destino = Make("Destino");
    destino->transform.SetPosition({10, 0, 300});
    mundo->_target = destino;
    mundo->_animationWater = Hidden("Efecto");
    Zone("Water", {10, 0, 0});
    Frames(1);
    personaje->transform.SetPosition({10, 0, 0});
    Frames(10);
    ASSERT_TRUE(mundo->stateWater);
    scene->DestroyImmediate(destino);
    Frames(1);
    EXPECT_FALSE(mundo->stateWater);
    EXPECT_FALSE(cuerpo->isKinematic);
    EXPECT_EQ(LastLog(), "BehaviourAcertijos: the water's _target is gone; the carry stops here");
    float z = personaje->transform.position().z;
    Frames(3);
    EXPECT_FLOAT_EQ(personaje->transform.position().z, z);
}

TEST_F(BehaviourAcertijosTest, WithoutItsBodyOrThirdChildTheCharacterStillIsCarriedAndPassesThrough) {
    Object* destino = Make("Destino");
    destino->transform.SetPosition({-20, 0, 3});
    mundo->_target = destino;
    mundo->_animationWater = Hidden("Efecto");
    Passages({1, 1, 1, 1});
    auto* agua = Zone("Water", {30, 0, 0})->GetComponent<Collider>();
    auto* entrada = Zone("EntradaDungeon", {40, 0, 0})->GetComponent<Collider>();
    Frames(1);
    scene->DestroyImmediate(cuerpo);
    scene->DestroyImmediate(Camara());
    ASSERT_EQ(personaje->transform.childCount(), 2);

    mundo->OnTriggerEnter(*agua);  // as the physics would report it
    EXPECT_EQ(LastLog(), "BehaviourAcertijos: 'Personaje' has no Rigidbody to make kinematic");
    EXPECT_TRUE(mundo->stateWater);
    Frames(5);
    EXPECT_FALSE(mundo->stateWater);
    EXPECT_TRUE(Vector3::Distance(personaje->transform.position(), destino->transform.position()) < 0.001f);

    mundo->OnTriggerEnter(*entrada);
    Seconds(1.1);
    EXPECT_FALSE(Swapped());
    EXPECT_EQ(LastLog(), "BehaviourAcertijos: 'Personaje' has no third child to place for the dungeon");
}

TEST_F(BehaviourAcertijosTest, RecordingAResultCountsItMarksItAndClosesThePanel) {
    std::vector<Object*> panels = {Panel("Acertijo1", {{Input, "Sol"}}), Panel("Acertijo2", {{Input, "Luna"}}),
                                   Panel("Acertijo3", {{Input, "Nube"}})};
    mundo->_texts = {Label("Resuelto1"), nullptr, Label("Resuelto3")};
    for (Text* t : {mundo->_texts[0].Get(), mundo->_texts[2].Get()}) t->gameObject().SetActive(false);
    Frames(1);
    for (int k : {2, 0}) {
        mundo->index = k;
        panels[static_cast<size_t>(k)]->SetActive(true);
        mundo->GetDefault(panels[static_cast<size_t>(k)]);
        mundo->RegistrarResultado(k == 2);
        EXPECT_FALSE(panels[static_cast<size_t>(k)]->activeSelf()) << k;
        EXPECT_TRUE(CloseOf(panels[static_cast<size_t>(k)])->activeSelf()) << k;
    }
    EXPECT_EQ(mundo->_resueltos, std::vector<int>({BehaviourAcertijos::kJuzgadoMal, BehaviourAcertijos::kSinJuzgar,
                                                   BehaviourAcertijos::kResuelto}));
    EXPECT_EQ(mundo->contadorBien, 1);
    EXPECT_EQ(mundo->contadorMal, 1);

    // The solved text is shown by its own step, where the riddle has one.
    EXPECT_FALSE(mundo->_texts[2]->gameObject().activeSelf());
    mundo->index = 2;
    EXPECT_TRUE(mundo->MostrarResuelto());
    EXPECT_TRUE(mundo->_texts[2]->gameObject().activeSelf());
    EXPECT_FALSE(mundo->_texts[0]->gameObject().activeSelf());
    mundo->index = 1;
    EXPECT_FALSE(mundo->MostrarResuelto());
}

TEST_F(BehaviourAcertijosTest, ARiddleWithoutAPanelRecordsNothing) {
    Frames(1);
    mundo->index = 2;
    EXPECT_FALSE(mundo->HayAcertijoAbierto());
    mundo->RegistrarResultado(true);
    EXPECT_EQ(LastLog(), "BehaviourAcertijos.RegistrarResultado: riddle 2 has no panel; nothing is recorded");
    EXPECT_EQ(mundo->contadorBien, 0);
    EXPECT_TRUE(mundo->_resueltos.empty());
}

TEST_F(BehaviourAcertijosTest, GetDefaultWithoutAPanelPreparesNothing) {
    Frames(1);
    mundo->GetDefault(nullptr);
    EXPECT_EQ(LastLog(), "BehaviourAcertijos.GetDefault: no riddle panel given; nothing is prepared");
    EXPECT_EQ(mundo->_preguntas, 0);
    EXPECT_FALSE(mundo->temporal);
}

}  // namespace
