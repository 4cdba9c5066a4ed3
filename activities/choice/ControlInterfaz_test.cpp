/*
 * Checks the tray's scrolling and the show and hide buttons on a scene with two loose pieces.
 * Scrolling is driven by StateUp and StateDown and read from the tray's local height after a
 * number of frames. For the model view, the tests look just before and after the 2.3 s slide ends,
 * or interrupt it by switching the screen or the behaviour off, and then check which buttons and
 * objects are left active.
 */
#include "activities/choice/ControlInterfaz.h"

#include "activities/choice/testing/PuzzleFixture.h"

using namespace aula;

namespace {

class InterfazTest : public aula::testing::PuzzleFixture {
protected:
    InterfazTest() { Build(2); }
    Button& ButtonOf(Object* o) { return *o->GetComponent<Button>(); }
    float Y() { return bandeja->transform.localPosition().y; }
};

TEST_F(InterfazTest, HeldScrollButtonsMoveTheTrayTwentyAFrameUpToItsLimits) {
    struct Case {
        float height;
        float start;
        bool up;
        int frames;
        float end;
    };
    const Case cases[] = {
        {1300, 0, true, 1, 20},      // one frame, one step
        {1300, 0, true, 30, 200},    // a = 200: stops there
        {1300, 0, false, 30, -200},  // and -a going down
        {1310, 0, true, 30, 220},    // a = 205: the last step passes it by less than 20
        {800, 0, true, 30, 0},       // shorter than the viewport: never moves
        {800, 0, false, 30, 0},
        {900, 0, true, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.height) + (c.up ? " up" : " down"));
        // Height and position are set afresh for each case, because the cases share one scene and
        // the tray stays where the one before left it.
        bandeja->GetComponent<RectTransform>()->size.y = c.height;
        bandeja->transform.SetLocalPosition({0, c.start, 0});
        if (c.up) interfaz->StateUp(true);
        else interfaz->StateDown(true);
        Frames(c.frames);
        EXPECT_FLOAT_EQ(Y(), c.end);
        interfaz->StateUp(false);
        interfaz->StateDown(false);
        Frames(2);
        EXPECT_FLOAT_EQ(Y(), c.end) << "released: the tray stays";
    }
}

TEST_F(InterfazTest, ShowingTheModelLocksBothButtonsUntilItsAnimationHasPlayed) {
    interfaz->Mostar();
    EXPECT_FALSE(elemento->activeSelf());
    EXPECT_FALSE(ButtonOf(mostrar).interactable);
    EXPECT_FALSE(ButtonOf(ocultar).interactable);
    EXPECT_TRUE(vista->activeSelf());
    EXPECT_EQ(vista->GetComponent<Animator>()->currentState(), "Mostrar_Rompecabezas");
    // 2.2 s falls short of the 2.3 s slide and 2.4 s passes it, so the buttons must change between
    // the two checks.
    Seconds(2.2);
    EXPECT_TRUE(mostrar->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(mostrar->activeSelf());
    EXPECT_TRUE(ocultar->activeSelf());
    EXPECT_TRUE(ButtonOf(ocultar).interactable);

    interfaz->Ocultar();
    EXPECT_EQ(vista->GetComponent<Animator>()->currentState(), "Ocultar_Rompecabezas");
    EXPECT_TRUE(ButtonOf(ocultar).interactable) << "hiding leaves the flags as they are";
    interfaz->Ocultar();  // twice: both sequences run, the end state is the same
    Seconds(2.4);
    EXPECT_FALSE(ocultar->activeSelf());
    EXPECT_TRUE(mostrar->activeSelf());
    EXPECT_TRUE(ButtonOf(mostrar).interactable);
    EXPECT_TRUE(elemento->activeSelf());
    EXPECT_FALSE(vista->activeSelf());
}

TEST_F(InterfazTest, LeavingTheScreenWhileTheModelSlidesLeavesTheButtonsInTheirEndState) {
    interfaz->Mostar();
    Seconds(1);
    // Makes the interface inactive with the slide 1 s in, so OnDisable has to finish the change on
    // the spot. The 3 s further down outlast the 1.3 s that remained.
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_FALSE(mostrar->activeSelf());
    EXPECT_TRUE(ocultar->activeSelf());
    EXPECT_TRUE(ButtonOf(ocultar).interactable) << "not locked";
    Seconds(3);
    EXPECT_TRUE(ocultar->activeSelf()) << "the stopped sequence does not run later";

    interfaz->Ocultar();
    Seconds(1);
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_TRUE(mostrar->activeSelf());
    EXPECT_TRUE(ButtonOf(mostrar).interactable);
    EXPECT_TRUE(elemento->activeSelf());
    EXPECT_FALSE(vista->activeSelf());
}

TEST_F(InterfazTest, OnlyDisablingTheInterfaceLetsTheSlideFinishInItsTime) {
    interfaz->Mostar();
    // The object itself stays active, so OnDisable returns early and leaves the pending change to
    // its sequence, which still takes the full 2.3 s.
    interfaz->SetEnabled(false);
    EXPECT_TRUE(mostrar->activeSelf());
    Seconds(2.4);
    EXPECT_TRUE(ocultar->activeSelf());
    EXPECT_TRUE(ButtonOf(ocultar).interactable);
}

TEST_F(InterfazTest, TheScrollButtonsShowTheLoosePiecesAgain) {
    // The pieces end up active either way, so their brief hiding shows only in the trace, counted
    // from this point on.
    size_t before = engine.trace().Events().size();
    interfaz->StateUp(true);
    int hides = 0;
    for (size_t i = before; i < engine.trace().Events().size(); ++i)
        if (engine.trace().Events()[i].kind == "hide") ++hides;
    EXPECT_EQ(hides, 2) << "each loose piece was hidden and shown again";
    EXPECT_TRUE(fichas[0]->activeSelf() && fichas[1]->activeSelf());
}

}  // namespace
