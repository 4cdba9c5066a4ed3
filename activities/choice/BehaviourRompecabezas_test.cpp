/*
 * Drives the picture puzzle with simulated touches on small scenes from the shared fixture. Many
 * tests drag and release a piece, let engine time pass around the one-second placement delay, and
 * compare the puzzle's lists, flags and count with the scene and the event trace. Others call
 * ColliderCorrecto or set stateFicha directly to reach a state without a full drag. The fixture's
 * fichas and ranuras keep their original numbering, while the puzzle's own lists shrink as pieces
 * are accepted.
 */
#include "activities/choice/BehaviourRompecabezas.h"

#include "activities/choice/testing/PuzzleFixture.h"

using namespace aula;

namespace {

class PuzzleTest : public aula::testing::PuzzleFixture {
protected:
    // Three is the smallest count with a middle piece: accepting piece 1 leaves a neighbour on
    // each side and shifts only the last one.
    PuzzleTest() { Build(3); }
    Vector3 Slot(int k, float dx = 0) { return SlotPlace(k) + Vector3{dx, 0, 0}; }
};

TEST_F(PuzzleTest, APieceIsAcceptedOneSecondAfterItsReleaseOnlyWhenItOverlapsItsSlotByMoreThan25) {
    struct Case {
        float offset;  // from the slot's centre; the overlap is 100 - offset
        bool accepted;
    };
    // 75 and 74 straddle the limit: an offset of 75 leaves a signed distance of -25, which is not
    // below kProfundidad, while 74 gives -26 and passes. Each case gets a new scene, so the
    // pointers gathered from the former one are dropped before Build.
    for (Case c : {Case{75, false}, Case{74, true}, Case{0, true}, Case{90, false}}) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        engine.NewScene("Test", 0);
        scene = engine.scene();
        fichas.clear();
        ranuras.clear();
        Build(3);
        DragAndRelease(0, Slot(0, c.offset));
        EXPECT_NEAR(fichas[0]->transform.position().x, Slot(0, c.offset).x, 0.01);
        size_t before = engine.trace().Events().size();
        // 0.9 s here and 1.1 s in all lie on either side of the one-second wait in Colocar.
        Seconds(0.9);
        EXPECT_FALSE(Placed(0)) << "nothing before the second has passed";
        Seconds(0.2);
        EXPECT_EQ(Placed(0), c.accepted);
        EXPECT_EQ(CuesSince(before), c.accepted ? "1" : "");
        EXPECT_EQ(puzzle->_fichasOK, c.accepted ? 1 : 0);
    }
}

TEST_F(PuzzleTest, AcceptingAPieceTakesItAndItsSlotOutOfTheListsAndResetsTheTray) {
    // Moves the tray off its rest height, so that the 0 expected below can only come from the
    // reset.
    bandeja->transform.SetLocalPosition({0, 140, 0});
    DragAndRelease(1, Slot(1));
    EXPECT_FALSE(ranuras[0]->activeSelf()) << "only the dragged piece's slot is active during the drag";
    EXPECT_TRUE(ranuras[1]->activeSelf());
    Seconds(1.1);
    ASSERT_TRUE(Placed(1));
    EXPECT_EQ(puzzle->_fichas.size(), 2u);
    EXPECT_EQ(puzzle->_colliders.size(), 2u);
    EXPECT_EQ(puzzle->rb.size(), 2u);
    EXPECT_EQ(puzzle->_fichas[1].Get(), fichas[2]) << "the lists stay aligned";
    EXPECT_EQ(puzzle->_colliders[1].Get(), ranuras[2]);
    EXPECT_EQ(puzzle->rb[1].Get(), fichas[2]->GetComponent<Rigidbody2D>());
    EXPECT_EQ(ranuras[1]->GetComponent<PolygonCollider2D>(), nullptr);
    EXPECT_EQ(ranuras[1]->GetComponent<CollisionBehaviour>(), nullptr);
    EXPECT_FLOAT_EQ(bandeja->transform.localPosition().y, 0);
    EXPECT_TRUE(ranuras[0]->activeSelf() && ranuras[2]->activeSelf()) << "every remaining slot is active again";
    EXPECT_FALSE(puzzle->stateFicha);
}

TEST_F(PuzzleTest, APieceOnAnotherPiecesSlotIsNeverAccepted) {
    DragAndRelease(0, Slot(1));
    Seconds(2);
    EXPECT_FALSE(Placed(0));
    EXPECT_FALSE(Placed(1));
    // Even with that slot active, the names differ.
    ranuras[1]->SetActive(true);
    // With the slot active, the piece released on its centre and the release flag set, the name
    // check is the condition left to refuse it.
    puzzle->stateFicha = true;
    Seconds(2);
    EXPECT_FALSE(Placed(1));
    EXPECT_EQ(puzzle->_fichasOK, 0);
}

TEST_F(PuzzleTest, NamesMatchByTheirSecondPartSplitAtUnderscores) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Only the part after the first underscore counts, up to the next one, so "Ficha_3_x" still
    // gives "3". "Ficha_" has an empty second part, which equals another empty one, whereas
    // "Ficha" has a single part and does not even match itself.
    for (Case c : {Case{"Ficha_3", "Ranura_3", true}, Case{"Ficha_3_x", "Ranura_3", true},
                   Case{"Ficha_3", "Ranura_4", false}, Case{"Ficha3", "Ranura3", false},
                   Case{"Ficha_", "Ranura_", true}, Case{"Ficha", "Ficha", false}})
        EXPECT_EQ(CollisionBehaviour::MismaPieza(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST_F(PuzzleTest, TwoFingersOrATouchOffThePiecesMoveNothing) {
    Vector3 at = fichas[0]->transform.position();
    engine.input().SetTouch(0, TouchPhase::Began, {at.x, at.y});
    engine.input().SetTouch(1, TouchPhase::Began, {700, 100});
    Frames(2);
    engine.input().SetTouch(0, TouchPhase::Moved, {at.x + 60, at.y});
    engine.input().SetTouch(1, TouchPhase::Moved, {700, 120});
    Frames(2);
    EXPECT_FALSE(puzzle->moveAllowed);
    EXPECT_EQ(fichas[0]->transform.position(), at);
    engine.input().SetTouch(0, TouchPhase::Ended, {at.x + 60, at.y});
    engine.input().SetTouch(1, TouchPhase::Ended, {700, 120});
    Frames(2);

    Touch(TouchPhase::Began, {900, 100});
    EXPECT_FALSE(puzzle->moveAllowed) << "a touch that begins on no piece is ignored";
    EXPECT_EQ(puzzle->n, 0);
}

TEST_F(PuzzleTest, APieceFollowsOnlyWhileTheTouchIsOverACollider) {
    Vector3 at = fichas[0]->transform.position();
    Touch(TouchPhase::Began, {at.x, at.y});
    Touch(TouchPhase::Moved, {at.x + 30, at.y});
    EXPECT_NEAR(fichas[0]->transform.position().x, at.x + 30, 0.01);
    Touch(TouchPhase::Moved, {at.x + 300, at.y});
    EXPECT_NEAR(fichas[0]->transform.position().x, at.x + 30, 0.01) << "nothing lies under the touch";
    EXPECT_FALSE(puzzle->stateFicha);
    Release();
    EXPECT_TRUE(puzzle->stateFicha);
    EXPECT_FALSE(puzzle->moveAllowed);
}

TEST_F(PuzzleTest, ADragUnderWayKeepsToItsPieceWhenAnEarlierPieceIsAccepted) {
    // (Starting another drag hides the other slots, which ends their pending placements; the
    // placement can still come through the operation, which the scene may bind.)
    Drag(2, fichas[2]->transform.position() + Vector3{20, 0, 0});
    ASSERT_EQ(puzzle->n, 2);
    puzzle->ColliderCorrecto(ranuras[0]);
    ASSERT_TRUE(Placed(0));
    EXPECT_EQ(puzzle->n, 1) << "piece 2 is now at index 1";
    EXPECT_EQ(puzzle->_fichas[static_cast<size_t>(puzzle->n)].Get(), fichas[2]);
    Vector3 p = fichas[2]->transform.position();
    Vector3 before1 = fichas[1]->transform.position();
    // The finger holds the piece 40 to the left of its centre, and that offset must survive the
    // index change: a touch 10 further right moves the centre from p.x to p.x + 10.
    Touch(TouchPhase::Moved, {p.x - 40 + 10, p.y});
    EXPECT_NEAR(fichas[2]->transform.position().x, p.x + 10, 0.01) << "the same piece goes on following";
    EXPECT_EQ(fichas[1]->transform.position(), before1);
}

TEST_F(PuzzleTest, ThePieceDraggedWhenItIsAcceptedEndsTheDrag) {
    DragAndRelease(1, Slot(1));
    Seconds(0.3);
    Vector3 p = fichas[1]->transform.position();
    Touch(TouchPhase::Began, {p.x - 40, p.y});  // picked up again within its second
    ASSERT_TRUE(puzzle->moveAllowed);
    // Reaches 1.3 s after the first release. Colocar does not look at stateFicha again once its
    // wait has begun, so picking the piece up does not call the placement off.
    Seconds(1);
    ASSERT_TRUE(Placed(1)) << "a started placement completes";
    EXPECT_FALSE(puzzle->moveAllowed);
    EXPECT_EQ(puzzle->n, -1);
    Vector3 other0 = fichas[0]->transform.position(), other2 = fichas[2]->transform.position();
    Touch(TouchPhase::Moved, {p.x + 20, p.y});
    Release();
    EXPECT_EQ(fichas[0]->transform.position(), other0) << "no other piece takes the drag";
    EXPECT_EQ(fichas[2]->transform.position(), other2);
}

TEST_F(PuzzleTest, PlacementsFallingDueInOneFramePlayTheCueOnceEachForTheirOwnSlot) {
    // At 30 frames a second two physics steps run in a frame, and both start a placement.
    for (int k = 0; k < 2; ++k) fichas[static_cast<size_t>(k)]->transform.SetPosition(Slot(k));
    puzzle->stateFicha = true;
    size_t before = engine.trace().Events().size();
    // 40 frames of 1/30 s make 1.33 s, enough for the one-second wait of both placements. A slot
    // starts a new sequence at every step its piece lies in place, so the expected "11" also shows
    // that the later sequences of each slot add no cue.
    for (int f = 0; f < 40; ++f) engine.Step(1.0 / 30);
    EXPECT_TRUE(Placed(0));
    EXPECT_TRUE(Placed(1));
    EXPECT_EQ(CuesSince(before), "11");
    EXPECT_EQ(puzzle->_fichasOK, 2);
    EXPECT_EQ(puzzle->_fichas.size(), 1u);
    EXPECT_EQ(puzzle->_fichas[0].Get(), fichas[2]);
}

TEST_F(PuzzleTest, APlacementForASlotThatHasLeftPlayDoesNothing) {
    DragAndRelease(0, Slot(0));
    Seconds(1.1);
    ASSERT_TRUE(Placed(0));
    size_t before = engine.trace().Events().size();
    // Raised by hand so that a change would show: the late call must leave the flag, the count and
    // the lists as they are.
    puzzle->stateFicha = true;
    puzzle->ColliderCorrecto(ranuras[0]);
    EXPECT_EQ(CuesSince(before), "");
    EXPECT_EQ(puzzle->_fichasOK, 1);
    EXPECT_TRUE(puzzle->stateFicha);
    EXPECT_EQ(puzzle->_fichas.size(), 2u);
}

// Three of sixteen is 18.75 percent, so the 19 pins rounding rather than dropping the fraction.
// The nine spaces stay the same however many digits come before them.
TEST_F(PuzzleTest, ThePerformanceLineCountsOverSixteenWhateverTheScene) {
    EXPECT_EQ(BehaviourRompecabezas::LineaDesempeño(16), "16/16         100%");
    EXPECT_EQ(BehaviourRompecabezas::LineaDesempeño(12), "12/16         75%");
    EXPECT_EQ(BehaviourRompecabezas::LineaDesempeño(3), "3/16         19%");  // 18.75
    EXPECT_EQ(BehaviourRompecabezas::LineaDesempeño(0), "0/16         0%");
}

TEST_F(PuzzleTest, TheLastPlacementWritesTheLineOnceAndShowsThePanelTwoSecondsLater) {
    for (int k = 0; k < 3; ++k) {
        DragAndRelease(k, Slot(k));
        Seconds(1.1);
    }
    ASSERT_EQ(puzzle->_fichasOK, 3);
    EXPECT_TRUE(puzzle->_stateEndGame);
    EXPECT_EQ(linea->text, "3/16         19%");
    EXPECT_FALSE(panel->activeSelf());
    // The last piece was accepted about 0.1 s ago, so these two seconds reach just past the
    // panel's delay.
    Seconds(2);
    EXPECT_TRUE(panel->activeSelf());
    // Blanked so that a second write would show up as text.
    linea->text = "";
    Seconds(1);
    EXPECT_EQ(linea->text, "") << "the end is handled once";
}

TEST_F(PuzzleTest, SetFichasHidesAndShowsTheActivePiecesAndQuitCollidersHidesTheSlots) {
    fichas[1]->SetActive(false);
    puzzle->SetFichas();
    EXPECT_TRUE(fichas[0]->activeSelf());
    EXPECT_FALSE(fichas[1]->activeSelf()) << "a hidden piece stays hidden";
    puzzle->QuitColliders();
    for (Object* r : ranuras) EXPECT_FALSE(r->activeSelf());
}

}  // namespace
