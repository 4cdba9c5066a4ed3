#include "engine/ui/Button.h"
#include "shell/ButtonInformacion.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

class PopUpTest : public aula::testing::ShellFixture {
protected:
    Button* button = nullptr;
    Object* popUp = nullptr;
    ButtonInformacion* info = nullptr;

    // The behaviour made by its registered name, as a scene file makes it.
    void Build(const std::string& typeName, float delay) {
        button = Make("Info")->AddComponent<Button>();
        popUp = Make("PopUp");
        popUp->SetActive(false);
        Object* holder = Make("Boton");
        holder->SetActive(false);
        const TypeInfo* type = engine.registry().Find(typeName);
        ASSERT_NE(type, nullptr);
        info = dynamic_cast<ButtonInformacion*>(holder->AddComponent(*type));
        ASSERT_NE(info, nullptr);
        info->_buttonInfo = button;
        info->_popUpInformacion = popUp;
        info->delay = delay;
        holder->SetActive(true);
        Frames(1);  // the click is registered before the first frame
    }
    // Runs frames until `t` seconds of real time have passed since `from`.
    void RunTo(double t, double from) {
        while (engine.time().unscaledTime - from < t - 1e-9) Frames(1);
    }
};

TEST_F(PopUpTest, ThreeNamesOneBehaviour) {
    for (const char* name : {"ButtonInformacion", "ButtonInformacion1", "ButtonInformacionCara"}) {
        SCOPED_TRACE(name);
        engine.NewScene("Test", 0);
        scene = engine.scene();
        Build(name, 5);
        const TypeInfo* type = engine.registry().Find(name);
        EXPECT_EQ(aula::testing::FieldNames(engine.registry(), name),
                  (std::vector<std::string>{"_buttonInfo", "_popUpInformacion", "delay"}));
        ASSERT_NE(type->FindOp("SetPopUp"), nullptr);
        ASSERT_NE(type->FindOp("DelayPopUp"), nullptr);
        EXPECT_TRUE(type->FindOp("DelayPopUp")->sequence);

        // Clicks at 0 s and 3 s with a delay of 5: hidden at 5 s by the first sequence, and the
        // second one hides it again at 8 s (shown by hand at 6 s to see it).
        double t0 = engine.time().time;
        button->Press();
        EXPECT_TRUE(popUp->activeSelf());
        RunTo(3, t0);
        button->Press();
        RunTo(4.95, t0);
        EXPECT_TRUE(popUp->activeSelf());
        RunTo(5.05, t0);
        EXPECT_FALSE(popUp->activeSelf());
        RunTo(6, t0);
        popUp->SetActive(true);
        RunTo(7.95, t0);
        EXPECT_TRUE(popUp->activeSelf());
        RunTo(8.05, t0);
        EXPECT_FALSE(popUp->activeSelf());
    }
}

TEST_F(PopUpTest, StaysForDelaySecondsOfGameTime) {
    Build("ButtonInformacion", 2);
    engine.time().timeScale = 0.5f;
    double t0 = engine.time().unscaledTime;
    button->Press();
    RunTo(3.9, t0);
    EXPECT_TRUE(popUp->activeSelf());
    RunTo(4.1, t0);
    EXPECT_FALSE(popUp->activeSelf());
}

TEST_F(PopUpTest, ALaterClickAfterTheBehaviourIsGoneDoesNothing) {
    Build("ButtonInformacion1", 2);
    scene->DestroyImmediate(info);
    button->Press();
    EXPECT_FALSE(popUp->activeSelf());
}

TEST_F(PopUpTest, WithoutAButtonNothingIsRegisteredAndTheLogSaysWhy) {
    Object* holder = Make("Boton");
    holder->SetActive(false);
    auto* cara = dynamic_cast<ButtonInformacion*>(holder->AddComponent(*engine.registry().Find("ButtonInformacionCara")));
    cara->_popUpInformacion = Make("PopUp");
    holder->SetActive(true);
    Frames(1);
    EXPECT_EQ(LastLog(), "ButtonInformacionCara on 'Boton': no _buttonInfo to open the pop-up");
}

}  // namespace
