/*
 * Plays the cube-face activity through taps, the clock and direct calls on the game, then checks
 * the materials, cues, counters and screens that result. Cues are read as digits: 0 for a tap, 1
 * for a matching pair, 2 for a wrong one. Timing matters, because a tap made while a pair is being
 * judged is ignored.
 */
#include "activities/manipulation/Manager3DCube.h"

#include "activities/manipulation/testing/CubesFixture.h"

using namespace aula;

namespace {

class CubesTest : public aula::testing::CubesFixture {
protected:
    // gtest constructs the fixture anew for every test, so each one gets untouched cubes and
    // counters.
    CubesTest() { Build(); }
};

TEST_F(CubesTest, EveryFaceIsCoveredBeforeTheFirstFrame) {
    for (int k = 0; k < 18; ++k) {
        EXPECT_EQ(Slot0(k), "Blanco") << k;
        EXPECT_EQ(cubes[static_cast<size_t>(k)]->GetComponent<CubeValidator>()->hitMaterial->name,
                  "Cara" + std::to_string(k / 2));
    }
}

TEST_F(CubesTest, AMatchingPairTurnsGreenAndGoesAwayHalfASecondLater) {
    size_t before = engine.trace().Events().size();
    Tap(cubes[0]);
    EXPECT_EQ(game->CountCube, 1);
    EXPECT_EQ(game->Cube1.Get(), cubes[0]);
    EXPECT_EQ(Slot0(0), "Cara0");
    Tap(cubes[1]);
    EXPECT_EQ(CuesSince(before), "001");
    EXPECT_EQ(Slot0(1), "Cara0 (Instance)") << "colouring made the cube's own copies of its materials";
    EXPECT_EQ(Slot1(0), Color::From32(0, 255, 0, 255));
    EXPECT_EQ(Slot1(1), Color::From32(0, 255, 0, 255));
    EXPECT_EQ(Slot1(2), Color{}) << "the shared edge material is untouched";
    EXPECT_EQ(game->aciertos, 1);
    EXPECT_EQ(game->intentos, 1);
    EXPECT_EQ(game->aciertosText->text, "1");
    EXPECT_TRUE(cubes[0]->activeSelf());
    Seconds(0.5);
    EXPECT_FALSE(cubes[0]->activeSelf());
    EXPECT_FALSE(cubes[1]->activeSelf());
    // Taps reopen 0.6 s after the judging.
    before = engine.trace().Events().size();
    // The tap takes two frames of 1/60 s and so ends at about 0.53 s, inside the 0.6 s; the 0.1 s
    // waited below carries the clock past it.
    Tap(cubes[2]);
    EXPECT_EQ(CuesSince(before), "") << "still judging: not even the tap cue";
    EXPECT_EQ(game->CountCube, 2);
    Seconds(0.1);
    Tap(cubes[2]);
    EXPECT_EQ(CuesSince(before), "0");
    EXPECT_EQ(game->CountCube, 1);
}

TEST_F(CubesTest, ARedPairStaysShowingAndCannotStartAPairByItself) {
    // Cubes 0 and 2 belong to Par0 and Par1, so they cannot match.
    Pair(0, 2);
    EXPECT_EQ(LastCue(), "2");
    EXPECT_EQ(Slot1(0), Color::From32(255, 0, 0, 255));
    EXPECT_EQ(game->aciertos, 0);
    EXPECT_EQ(game->intentos, 1);
    Seconds(1);
    EXPECT_TRUE(cubes[0]->activeSelf());
    EXPECT_EQ(Slot0(0), "Cara0 (Instance)");
    Tap(cubes[0]);
    EXPECT_EQ(LastCue(), "0");
    EXPECT_EQ(game->CountCube, 0);
}

TEST_F(CubesTest, ARedCubeTappedWhileANewOneIsPickedTakesItsPlace) {
    Pair(0, 2);
    Tap(cubes[4]);
    Tap(cubes[0]);
    EXPECT_EQ(game->Cube1.Get(), cubes[0]) << "as described: the new cube is stranded";
    EXPECT_EQ(game->CountCube, 1);
    // Cube 1 is Par0 like cube 0 and unlike cube 4, so a match here shows which cube was held as
    // the first.
    Tap(cubes[1]);
    EXPECT_EQ(game->aciertos, 1) << "the next new cube is judged against the red one";
}

TEST_F(CubesTest, TappingTheFirstCubeTwiceKeepsOnePicked) {
    Tap(cubes[3]);
    Tap(cubes[3]);
    EXPECT_EQ(game->CountCube, 1);
    EXPECT_FALSE(game->validando);
}

TEST_F(CubesTest, ATapOnNothingOnlySoundsTheTapCue) {
    TapAt({5, 5});
    EXPECT_EQ(LastCue(), "0");
    EXPECT_EQ(game->CountCube, 0);
}

// The wrong pairs use up both cubes of Par0, Par1 and Par2, which leaves six pairs whole: 3 + 6 =
// 9 attempts.
TEST_F(CubesTest, NinePairsStayReachableAndBringUpThePerformanceScreenOnce) {
    // Three wrong pairs and six right ones, never tapping a red cube.
    for (auto [a, b] : {std::pair{0, 2}, {1, 4}, {3, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}, {16, 17}})
        Pair(a, b);
    EXPECT_EQ(game->intentos, 9);
    EXPECT_EQ(game->aciertos, 6);
    EXPECT_EQ(desempeno->aciertos, 6);
    // Pair has already spent 0.65 s since the last tap, so the screen must change between about
    // 0.95 s and 1.15 s after it.
    Seconds(0.3);
    EXPECT_TRUE(screens[2]->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(screens[4]->activeSelf());
    EXPECT_FALSE(screens[2]->activeSelf());
    EXPECT_EQ(desempeno->AciertosText->text, "6/9");
    // 6 of 9 is 66.67 per cent, cut down to 66 and not rounded to 67.
    EXPECT_EQ(desempeno->ProgresoText->text, "66%");
    // The screen is shown again only if the activity is played again, never by itself.
    nav->GoToLayout(2);
    game->intentos = 10;
    Seconds(1.5);
    EXPECT_TRUE(screens[2]->activeSelf()) << "started once";
}

TEST_F(CubesTest, TheTurnButtonsSetOneFlagEachUnlessTurningIsLockedInTheScene) {
    game->GiroRight();
    EXPECT_TRUE(game->Rigth && !game->left && !game->center);
    game->GiroLf();
    EXPECT_TRUE(!game->Rigth && game->left && !game->center);
    game->GiroReset();
    EXPECT_TRUE(!game->Rigth && !game->left && game->center);
    // Cleared by hand so that a flag found set below could only come from a locked button.
    game->center = false;
    game->girando = true;
    game->GiroRight();
    game->GiroLf();
    game->GiroReset();
    EXPECT_TRUE(!game->Rigth && !game->left && !game->center);
    engine.input().HoldKey("LeftArrow");
    Frames(3);
    // At 50 degrees a second a 1/60 s frame gives 0.83, rounded to 1 degree, so three frames
    // leftwards go from 0 to 357.
    EXPECT_NEAR(Yaw(), 357, 1e-3) << "the arrow keys still turn the group";
}

}  // namespace

namespace {

TEST_F(CubesTest, ACubeWithoutTheColouredSlotIsOneErrorLineNotACrash) {
    // Cubes 0 and 1 match, so the second tap goes on to colour slot 1, the slot emptied here.
    for (int k : {0, 1}) cubes[static_cast<size_t>(k)]->GetComponent<Renderer>()->sharedMaterials[1] = nullptr;
    Tap(cubes[0]);
    Tap(cubes[1]);
    bool said = false;
    for (auto& line : engine.log().Lines()) said |= line.text.find("material slot 1 of cube 'Cubo00'") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
