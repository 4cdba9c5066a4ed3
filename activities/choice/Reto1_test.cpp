/*
 * Drives a behaviour through the attempts label alone: each test sets the label's text, lets
 * frames run and reads back which screen the navigator shows. The fixture puts it on S1 and shows
 * S1, so a step also hides the object that made it. The last test switches that instance off and
 * uses another on the canvas, which no step hides.
 */
#include "activities/choice/Reto1.h"

#include "activities/choice/testing/HelpersFixture.h"

using namespace aula;

namespace {

class AttemptsGoalTest : public aula::testing::HelpersFixture {
protected:
    Reto1* reto = nullptr;
    Text* intentos = nullptr;

    // Reto1 on screen S1 of four; the attempts label on the canvas.
    AttemptsGoalTest() {
        BuildShell(4);
        intentos = Label("Intentos", canvas);
        reto = Make("Reto", screens[1])->AddComponent<Reto1>();
        reto->_Intentos = intentos;
        reto->_controlNavegacion = nav;
        nav->GoToLayout(1);
        Frames(1);
    }
};

TEST_F(AttemptsGoalTest, MovesOnWhenTheLabelReadsFiveExactly) {
    // The whole string is compared, so a space, a leading zero or a longer number is no match.
    for (const char* text : {"4", "", " 5", "5 ", "05", "15"}) {
        intentos->text = text;
        Frames(2);
        EXPECT_EQ(Shown(), 1) << '"' << text << '"';
    }
    intentos->text = "5";
    Frames(1);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(AttemptsGoalTest, ItsOwnScreenHiddenByTheStepItStopsThere) {
    intentos->text = "5";
    // The first frame steps from S1 to S2; the other four must add nothing.
    Frames(5);
    EXPECT_EQ(Shown(), 2) << "one step: leaving its screen stops it";
}

TEST_F(AttemptsGoalTest, OnAScreenThatStaysShownItStepsInEveryFrameWhileTheLabelReadsFive) {
    // Reto1 on the canvas (never hidden by the navigator): a step each frame until the last screen.
    reto->SetEnabled(false);
    auto* siempre = Make("Siempre", canvas)->AddComponent<Reto1>();
    siempre->_Intentos = intentos;
    siempre->_controlNavegacion = nav;
    Frames(1);
    intentos->text = "5";
    Frames(1);
    EXPECT_EQ(Shown(), 2);
    Frames(1);
    EXPECT_EQ(Shown(), 3);
    Frames(1);
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(LastCue(), "2") << "past the last screen the navigator refuses with cue 2";
}

}  // namespace
