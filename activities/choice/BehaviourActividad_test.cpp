/*
 * Drives ChangeSprite directly with newly made buttons and checks the counters, both labels, the
 * last sound cue, the button's picture and the screen shown. The fixture supplies matching right
 * and wrong pictures, and single tests replace or shorten those lists to reach the edges of the
 * search. Each choice uses its own button, so one that was switched off never blocks the next
 * step.
 */
#include "activities/choice/BehaviourActividad.h"

#include "activities/choice/testing/HelpersFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace aula;

namespace {

// A picture-choice screen on S0: buttons showing "Flor-roja-1" ... with their answer pictures
// "Flor-roja-13" ... among the right or the wrong pictures.
class PictureChoiceTest : public aula::testing::HelpersFixture {
protected:
    BehaviourActividad* actividad = nullptr;
    Text* intentos = nullptr;
    Text* desempeno = nullptr;

    PictureChoiceTest() {
        // Two screens are enough: the activity sits on screen 0, and moving on is seen as screen
        // 1.
        BuildShell(2);
        actividad = Make("Eleccion", screens[0])->AddComponent<BehaviourActividad>();
        actividad->_controlNavegacion = nav;
        actividad->_controlAudio = audio;
        intentos = Label("Intentos", screens[0]);
        desempeno = Label("Desempeno", screens[0]);
        actividad->_textIntentos = intentos;
        actividad->_textDesempeno = desempeno;
        // The 12 repeats the class's private offset and must change with it. Eight pictures a side
        // leave some unused after six answers, so a seventh choice still has a real match.
        for (int k = 1; k <= 8; ++k) {
            actividad->_Bien.push_back(MakeSprite("Bien-" + std::to_string(k) + "-" + std::to_string(k + 12)));
            actividad->_Mal.push_back(MakeSprite("Mal-" + std::to_string(k) + "-" + std::to_string(k + 12)));
        }
        Frames(1);
    }
    // The pointer returned is the one stored in the lists, so tests can compare sprites by
    // identity and not just by name.
    std::shared_ptr<Sprite> MakeSprite(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        scene->assets().Add(s);
        return s;
    }
    // Both components are needed: the name is read from the Image, and a judged choice also
    // switches off the Button.
    Object* ButtonShowing(const std::string& picture) {
        Object* b = Make("Boton-" + picture, screens[0]);
        b->AddComponent<Image>()->sprite = MakeSprite(picture);
        b->AddComponent<Button>();
        return b;
    }
    // Clicks a new button whose picture answers the k-th right (r) or wrong (w) picture.
    Object* Choose(char kind, int k) {
        // Choose('w', 3) shows "Mal-3-3", whose answer "Mal-3-15" is _Mal[2]: the list index is k
        // - 1.
        Object* b = ButtonShowing(std::string(kind == 'r' ? "Bien-" : "Mal-") + std::to_string(k) + "-" + std::to_string(k));
        actividad->ChangeSprite(b);
        return b;
    }
    // The eight spaces repeat the private kEspaciosDesempeño, so a change of spacing there must be
    // made here too.
    static std::string Line(const std::string& counts, const std::string& percent) {
        return counts + std::string(8, ' ') + percent;
    }
};

TEST_F(PictureChoiceTest, APictureIsJudgedByTheNameOfItsAnswerPicture) {
    Object* b = Choose('r', 1);
    EXPECT_EQ(actividad->_aciertos, 1);
    EXPECT_EQ(actividad->_intentos, 1);
    EXPECT_EQ(LastCue(), "1");
    EXPECT_EQ(b->GetComponent<Image>()->sprite, actividad->_Bien[0]) << "word-word-1 shows word-word-13";
    EXPECT_FALSE(b->GetComponent<Button>()->interactable);
    EXPECT_EQ(intentos->text, "1");
    EXPECT_EQ(desempeno->text, Line("1/1", "100%"));
    // The second choice is wrong, so only the attempts rise: 1 of 2 reads 50%.
    Object* m = Choose('w', 3);
    EXPECT_EQ(LastCue(), "2");
    EXPECT_EQ(m->GetComponent<Image>()->sprite, actividad->_Mal[2]);
    EXPECT_FALSE(m->GetComponent<Button>()->interactable);
    EXPECT_EQ(desempeno->text, Line("1/2", "50%"));
}

TEST_F(PictureChoiceTest, FourRightAndTwoWrongRead67PercentAndMoveOnAtTheSixth) {
    // Four r and two w give 4/6, or 66.67%, which the line rounds to 67%.
    const char* answers = "rwrrwr";
    for (int k = 0; k < 6; ++k) {
        // Checked before each choice, so moving on too early fails at the answer that caused it.
        EXPECT_EQ(Shown(), 0) << k;
        Choose(answers[k], k + 1);
    }
    EXPECT_EQ(desempeno->text, Line("4/6", "67%"));
    EXPECT_EQ(intentos->text, "6");
    EXPECT_EQ(Shown(), 1);
}

TEST_F(PictureChoiceTest, NoAnswerIsTakenBeyondTheSixth) {
    for (int k = 1; k <= 6; ++k) Choose('r', k);
    // Back on screen 0, the last check for screen 1 can pass only if the seventh choice moves on
    // by itself.
    nav->GoToLayout(0);
    // "Bien-7-19" is in the right list, so only the limit of six keeps this choice from being
    // counted.
    Object* b = Choose('r', 7);
    EXPECT_EQ(actividad->_intentos, 6);
    EXPECT_EQ(b->GetComponent<Image>()->sprite->name, "Bien-7-7") << "its picture stays";
    EXPECT_TRUE(b->GetComponent<Button>()->interactable);
    EXPECT_EQ(desempeno->text, Line("6/6", "100%"));
    EXPECT_EQ(Shown(), 1) << "and moves on again";
}

TEST_F(PictureChoiceTest, BeforeAnyAnswerTheLineReadsZeroOfZeroAndZeroPercent) {
    // The name is well formed and becomes "Otra-cosa-13", so this covers a search without a match,
    // not the warning for a bad name.
    actividad->ChangeSprite(ButtonShowing("Otra-cosa-1"));  // answers no picture of the lists
    EXPECT_EQ(desempeno->text, Line("0/0", "0%"));
    EXPECT_EQ(intentos->text, "0");
    EXPECT_EQ(LastCue(), "none");
}

TEST_F(PictureChoiceTest, APictureNameThatIsNotWordWordNumberIsNoAnswer) {
    // Names that would answer "Bien-1-13" if the number were read leniently, or if short names
    // took what pieces they have.
    for (const char* name : {"Bien-1", "Bien", "", "Bien-1-uno", "Bien-1-1.5"}) {
        SCOPED_TRACE(name);
        // The log keeps its warnings from one name to the next, so the count is taken afresh and
        // exactly one more is expected.
        size_t before = engine.log().Count(LogLevel::Warning);
        // "Bien-1" and "Bien" have too few pieces, while "Bien-1-uno" and "Bien-1-1.5" have three
        // and fail on the number.
        Object* b = ButtonShowing(name);
        actividad->ChangeSprite(b);
        EXPECT_EQ(actividad->_intentos, 0);
        EXPECT_TRUE(b->GetComponent<Button>()->interactable);
        EXPECT_EQ(engine.log().Count(LogLevel::Warning), before + 1);
        EXPECT_EQ(desempeno->text, Line("0/0", "0%"));
    }
}

TEST_F(PictureChoiceTest, OneClickIsJudgedOnceEvenWhenItsAnswerIsInBothLists) {
    auto doble = MakeSprite("Doble-1-13");
    // If the search went on after its first match, this one click would count three attempts and
    // two right answers.
    actividad->_Bien = {doble, doble};
    actividad->_Mal = {MakeSprite("x-x-0"), doble};
    // The answer sought is "Bien-0-12", which is in neither list, so the counters are still 0
    // before the real click.
    Choose('r', 0);  // "Bien-0-0" answers nothing
    Object* b = ButtonShowing("Doble-1-1");
    actividad->ChangeSprite(b);
    EXPECT_EQ(actividad->_intentos, 1);
    EXPECT_EQ(actividad->_aciertos, 1);
}

TEST_F(PictureChoiceTest, AWrongListShorterThanTheRightOneIsReadOnlyAsFarAsItGoes) {
    // Only "Mal-1-13" and "Mal-2-14" remain. Finding the eighth right picture means passing
    // indexes where the wrong list has no entry.
    actividad->_Mal.resize(2);
    Choose('r', 8);
    EXPECT_EQ(actividad->_aciertos, 1) << "the last right picture is still found";
    Choose('w', 2);
    EXPECT_EQ(actividad->_intentos, 2);
    Choose('w', 5);  // beyond the wrong list: answers nothing
    EXPECT_EQ(actividad->_intentos, 2);
}

}  // namespace
