/*
 * Checks a paragraph zone by what the rider feels: whether the motorcycle keeps any speed under
 * full throttle, whether it is switched on, and which signs, text and question are visible. Tests
 * set isActivated and palabrasCalificadas by hand, as the zone only polls them in Update. Times
 * are chosen just before or after the five-second reading, which is run by a StopPlayer sequence.
 */
#include "activities/choice/Parrafo.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "shell/testing/ShellFixture.h"
#include "engine/input/Input.h"

using namespace aula;

namespace {

// One zone with a five-second reading, five words to judge and four signs. Everything the zone is
// to show starts hidden, so a visible object proves that something switched it on.
class ParagraphTest : public aula::testing::ShellFixture {
protected:
    Parrafo* parrafo = nullptr;
    MotorcycleController* moto = nullptr;
    Rigidbody* body = nullptr;
    Object* display = nullptr;
    Object* pregunta = nullptr;
    std::vector<Object*> signs;

    ParagraphTest() {
        Object* bike = Make("Moto");
        body = bike->AddComponent<Rigidbody>();
        // Without gravity the throttle is what moves the bike, so a velocity of exactly zero means
        // the zone held it.
        body->useGravity = false;
        bike->AddComponent<BoxCollider>();
        moto = bike->AddComponent<MotorcycleController>();
        Object* zona = Make("Parrafo");
        display = Make("Texto", zona);
        display->SetActive(false);
        pregunta = Make("Pregunta");
        pregunta->SetActive(false);
        parrafo = zona->AddComponent<Parrafo>();
        parrafo->_motorcycle = moto;
        parrafo->preguntaParrafo = pregunta;
        parrafo->cantidadSegundosParrafo = 5;
        parrafo->cantidadRespuestas = 5;
        // Signs 0 and 1 go to the key words and 2 and 3 to the concept words, so both lists are
        // covered by the sign checks.
        for (int k = 0; k < 4; ++k) {
            signs.push_back(Make("Palabra" + std::to_string(k)));
            signs.back()->SetActive(false);
            (k < 2 ? parrafo->_keyWords : parrafo->_conceptWord).push_back(signs.back());
        }
        Frames(1);
    }
    // The activator: the rider enters the zone and the paragraph is shown.
    void Enter() {
        // The zone hides its display but does not show it, so entering has to do both.
        display->SetActive(true);
        parrafo->isActivated = true;
    }
    // One frame in which the rider tries to ride on; whether the zone held it.
    bool HeldThisFrame() {
        engine.input().SetAxis("Vertical", 1);  // full throttle
        Frames(1);
        return body->velocity() == Vector3::Zero();
    }
    // Not the opposite of SignsHidden: with only some signs visible both return false, so a
    // half-done change fails either check.
    bool SignsShown() const {
        for (Object* s : signs)
            if (!s->activeSelf()) return false;
        return true;
    }
    bool SignsHidden() const {
        for (Object* s : signs)
            if (s->activeSelf()) return false;
        return true;
    }
};

TEST_F(ParagraphTest, IdleItLeavesTheRiderAlone) {
    EXPECT_FALSE(HeldThisFrame());
    EXPECT_TRUE(SignsHidden());
    EXPECT_TRUE(moto->active);
}

TEST_F(ParagraphTest, HoldsTheRiderForTheReadingTimeShowingTheWordsThenClosesTheParagraph) {
    Enter();
    double start = engine.time().time;
    // The small margin keeps rounding in the summed frame times from adding one more pass after
    // the reading has ended.
    while (engine.time().time - start < 5 - 1e-6) {
        SCOPED_TRACE(engine.time().time - start);
        ASSERT_TRUE(HeldThisFrame());
        EXPECT_TRUE(SignsShown());
        EXPECT_TRUE(display->activeSelf());
    }
    // Gives StopPlayer room to wake and clear isActivated, and Update a frame without the hold.
    Frames(2);
    EXPECT_FALSE(display->activeSelf());
    EXPECT_FALSE(parrafo->isActivated);
    EXPECT_TRUE(moto->active);
    EXPECT_FALSE(HeldThisFrame());
    EXPECT_TRUE(SignsShown()) << "the words stay along the route";
}

TEST_F(ParagraphTest, TheFifthJudgedWordBringsUpTheQuestionInTheNextFrame) {
    Enter();
    // Past the five seconds, so the reading is over and the words are judged while riding on.
    Seconds(5.2);
    for (int k = 1; k <= 4; ++k) {
        parrafo->palabrasCalificadas = k;
        Frames(1);
        EXPECT_FALSE(pregunta->activeSelf()) << k;
    }
    parrafo->palabrasCalificadas = 5;
    // Setting the count alone does nothing; Update compares it in the next frame.
    EXPECT_FALSE(pregunta->activeSelf());
    Frames(1);
    EXPECT_TRUE(pregunta->activeSelf());
    EXPECT_TRUE(parrafo->isQualified);
    EXPECT_TRUE(parrafo->preguntaParrafoIsActivated);
    EXPECT_FALSE(moto->active);
    EXPECT_TRUE(SignsHidden());
    // Update stops the bike again in each frame while the question is active, so the throttle
    // never builds up speed.
    for (int k = 0; k < 30; ++k) ASSERT_TRUE(HeldThisFrame()) << "held while the question is open";
}

TEST_F(ParagraphTest, NoStopLeftFromTheReadingSwitchesTheRiderBackOnUnderTheQuestion) {
    Enter();
    Seconds(5.5);  // the reading is over
    parrafo->palabrasCalificadas = 5;
    Frames(1);
    ASSERT_FALSE(moto->active);
    // Stops begun in each frame of the five-second reading would run out by about 10 s; 5.5 plus 6
    // reaches 11.5 s, after the last of them.
    Seconds(6);  // as long again as the reading took
    EXPECT_FALSE(moto->active) << "one stop at a time: nothing was left waiting";
    EXPECT_TRUE(pregunta->activeSelf());
}

TEST_F(ParagraphTest, AStopStillWaitingWhenTheQuestionComesUpLeavesTheRiderOff) {
    Enter();
    Seconds(2);
    // The question comes up at 2 s, with three seconds of the reading still to wait.
    parrafo->palabrasCalificadas = 5;
    Frames(1);
    ASSERT_FALSE(moto->active);
    // At about 6 s StopPlayer has woken: it skips switching the rider on because
    // preguntaParrafoIsActivated is set, but still hides the text and clears isActivated.
    Seconds(4);
    EXPECT_FALSE(display->activeSelf()) << "the reading time still ends";
    EXPECT_FALSE(parrafo->isActivated);
    EXPECT_FALSE(moto->active) << "but the question keeps the rider stopped";
}

TEST_F(ParagraphTest, CountsEqualFromTheStartShowTheQuestionInTheFirstFrame) {
    parrafo->palabrasCalificadas = 0;
    // 0 equals 0, so the question needs neither an entry nor a judged word.
    parrafo->cantidadRespuestas = 0;
    parrafo->preguntaParrafoIsActivated = false;
    Frames(1);
    EXPECT_TRUE(pregunta->activeSelf());
    EXPECT_FALSE(moto->active);
}

TEST_F(ParagraphTest, ARiderEnteringAgainAfterTheReadingIsHeldAgain) {
    Enter();
    Seconds(5.2);
    ASSERT_FALSE(parrafo->isActivated);
    // The first stop has finished, so stop_ is free and a new full reading begins.
    Enter();
    EXPECT_TRUE(HeldThisFrame());
    Seconds(5.2);
    EXPECT_FALSE(parrafo->isActivated);
    EXPECT_TRUE(moto->active);
}

TEST_F(ParagraphTest, AZoneWithoutADisplayStillEndsItsReadingAndSaysSo) {
    // Has no child, so StopPlayer takes its warning branch. Nine words are never judged, which
    // keeps the question out of the way.
    auto* sola = Make("Sola")->AddComponent<Parrafo>();
    sola->_motorcycle = moto;
    sola->preguntaParrafo = pregunta;
    sola->cantidadSegundosParrafo = 1;
    sola->cantidadRespuestas = 9;
    // Both zones share the motorcycle; the fixture's own must not act on it here.
    parrafo->SetEnabled(false);
    Frames(1);
    sola->isActivated = true;
    size_t before = engine.log().Count(LogLevel::Warning);
    Seconds(1.2);
    EXPECT_FALSE(sola->isActivated);
    EXPECT_TRUE(moto->active);
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), before + 1);
}

}  // namespace
