/*
 * Plays a game of pairs on a board of 24 cards and checks what each stage leaves behind. Showing
 * layout 1 deals the faces and keeps the board locked; once unlocked, two presses make a selection
 * that is either covered again or judged and taken out of play, and the board is locked meanwhile.
 * The tests move time forward in steps just short of a delay and just past it, and read the cards,
 * the counters, the texts and the log. Some set the counters directly to reach the end of the game
 * without playing it.
 */
#include "activities/choice/BehaviourButtons.h"

#include <map>

#include "activities/choice/testing/PairsFixture.h"

using namespace aula;

namespace {

class PairsTest : public aula::testing::PairsFixture {
protected:
    PairsTest() { Build(aula::testing::DemoFaces(), aula::testing::DemoAnswers()); }
    // The log is emptied with the scene, so that log checks in a loop see only the messages of the
    // current case. Build then makes the new board's objects in the scene fetched just before.
    void Rebuild(const std::vector<std::string>& faceNames, const std::vector<std::string>& answerNames,
                 int cardCount = 24) {
        engine.NewScene("Test", 0);
        engine.log().Clear();
        scene = engine.scene();
        Build(faceNames, answerNames, cardCount);
    }
    // A card without a face is listed as (none), so two deals can be compared position by
    // position, gaps included.
    std::vector<std::string> Deal() const {
        std::vector<std::string> out;
        for (Object* card : cards) out.push_back(FaceOf(card) ? FaceOf(card)->name : "(none)");
        return out;
    }
};

TEST_F(PairsTest, DealsEachFaceToOneCardInTheOrderOfTheSeededDraws) {
    std::vector<std::vector<std::string>> deals;
    // Seed 7 comes twice to show that the same seed repeats the deal, and 8 to show that another
    // one changes it.
    for (uint32_t seed : {7u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        Rebuild(aula::testing::DemoFaces(), aula::testing::DemoAnswers(), 25);
        // The seed has to be set after the rebuild and before layout 1 is shown, because the faces
        // are drawn at that moment.
        engine.random().Seed(seed);
        EXPECT_EQ(FaceOf(cards[0]), nullptr) << "nothing is dealt before the board is shown";
        nav->GoToLayout(1);
        std::map<std::string, int> count;
        for (int k = 0; k < 24; ++k) {
            ASSERT_NE(FaceOf(cards[static_cast<size_t>(k)]), nullptr) << k;
            count[FaceOf(cards[static_cast<size_t>(k)])->name]++;
        }
        EXPECT_EQ(count.size(), 12u);
        for (auto& [face, times] : count) EXPECT_EQ(times, 2) << face;
        EXPECT_EQ(FaceOf(cards[24]), nullptr) << "a 25th card gets no face";
        EXPECT_TRUE(game->possible.empty());
        EXPECT_EQ(game->i, 24);
        EXPECT_EQ(game->size, 24);
        // Dealing alone does not open the board: presses stay locked out until later.
        EXPECT_TRUE(game->_multipleTouch);
        deals.push_back(Deal());
    }
    EXPECT_EQ(deals[0], deals[1]);
    EXPECT_NE(deals[0], deals[2]);
}

// Two ways a deal can be refused: too few cards, and a list of faces left whose three entries are
// not exactly 0, 1 and 2. Either gives one warning and no face on any card, not a partly dealt
// board.
TEST_F(PairsTest, ABoardThatCannotTakeTheFacesIsNotDealt) {
    struct Case {
        int cards;
        std::vector<int> possible;
        const char* why;
    };
    const Case cases[] = {
        {20, {}, "20 cards and 24 faces cannot take 24 faces"},
        {24, {0, 1, 5}, "the faces left to deal are not 0 to 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Rebuild(aula::testing::DemoFaces(), aula::testing::DemoAnswers(), c.cards);
        if (!c.possible.empty()) game->possible = c.possible;
        size_t before = Warnings();
        nav->GoToLayout(1);
        EXPECT_EQ(Warnings(), before + 1);
        EXPECT_NE(LastLog().find(c.why), std::string::npos) << LastLog();
        for (Object* card : cards) EXPECT_EQ(FaceOf(card), nullptr);
        EXPECT_TRUE(game->_multipleTouch);
        Frames(2);
        // The frames go on after the refusal, and the performance line still shows its zero state.
        EXPECT_EQ(desempeño->text, "0/0         0%");
    }
}

TEST_F(PairsTest, PressesChangeNothingWhileTheBoardIsLocked) {
    nav->GoToLayout(1);
    // The covers are shown by hand, without unlocking, so the press meets a covered card on a
    // locked board.
    panales->SetActive(true);
    Frames(1);
    Press(cards[3]);
    EXPECT_TRUE(Covered(cards[3]));
    EXPECT_TRUE(Choosable(cards[3]));
    EXPECT_EQ(Names(game->_seleccionList), (std::vector<std::string>{"(none)", "(none)"}));
    EXPECT_EQ(game->n, 0);
}

// The second press must not fill the second place of the selection, or a card would make a pair
// with itself. One card selected does not lock the board.
TEST_F(PairsTest, ACardPressedOnceCannotBePressedAgain) {
    ShowAndUnlock();
    Press(cards[5]);
    Press(cards[5]);
    EXPECT_FALSE(Covered(cards[5]));
    EXPECT_FALSE(Choosable(cards[5]));
    EXPECT_EQ(Names(game->_seleccionList), (std::vector<std::string>{"C05", "(none)"}));
    EXPECT_EQ(game->n, 1);
    EXPECT_FALSE(game->_multipleTouch);
}

TEST_F(PairsTest, DifferentFacesAreCoveredAgainAfterTwoSecondsWithoutCounting) {
    ShowAndUnlock();
    auto [a, b] = Mismatch();
    Press(a);
    Press(b);
    // The cue and the log line come with the second press, and the lock is on by then; only the
    // covering waits.
    EXPECT_EQ(LastCue(), "2");
    EXPECT_TRUE(engine.log().Contains("Incorrecto"));
    EXPECT_FALSE(Covered(a));
    EXPECT_FALSE(Covered(b));
    EXPECT_TRUE(game->_multipleTouch);
    // A press while the mismatch shows is ignored.
    Object* third = cards[23] == b ? cards[22] : cards[23];
    Press(third);
    EXPECT_TRUE(Covered(third));
    EXPECT_TRUE(Choosable(third));
    // 1.9 seconds is just short of the delay, and the 0.15 that follow bring the total to 2.05,
    // just past it.
    Seconds(1.9);
    EXPECT_FALSE(Covered(a));
    Seconds(0.15);
    EXPECT_TRUE(Covered(a));
    EXPECT_TRUE(Covered(b));
    EXPECT_TRUE(Choosable(a));
    EXPECT_TRUE(Choosable(b));
    EXPECT_FALSE(game->_multipleTouch);
    EXPECT_EQ(Names(game->_seleccionList), (std::vector<std::string>{"(none)", "(none)"}));
    EXPECT_EQ(game->_intentos, 0);
    EXPECT_EQ(game->_aciertos, 0);
    EXPECT_EQ(desempeño->text, "0/0         0%");
}

// The answer number is the face's number plus 30: 9 gives 39, 39 gives 69 and 42 gives 72. All
// three pairs count as an attempt and turn to their answer picture, but 69 and 72 add nothing to
// the right ones.
TEST_F(PairsTest, EqualFacesAreJudgedTurnedToTheirAnswerAndTakenOutOfPlayInTwoSteps) {
    struct Case {
        int face;  // index into DemoFaces
        const char* answer;
        int aciertos;
        const char* line;
    };
    const Case cases[] = {
        {0, "Respuesta-39", 1, "1/1         100%"},  // Gato-9: right
        {10, "Respuesta-69", 0, "0/1         0%"},   // Sapo-39: answer 69 counts as wrong
        {11, "Respuesta-72", 0, "0/1         0%"},   // Raton-42: answer 72 counts as wrong
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Rebuild(aula::testing::DemoFaces(), aula::testing::DemoAnswers());
        // The dash marks a text nobody has written yet. After a wrong pair the text of right pairs
        // must still hold it, since that text is written only when the count goes up.
        intentos->text = aciertos->text = "-";
        ShowAndUnlock();
        std::vector<Object*> pair = CardsWith(faces[static_cast<size_t>(c.face)]);
        ASSERT_EQ(pair.size(), 2u);
        Press(pair[0]);
        Press(pair[1]);
        EXPECT_EQ(LastCue(), "1");
        EXPECT_TRUE(engine.log().Contains("Emparejados"));
        EXPECT_EQ(game->_intentos, 1);
        EXPECT_EQ(game->_aciertos, c.aciertos);
        EXPECT_EQ(intentos->text, "1");
        EXPECT_EQ(aciertos->text, c.aciertos ? "1" : "-");
        EXPECT_EQ(desempeño->text, c.line);
        EXPECT_EQ(FaceOf(pair[0])->name, c.answer);
        EXPECT_EQ(FaceOf(pair[1])->name, c.answer);
        // The first card leaves play with the second press, hence 23, and the other follows within
        // a second, hence 22. The lists of buttons and covers must lose the same entries, as they
        // are matched by position.
        EXPECT_EQ(game->_buttons.size(), 23u);
        EXPECT_EQ(Names(game->_buttons), Names(game->_panales));
        Seconds(1.0);
        EXPECT_EQ(game->_buttons.size(), 22u);
        EXPECT_EQ(Names(game->_buttons), Names(game->_panales));
        // Both cards are out by now, yet the board stays locked until about two seconds after the
        // press.
        EXPECT_TRUE(game->_multipleTouch);
        Seconds(1.05);
        EXPECT_FALSE(game->_multipleTouch);
        EXPECT_EQ(Names(game->_seleccionList), (std::vector<std::string>{"(none)", "(none)"}));

        // Out of play: a later mismatch covers the other cards but leaves these alone.
        std::vector<Object*> others;
        // The first card kept is one not yet turned to an answer, and the next has a different
        // face from it, so the first two in the list are a sure mismatch.
        for (Object* card : cards)
            if (FaceOf(card)->name.rfind("Respuesta", 0) != 0 && (others.empty() || FaceOf(card) != FaceOf(others[0])))
                others.push_back(card);
        Press(others[0]);
        Press(others[1]);
        Seconds(2.1);
        EXPECT_TRUE(Covered(others[0]));
        EXPECT_FALSE(Covered(pair[0]));
        EXPECT_FALSE(Covered(pair[1]));
        EXPECT_FALSE(Choosable(pair[0]));
        EXPECT_EQ(FaceOf(pair[0])->name, c.answer);
    }
}

// The number is what follows the hyphen, and it must be a whole number: no hyphen, a word, nothing
// at all and 9.5 each fail. Such a pair gives one warning and no attempt, keeps its faces, and
// still leaves play so that the board can be finished.
TEST_F(PairsTest, APairWhoseFaceHasNoNumberIsNotJudgedButLeavesPlay) {
    for (const char* name : {"Gato", "Gato-nueve", "Gato-", "Gato-9.5"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> names = aula::testing::DemoFaces();
        names[0] = name;
        Rebuild(names, aula::testing::DemoAnswers());
        ShowAndUnlock();
        std::vector<Object*> pair = CardsWith(faces[0]);
        Press(pair[0]);
        size_t before = Warnings();
        Press(pair[1]);
        EXPECT_EQ(Warnings(), before + 1);
        EXPECT_NE(LastLog().find("is not judged"), std::string::npos) << LastLog();
        EXPECT_EQ(game->_intentos, 0);
        EXPECT_EQ(game->_aciertos, 0);
        EXPECT_EQ(desempeño->text, "0/0         0%");
        EXPECT_EQ(FaceOf(pair[0])->name, name);
        Seconds(2.05);
        EXPECT_EQ(game->_buttons.size(), 22u);
        EXPECT_FALSE(game->_multipleTouch) << "the board goes on";
    }
}

TEST_F(PairsTest, APairWithoutAnAnswerPictureCountsAndLeavesPlayWithItsFaces) {
    std::vector<std::string> answers = aula::testing::DemoAnswers();
    answers[0] = "Respuesta";  // no answer number: matches nothing
    Rebuild(aula::testing::DemoFaces(), answers);
    ShowAndUnlock();
    std::vector<Object*> pair = CardsWith(faces[0]);
    Press(pair[0]);
    Press(pair[1]);
    // Gato-9 still leads to answer 39, so the pair is judged right by its number. Only the picture
    // is lacking, and the cards keep their faces.
    EXPECT_NE(LastLog().find("no answer picture for answer number 39"), std::string::npos) << LastLog();
    EXPECT_EQ(game->_aciertos, 1);
    EXPECT_EQ(FaceOf(pair[0])->name, "Gato-9");
    Seconds(2.05);
    EXPECT_EQ(game->_buttons.size(), 22u);
    EXPECT_FALSE(game->_multipleTouch);
}

// Two equal cards outside the board's lists are passed straight to Selection. They are judged like
// any pair, but removing them finds no entry, so both lists must keep their 24 items and stay in
// step.
TEST_F(PairsTest, APairOfCardsThatAreNotOnTheBoardTakesNoCoverWithIt) {
    ShowAndUnlock();
    std::vector<Object*> strays;
    for (const char* name : {"X1", "X2"}) {
        strays.push_back(Make(name));
        strays.back()->AddComponent<Image>()->sprite = faces[0];
    }
    game->Selection(strays[0]);
    game->Selection(strays[1]);
    EXPECT_EQ(game->_aciertos, 1);
    // X1 is reported at once and X2 only after the wait, which follows the two steps in which a
    // pair leaves play.
    EXPECT_TRUE(Logged("card 'X1' is not in play; no cover is removed"));
    Seconds(2.05);
    EXPECT_TRUE(Logged("card 'X2' is not in play; no cover is removed"));
    EXPECT_EQ(game->_buttons.size(), 24u);
    EXPECT_EQ(game->_panales.size(), 24u);
    EXPECT_EQ(Names(game->_buttons), Names(game->_panales));
    EXPECT_FALSE(game->_multipleTouch);
}

// Exact halves go to the even neighbour: 5/8 is 62.5 and gives 62, while 7/8 is 87.5 and gives 88.
// The 0/0 case must read 0% without a division by zero.
TEST_F(PairsTest, PerformanceLineRoundsHalvesToEvenAndReadsZeroBeforeTheFirstPair) {
    const std::pair<std::pair<int, int>, const char*> cases[] = {
        {{0, 0}, "0/0         0%"},   {{5, 8}, "5/8         62%"}, {{7, 8}, "7/8         88%"},
        {{1, 8}, "1/8         12%"},  {{3, 8}, "3/8         38%"}, {{7, 10}, "7/10         70%"},
        {{2, 3}, "2/3         67%"},  {{0, 4}, "0/4         0%"},
    };
    for (auto& [counts, line] : cases) EXPECT_EQ(BehaviourButtons::LineaDesempeño(counts.first, counts.second), line);
    nav->GoToLayout(1);
    Frames(1);
    EXPECT_EQ(desempeño->text, "0/0         0%");
}

// The test is for exactly 7, repeated every frame: hidden at 7 the control comes back, hidden at 8
// it stays hidden.
TEST_F(PairsTest, FinishControlIsForcedOnlyAtSevenRightPairs) {
    nav->GoToLayout(1);
    game->_aciertos = 6;
    Frames(1);
    EXPECT_FALSE(terminar->activeSelf());
    game->_aciertos = 7;
    Frames(1);
    EXPECT_TRUE(terminar->activeSelf());
    terminar->SetActive(false);
    Frames(1);
    EXPECT_TRUE(terminar->activeSelf()) << "shown again while the count is 7";
    game->_aciertos = 8;
    terminar->SetActive(false);
    Frames(3);
    EXPECT_FALSE(terminar->activeSelf());
}

TEST_F(PairsTest, TheTenthJudgedPairStepsForwardOnceOneSecondLater) {
    nav->GoToLayout(1);
    game->_intentos = 9;
    // Frames at nine pairs come first, to show that the tenth is what starts the step.
    Frames(2);
    game->_intentos = 10;
    Frames(1);
    // The flag is already false in the frame that sees the tenth pair, while the layout changes a
    // second later. That keeps later frames from starting the step again.
    EXPECT_FALSE(game->stateDesempeño);
    Seconds(0.95);
    EXPECT_EQ(nav->LayoutActual(), 1);
    Seconds(0.1);
    EXPECT_EQ(nav->LayoutActual(), 2);
    // Back on the board with ten judged pairs: no second step.
    nav->GoToLayout(1);
    Seconds(2);
    EXPECT_EQ(nav->LayoutActual(), 1);
}

// Left within that second, the board does not step forward from elsewhere; shown again, it
// takes the step it owes, once.
TEST_F(PairsTest, TheStepForwardLeftWithinItsSecondIsTakenWhenTheBoardIsBack) {
    nav->GoToLayout(1);
    game->_intentos = 10;
    Frames(1);
    Seconds(0.5);
    nav->GoToLayout(0);
    Seconds(2);
    EXPECT_EQ(nav->LayoutActual(), 0);
    nav->GoToLayout(1);
    // The wait starts afresh on return: half a second had passed before leaving, yet after 0.9
    // more the board is still shown, and it moves on only once a full second has gone by.
    Seconds(0.9);
    EXPECT_EQ(nav->LayoutActual(), 1);
    Seconds(0.2);
    EXPECT_EQ(nav->LayoutActual(), 2);
    nav->GoToLayout(1);
    Seconds(2);
    EXPECT_EQ(nav->LayoutActual(), 1);
}

}  // namespace

namespace {

// Leaving the board while a pair waits (its sequence dies with the screen) must not leave the
// board locked with a full selection when the learner comes back.
TEST_F(PairsTest, LeavingTheBoardMidJudgementFinishesThePendingStep) {
    ShowAndUnlock();
    auto [a, b] = Mismatch();
    Press(a);
    Press(b);
    nav->GoToLayout(0);  // away during the 2-second cover-up
    nav->GoToLayout(1);
    // No time is advanced after the return, so the covering must be completed by showing the
    // board, not by the rest of the delay.
    EXPECT_TRUE(Covered(a));
    EXPECT_TRUE(Covered(b));
    EXPECT_FALSE(game->_multipleTouch);
    EXPECT_EQ(Names(game->_seleccionList), (std::vector<std::string>{"(none)", "(none)"}));

    std::vector<Object*> pair = CardsWith(FaceOf(cards[0]));
    // Counted before the pair is pressed, so that both removals show up as a difference of 2: one
    // made at the press, the other on return.
    const size_t before = game->_buttons.size();
    Press(pair[0]);
    Press(pair[1]);
    nav->GoToLayout(0);  // away after the first card left play, before the second
    nav->GoToLayout(1);
    EXPECT_EQ(game->_buttons.size(), before - 2);
    EXPECT_EQ(game->_panales.size(), before - 2);
    EXPECT_FALSE(game->_multipleTouch);
    // The earlier mismatch added no attempt, so the 1 belongs to the pair alone.
    EXPECT_EQ(game->_intentos, 1);  // judged once, not again on return
}

}  // namespace
