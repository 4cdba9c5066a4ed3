/*
 * Drives a ControlActividad through its slider and its two answers, then checks the text's height,
 * the targets, the question, the elements and the attempt counter. Build has to come first in a
 * test: it wires the objects and runs the frame in which the behaviour starts. After that the
 * slider's SetValue is the input, and its effects are checked with no further frame. The answers
 * are called directly as NO() and SI().
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/ControlActividad.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

class ActividadTest : public aula::testing::ShellFixture {
protected:
    Slider* slider = nullptr;
    Object* texto = nullptr;
    Object* targetA = nullptr;
    Object* targetB = nullptr;
    Object* pregunta = nullptr;
    Text* intentos = nullptr;
    std::vector<Object*> elementos;
    ControlActividad* actividad = nullptr;

    // A slider from 20 to 500; the text starts at (10, 20, 5).
    void Build(bool multipleTargets = true, bool needPregunta = true) {
        Object* s = Make("Slider");
        slider = s->AddComponent<Slider>();
        slider->minValue = 20;
        slider->maxValue = 500;
        // The value agrees with the text's starting height of 20, so slider and text begin in
        // step.
        slider->SetValueWithoutNotify(20);
        texto = Make("Texto");
        texto->AddComponent<RectTransform>();
        texto->transform.SetLocalPosition({10, 20, 5});
        targetA = Make("TargetA");
        targetB = Make("TargetB");
        targetB->SetActive(false);
        pregunta = Make("Pregunta");
        pregunta->SetActive(false);
        intentos = Make("Intentos")->AddComponent<Text>();
        intentos->text = "4";
        for (int i = 0; i < 2; ++i) elementos.push_back(Make("Elemento" + std::to_string(i)));
        actividad = Make("Actividad")->AddComponent<ControlActividad>();
        // The references are set before the first frame, because the behaviour reads them when it
        // starts.
        for (Object* e : elementos) actividad->_elemts.push_back(e);
        actividad->_slider = slider;
        actividad->Texto = texto;
        actividad->multipleTargets = multipleTargets;
        actividad->_targetA = targetA;
        actividad->_targetB = targetB;
        actividad->needPregunta = needPregunta;
        actividad->_pregunta = pregunta;
        actividad->intentos = intentos;
        Frames(1);  // records the limits and the text's place, listens to the slider
    }
    // Not the opposite of ElementsHidden: with one element on and the other off both return false,
    // so a half-done change fails either check.
    bool ElementsShown() const { return elementos[0]->activeSelf() && elementos[1]->activeSelf(); }
    bool ElementsHidden() const { return !elementos[0]->activeSelf() && !elementos[1]->activeSelf(); }
};

TEST_F(ActividadTest, SliderMovesTheTextSwapsTargetsAndAsksAtTheMaximum) {
    Build();
    EXPECT_EQ(actividad->_minValue, 20);
    EXPECT_EQ(actividad->_maxValue, 500);
    struct Case {
        float value;
        bool a, b, pregunta;
    };
    // The steps share one slider, so their order matters. 299.9 still shows A and 300 already
    // shows B; 499.9 does not ask and 500 does. Going back to 100 brings A back.
    const Case walk[] = {
        {299.9f, true, false, false},
        {300, false, true, false},
        {499.9f, false, true, false},
        {500, false, true, true},
        {100, true, false, true},  // the question stays until it is answered
    };
    for (const Case& c : walk) {
        SCOPED_TRACE(c.value);
        slider->SetValue(c.value);
        EXPECT_EQ(texto->transform.localPosition(), (Vector3{10, c.value, 5}));
        EXPECT_EQ(targetA->activeSelf(), c.a);
        EXPECT_EQ(targetB->activeSelf(), c.b);
        EXPECT_EQ(pregunta->activeSelf(), c.pregunta);
    }
}

TEST_F(ActividadTest, WithoutTargetsOrQuestionOnlyTheTextMoves) {
    // 500 is past the target height and is also the maximum, so only the two flags keep the
    // targets and the question as they were.
    Build(/*multipleTargets=*/false, /*needPregunta=*/false);
    slider->SetValue(500);
    EXPECT_EQ(texto->transform.localPosition().y, 500);
    EXPECT_TRUE(targetA->activeSelf());
    EXPECT_FALSE(targetB->activeSelf());
    EXPECT_FALSE(pregunta->activeSelf());
}

TEST_F(ActividadTest, EitherAnswerReturnsToTheStartAndNoCountsAnAttempt) {
    struct Case {
        bool no;
        std::string before, after;
    };
    // NO reads the label as a number and adds one: " 7" is read as 7 despite the space and gives
    // "8", and "-1" gives "0". SI leaves "4" alone.
    const Case cases[] = {{true, "4", "5"}, {false, "4", "4"}, {true, " 7", "8"}, {true, "-1", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.no ? "NO " : "SI ") + c.before);
        engine.NewScene("Test", 0);
        scene = engine.scene();
        // Build appends to this list while the checks look at entries 0 and 1, which would
        // otherwise still be the previous case's objects.
        elementos.clear();
        Build();
        // Set after Build, which writes "4" into the label.
        intentos->text = c.before;
        actividad->TrueElements();
        EXPECT_TRUE(ElementsShown());
        slider->SetValue(500);
        // If the question had not shown, the later check that the answer hid it would prove
        // nothing, so the test stops here.
        ASSERT_TRUE(pregunta->activeSelf());
        if (c.no) actividad->NO();
        else actividad->SI();
        EXPECT_EQ(intentos->text, c.after);
        EXPECT_EQ(slider->value(), 20);
        EXPECT_EQ(texto->transform.localPosition(), (Vector3{10, 20, 5}));
        EXPECT_TRUE(targetA->activeSelf());  // the value changed, so the targets followed it
        EXPECT_FALSE(targetB->activeSelf());
        EXPECT_TRUE(ElementsHidden());
        EXPECT_FALSE(pregunta->activeSelf());
    }
}

TEST_F(ActividadTest, ACounterThatIsNotAWholeNumberRestartsAtOneAndTheLogSaysWhy) {
    Build();
    intentos->text = "cuatro";
    actividad->NO();
    EXPECT_EQ(intentos->text, "1");
    EXPECT_EQ(LastLog(), "ControlActividad on 'Actividad': the attempt counter 'cuatro' is not a whole number; counting restarts at 1");
    EXPECT_FALSE(pregunta->activeSelf());  // the rest of the answer still happens
    EXPECT_TRUE(ElementsHidden());
}

}  // namespace
