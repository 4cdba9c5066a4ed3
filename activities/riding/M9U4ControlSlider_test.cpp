// The car quiz's start slider: the travelling label, the step forward a second after the maximum,
// and the reset when its screen is left.
#include <gtest/gtest.h>

#include "activities/riding/M9U4ControlSlider.h"
#include "engine/ui/RectTransform.h"
#include "shell/ControlAudio.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;
using namespace aula::testing;

namespace {

class StartSlider : public ShellFixture {
protected:
    ControlNavegacion* nav = nullptr;
    M9U4ControlSlider* behaviour = nullptr;
    Slider* slider = nullptr;
    Object* texto = nullptr;
    std::vector<Object*> screens;

    void SetUp() override {
        Object* canvas = Make("Canvas");
        auto* audio = CueAudio(canvas);
        nav = canvas->AddComponent<ControlNavegacion>();
        nav->_controlAudio = audio;
        for (int k = 0; k < 3; ++k) {
            screens.push_back(Make("S" + std::to_string(k), canvas));
            screens.back()->SetActive(k == 0);
            nav->_ListaLayouts.push_back(screens.back());
        }
        Object* holder = Make("Deslizador", screens[0]);
        holder->SetActive(false);
        slider = holder->AddComponent<Slider>();
        slider->minValue = -100;
        slider->maxValue = 100;
        slider->SetValue(-100);
        texto = Make("Texto", holder);
        texto->transform.SetLocalPosition({30, -100, 2});
        behaviour = holder->AddComponent<M9U4ControlSlider>();
        behaviour->_slider = slider;
        behaviour->Texto = texto;
        behaviour->_controlNavegacion = nav;
        holder->SetActive(true);
        Frames(1);
    }
};

TEST_F(StartSlider, TheLabelFollowsTheValueAndTheMaximumStepsForwardASecondLater) {
    EXPECT_FLOAT_EQ(behaviour->_minValue, -100);
    EXPECT_FLOAT_EQ(behaviour->_maxValue, 100);
    slider->SetValue(40);
    EXPECT_TRUE(texto->transform.localPosition() == Vector3(30, 40, 2));
    Seconds(1.5);
    EXPECT_EQ(nav->LayoutActual(), 0) << "below the maximum nothing happens";
    slider->SetValue(100);
    Seconds(0.9);
    EXPECT_EQ(nav->LayoutActual(), 0);
    Seconds(0.2);
    EXPECT_EQ(nav->LayoutActual(), 1);
}

// Leaving its screen: the slider and the label go back to the minimum, and a step that waited
// is not taken.
TEST_F(StartSlider, LeavingTheScreenPutsTheSliderBackAndDropsTheWaitingStep) {
    slider->SetValue(100);
    Seconds(0.5);
    nav->GoToLayout(2);
    EXPECT_FLOAT_EQ(slider->value(), -100);
    EXPECT_TRUE(texto->transform.localPosition() == Vector3(30, -100, 2));
    Seconds(1);
    EXPECT_EQ(nav->LayoutActual(), 2);
    nav->GoToLayout(0);
    slider->SetValue(100);
    Seconds(1.1);
    EXPECT_EQ(nav->LayoutActual(), 1);
}

// At the maximum twice within its second: one step is owed, not two (here the slider stays on
// show when the navigator steps).
TEST_F(StartSlider, TheMaximumTwiceWithinItsSecondStepsOnce) {
    behaviour->transform().SetParent(screens[0]->transform.parent());
    slider->SetValue(100);
    Seconds(0.3);
    slider->SetValue(50);
    slider->SetValue(100);
    Seconds(1.5);
    EXPECT_EQ(nav->LayoutActual(), 1);
    // A later push, after the step, steps again.
    slider->SetValue(0);
    slider->SetValue(100);
    Seconds(1.1);
    EXPECT_EQ(nav->LayoutActual(), 2);
}

}  // namespace
