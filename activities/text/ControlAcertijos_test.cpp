/*
 * Checks how answers become marks and marks become feedback, driving ControlAcertijos in a scene
 * built by the fixture. An answer is judged against the sprite name of its picture and its mark
 * goes into respuestas; once there are as many marks as questions, Evaluar starts the feedback,
 * which 2 seconds later moves the counters, cues and panels of control and mundo. Where a delay
 * matters, time is advanced to just before and just after the expected moment, so the order of the
 * waits counts. The parameterised tests at the end skip the answering and hand marks straight to
 * SetRealimentacion.
 */
#include "activities/text/ControlAcertijos.h"

#include "activities/text/testing/AcertijosFixture.h"

using namespace aula;

namespace {

// Buho, panel and resuelto are set by OpenRiddle and stay null in the tests that build single
// questions on the canvas instead.
class ControlAcertijosTest : public aula::testing::AcertijosFixture {
protected:
    Object* buho = nullptr;
    Object* panel = nullptr;
    Text* resuelto = nullptr;

    // One riddle of three questions (typed Sol, chosen Luna, pictured Estrella), opened.
    void OpenRiddle() {
        // A picture can change only to a variant that exists. The option numbers used below match
        // this order: 1 is Sol, 2 is Luna, 3 is Estrella, and 0 is the entry of an unchanged list.
        for (const char* answer : {"Sol", "Luna", "Estrella"}) Variants(answer);
        buho = Zone("Buho", {5, 0, 0}, true);
        panel = Panel("Acertijo1", {{Input, "Sol"}, {DropDown, "Luna"}, {Picture, "Estrella"}});
        // _caracteres and _texts are indexed by riddle, as _resueltos is, so one entry in each
        // makes this riddle 0.
        mundo->_caracteres = {SpriteNamed("Buho")};
        resuelto = Label("Resuelto1");
        resuelto->gameObject().SetActive(false);
        mundo->_texts = {resuelto};
        Frames(1);
        Enter(buho);
        // A fatal assertion leaves just this helper, so the calling test would still go on to its
        // own checks.
        ASSERT_EQ(mundo->_preguntas, 3);
    }
    Object* Q(int i) { return QuestionOf(panel, i); }
    // The close button follows the three questions in the panel, hence index 3.
    Object* Cerrar() { return QuestionOf(panel, 3); }
    std::string PictureName(Object* g, Kind kind) { return PictureOf(g, kind)->sprite->name; }
    bool Shown(const Ref<Image>& image) { return image->gameObject().activeSelf(); }
};

TEST_F(ControlAcertijosTest, TheFeedbackComesOnce2SecondsAfterTheLastAnswer) {
    OpenRiddle();
    TypeInto(Q(0), "Sol");
    Choose(Q(1), 2);
    Frames(1);
    EXPECT_EQ(control->_text->text, "A>2>Q3");
    // Longer than the 2 second delay, so a feedback started too early would have been counted by
    // now.
    Seconds(3);
    EXPECT_EQ(control->_intentos, 0);  // two of three: Evaluar did nothing

    TypeInto(Q(2), "Estrella", Picture);
    // This wait and the 0.2 below bracket the delay: nothing is counted at 1.9 seconds, everything
    // by 2.1. A second feedback started by the extra Evaluar would arrive at about 3.9, which the
    // 3 second wait further down covers.
    Seconds(1.9);
    EXPECT_EQ(control->_intentos, 0);
    EXPECT_EQ(LastCue(), "3");
    control->Evaluar();  // again while the feedback is on its way
    EXPECT_EQ(LastLog(), "ControlAcertijos.Evaluar: the feedback for these answers is already on its way; not repeated");
    Seconds(0.2);
    EXPECT_EQ(LastCue(), "1");
    EXPECT_EQ(LinesWith("AcertijoCompletado"), 1);
    EXPECT_EQ(control->_intentos, 1);
    EXPECT_EQ(control->_TextIntentos->text, "1");
    EXPECT_EQ(mundo->contadorBien, 1);
    EXPECT_EQ(mundo->contadorMal, 0);
    // The entry of a riddle is 0 before its feedback, 1 after a wrong one and 2 after a right one.
    EXPECT_EQ(mundo->_resueltos, std::vector<int>({2}));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(Cerrar()->activeSelf());
    EXPECT_TRUE(control->_background->activeSelf());
    EXPECT_TRUE(Shown(control->_imageBien));
    EXPECT_FALSE(Shown(control->_imageMal));
    EXPECT_EQ(control->_imageBien->gameObject().transform.GetChild(0)->gameObject().GetComponent<Image>()->sprite,
              mundo->_caracteres[0]);
    EXPECT_TRUE(resuelto->gameObject().activeSelf());

    control->Evaluar();  // and again once it was given
    EXPECT_EQ(LastLog(), "ControlAcertijos.Evaluar: the feedback for these answers is already given; not repeated");
    Seconds(3);
    EXPECT_EQ(control->_intentos, 1);
    EXPECT_EQ(Cues("1"), 1);
    EXPECT_EQ(LinesWith("AcertijoCompletado"), 1);
}

TEST_F(ControlAcertijosTest, OneWrongAnswerMakesTheWholeRiddleWrong) {
    OpenRiddle();
    TypeInto(Q(0), "Sol");
    Choose(Q(1), 3);  // Estrella for Luna
    TypeInto(Q(2), "Estrella", Picture);
    // The marks are true, false, true: the riddle counts as one wrong attempt, not as two right
    // answers and a wrong one.
    Seconds(2.1);
    EXPECT_EQ(LastCue(), "2");
    EXPECT_EQ(mundo->_resueltos, std::vector<int>({1}));
    EXPECT_EQ(mundo->contadorMal, 1);
    EXPECT_EQ(mundo->contadorBien, 0);
    EXPECT_EQ(control->_intentos, 1);
    EXPECT_EQ(control->_TextIntentos->text, "1");
    EXPECT_EQ(LinesWith("AcertijoCompletado"), 0);
    // The right answers keep their right pictures.
    EXPECT_EQ(PictureName(Q(0), Input), "Sol_Bien");
    EXPECT_EQ(PictureName(Q(1), DropDown), "Luna_Mal");
    EXPECT_EQ(PictureName(Q(2), Picture), "Estrella_Bien");
    EXPECT_TRUE(Shown(control->_imageMal));
    EXPECT_FALSE(Shown(control->_imageBien));
    EXPECT_TRUE(control->_background->activeSelf());
    EXPECT_TRUE(Cerrar()->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(resuelto->gameObject().activeSelf());
}

TEST_F(ControlAcertijosTest, AnswersAreJudgedExactlyAgainstThePictureName) {
    Variants("Sol");
    Frames(1);
    struct Case {
        // An unscoped enum, since to_string below takes it as a number; it is not the private enum
        // class of the same name in ControlAcertijos.
        Kind kind;
        std::string answer;  // typed text; for a list, the option number
        int recorded;        // -1 nothing, 0 wrong, 1 right
        const char* picture;
        const char* log;     // the judging line, or "" for none
    } cases[] = {
        {Input, "Sol", 1, "Sol_Bien", "Pregunta=SolBien"},
        {Input, "sol", 0, "Sol_Mal", "Pregunta=solMal"},  // another case is wrong
        {Input, "Sol ", 0, "Sol_Mal", "Pregunta=Sol Mal"},  // no trimming
        {Input, "", -1, "Sol", ""},  // nothing recorded, still editable
        {Picture, "Sol", 1, "Sol_Bien", ""},  // the picture-answer kind writes no line
        {Picture, "Luna", 0, "Sol_Mal", ""},
        {Picture, "", -1, "Sol", ""},
        {DropDown, "0", 0, "Sol_Mal", "Pregunta=Elige...Mal"},  // an unchanged list is judged
        {DropDown, "1", 1, "Sol_Bien", "Pregunta=SolBien"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " '" + c.answer + "'");
        // The check below compares the whole vector, so marks of earlier cases would make it fail.
        control->respuestas.clear();
        Object* g = Question(canvas, "Pregunta", {c.kind, "Sol"});
        // Counted after the question is built, so that only lines written by the judging are
        // compared.
        size_t lineas = engine.log().Lines().size();
        if (c.kind == DropDown) {
            // Setting the value only picks the option; judging takes the separate call below,
            // while for typed answers TypeInto brings it about.
            ListOf(g)->SetValue(std::stoi(c.answer));
            control->GetDropDownValue(g);
        } else {
            TypeInto(g, c.answer, c.kind);
        }
        Selectable* locked = c.kind == DropDown ? static_cast<Selectable*>(ListOf(g)) : FieldOf(g);
        EXPECT_EQ(PictureName(g, c.kind), c.picture);
        // A recorded answer locks its control whether it is right or wrong; with recorded at -1
        // the learner can still answer.
        EXPECT_EQ(locked->interactable, c.recorded < 0);
        if (c.recorded < 0) {
            EXPECT_TRUE(control->respuestas.empty());
        } else {
            EXPECT_EQ(control->respuestas, std::vector<bool>({c.recorded == 1}));
            // The expected name is read before the picture changes, so it is Sol even where the
            // sprite is now Sol_Mal.
            EXPECT_EQ(control->nameSprite, "Sol");
        }
        EXPECT_EQ(engine.log().Lines().size(), lineas + (*c.log ? 1 : 0));
        if (*c.log) {
            EXPECT_EQ(LastLog(), c.log);
        }
        // Removed at once, so that the next case's question, which has the same name, does not
        // stand beside it.
        scene->DestroyImmediate(g);
    }
}

TEST_F(ControlAcertijosTest, APictureWithoutVariantsKeepsItsSpriteAndTheAnswerCounts) {
    Variants("Sol");
    Frames(1);
    // Only Sol has variants here. The mark comes from comparing the texts and not from finding a
    // variant, so Nube gives true and Lluvia false.
    Object* bien = Question(canvas, "P1", {Input, "Nube"});
    Object* mal = Question(canvas, "P2", {Input, "Nube"});
    TypeInto(bien, "Nube");
    TypeInto(mal, "Lluvia");
    EXPECT_EQ(PictureName(bien, Input), "Nube");
    EXPECT_EQ(PictureName(mal, Input), "Nube");
    EXPECT_EQ(control->respuestas, std::vector<bool>({true, false}));
}

TEST_F(ControlAcertijosTest, QuestionsThatCannotBeJudgedRecordNothingAndSaySoOnce) {
    Variants("Sol");
    Frames(1);
    Object* sinLista = Make("SinLista", canvas);
    Make("Respuesta", sinLista)->AddComponent<Text>();
    // Child 1 has a picture but no Dropdown, so the question is refused for its control and not
    // for its picture.
    Make("Imagen", Make("Lista", sinLista))->AddComponent<Image>()->sprite = SpriteNamed("Sol");
    Object* sinSprite = Question(canvas, "SinSprite", {Input, "Sol"});
    PictureOf(sinSprite, Input)->sprite = nullptr;
    FieldOf(sinSprite)->SetText("Sol");
    Object* respondida = Question(canvas, "Respondida", {DropDown, "Sol"});
    ListOf(respondida)->SetValue(1);
    // Leaves the single mark that each case below must find unchanged, and makes the later call on
    // this question a second press.
    control->GetDropDownValue(respondida);
    ASSERT_EQ(control->respuestas.size(), 1u);

    ControlAcertijos* c = control;
    // Giving the three judging methods one signature lets a single table cover them, each with the
    // exact line it must log.
    auto dropDown = [c](Object* g) { c->GetDropDownValue(g); };
    auto input = [c](Object* g) { c->GetInputValue(g); };
    auto picture = [c](Object* g) { c->GetSpriteName(g); };
    struct Case {
        std::function<void(Object*)> judge;
        Object* g;
        const char* line;
    } cases[] = {
        {dropDown, sinLista,
         "ControlAcertijos.GetDropDownValue: question 'Canvas/SinLista' needs a Dropdown at child 1; nothing is judged"},
        {input, sinSprite,
         "ControlAcertijos.GetInputValue: the picture of question 'Canvas/SinSprite' has no sprite, so no expected "
         "answer; nothing is judged"},
        {dropDown, respondida,  // the list's button pressed a second time
         "ControlAcertijos.GetDropDownValue: question 'Canvas/Respondida' is already answered; nothing is judged"},
        {picture, nullptr, "ControlAcertijos.GetSpriteName: no question given; nothing is judged"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.line);
        size_t lineas = engine.log().Lines().size();
        k.judge(k.g);
        EXPECT_EQ(engine.log().Lines().size(), lineas + 1);
        EXPECT_EQ(LastLog(), k.line);
        EXPECT_EQ(control->respuestas.size(), 1u);
    }
}

TEST_F(ControlAcertijosTest, FeedbackWithoutAnswersIsNotASolvedRiddle) {
    OpenRiddle();
    TypeInto(Q(0), "Sol");
    Choose(Q(1), 2);
    TypeInto(Q(2), "Estrella", Picture);
    // The feedback is already on its way, so the lack of answers can be noticed only when the 2
    // seconds are over; cue 3 then stays the last one played.
    mundo->SetTemporales();  // the answers are dropped while the feedback waits
    Seconds(2.1);
    EXPECT_EQ(LastLog(), "ControlAcertijos.SetRealimentacion: the open riddle has no answers; no feedback");
    EXPECT_EQ(control->_intentos, 0);
    EXPECT_EQ(mundo->contadorBien, 0);
    EXPECT_EQ(mundo->_resueltos, std::vector<int>({0}));
    EXPECT_EQ(LastCue(), "3");
}

TEST_F(ControlAcertijosTest, AFeedbackStoppedWithItsObjectCanBeAskedForAgain) {
    OpenRiddle();
    TypeInto(Q(0), "Sol");
    Choose(Q(1), 2);
    TypeInto(Q(2), "Estrella", Picture);
    control->gameObject().SetActive(false);  // stops the waiting feedback
    // Past the 2 seconds, so a feedback that had survived the deactivation would show in the
    // count.
    Seconds(3);
    EXPECT_EQ(control->_intentos, 0);
    control->gameObject().SetActive(true);
    // The stopped wait must not pass for one still on its way, or this call would be refused and
    // no feedback would come.
    control->Evaluar();
    Seconds(2.1);
    EXPECT_EQ(control->_intentos, 1);
    EXPECT_EQ(LinesWith("AcertijoCompletado"), 1);
}

TEST_F(ControlAcertijosTest, AShortListMalIsLookedAtAsFarAsItGoesAndSaidOnce) {
    Variants("Sol");
    // Sol has entries in both lists, Luna only in the longer one: a right Luna becomes Luna_Bien,
    // a wrong Luna keeps its picture, and a wrong Sol still becomes Sol_Mal.
    mundo->_listBien.push_back(SpriteNamed("Luna_Bien"));  // no "Luna_Mal" beside it
    Frames(1);
    Object* bien = Question(canvas, "P1", {Input, "Luna"});
    Object* mal = Question(canvas, "P2", {Input, "Luna"});
    Object* sol = Question(canvas, "P3", {Input, "Sol"});
    TypeInto(bien, "Luna");
    TypeInto(mal, "Lunita");
    TypeInto(sol, "Nube");
    EXPECT_EQ(PictureName(bien, Input), "Luna_Bien");
    EXPECT_EQ(PictureName(mal, Input), "Luna");
    EXPECT_EQ(PictureName(sol, Input), "Sol_Mal");
    EXPECT_EQ(LinesWith("ControlAcertijos.ChangeSprite: _listMal has fewer entries than _listBien; the missing "
                        "ones are not looked at"),
              1);
    EXPECT_EQ(control->respuestas, std::vector<bool>({true, false, false}));
}

TEST_F(ControlAcertijosTest, FeedbackGoesOnWithoutACloseButtonOrASolvedText) {
    OpenRiddle();
    // Both are removed after the riddle has opened, so only the feedback meets the gaps. It logs
    // each one and still plays the cue, counts the riddle and hides the panel.
    mundo->_texts.clear();
    mundo->_close = nullptr;
    TypeInto(Q(0), "Sol");
    Choose(Q(1), 2);
    TypeInto(Q(2), "Estrella", Picture);
    Seconds(2.1);
    EXPECT_EQ(LinesWith("ControlAcertijos.SetRealimentacion: the open riddle has no close button to show"), 1);
    EXPECT_EQ(LinesWith("ControlAcertijos.SetRealimentacion: riddle 0 has no text to show"), 1);
    EXPECT_EQ(LastCue(), "1");
    EXPECT_EQ(control->_intentos, 1);
    EXPECT_EQ(mundo->_resueltos, std::vector<int>({2}));
    EXPECT_FALSE(panel->activeSelf());
}

struct Final {
    int resueltos;
    const char* panel;
    const char* linea;
};

class FinalesTest : public aula::testing::AcertijosFixture, public ::testing::WithParamInterface<Final> {};

TEST_P(FinalesTest, TheEighthFeedbackBringsTheFinalPanelThenThePerformanceLine) {
    const Final& f = GetParam();
    for (int k = 0; k < 8; ++k) {
        Object* p = Panel("Acertijo" + std::to_string(k + 1), {{Input, "Sol"}});
        mundo->_caracteres.push_back(SpriteNamed("Personaje" + std::to_string(k + 1)));
        mundo->_texts.push_back(Label("Resuelto" + std::to_string(k + 1)));
        // With the one question as child 0, the close button is child 1. After the loop _close
        // stays on the eighth panel's button for all the feedbacks.
        mundo->_close = &p->transform.GetChild(1)->gameObject();
    }
    Frames(1);
    for (int k = 0; k < 8; ++k) {
        mundo->index = k;
        // One mark per riddle is enough; with resueltos at 7, riddles 0 to 6 are right and riddle
        // 7 is wrong.
        control->respuestas = {k < f.resueltos};
        // Called without Evaluar, so its 2 second wait takes no part in the timing below.
        control->SetRealimentacion();
        // No time passes after the eighth feedback, so the waits below are measured from it.
        if (k < 7) Seconds(0.5);
    }
    // Only eight out of eight brings the good panel; a single wrong riddle is enough for the
    // other.
    Object* esperado = f.resueltos == 8 ? mundo->_FinalBien.Get() : mundo->_FinalMal.Get();
    Object* otro = f.resueltos == 8 ? mundo->_FinalMal.Get() : mundo->_FinalBien.Get();
    Seconds(1.9);
    EXPECT_FALSE(esperado->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(esperado->activeSelf());
    EXPECT_STREQ(esperado->name.c_str(), f.panel);
    EXPECT_FALSE(otro->activeSelf());
    Seconds(3.8);
    EXPECT_FALSE(mundo->_Desempeño->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(mundo->_Desempeño->activeSelf());
    EXPECT_EQ(mundo->_textDesempeño->text, f.linea);
    EXPECT_EQ(control->_intentos, 8);
    // Each feedback adds to exactly one of the two counters, for example 7 and 1.
    EXPECT_EQ(mundo->contadorBien + mundo->contadorMal, 8);
}

// Eleven spaces; 87.5 and 12.5 go to the even neighbour.
INSTANTIATE_TEST_SUITE_P(Acertijos, FinalesTest,
                         ::testing::Values(Final{8, "FinalBien", "8/8           100%"},
                                           Final{7, "FinalMal", "7/8           88%"},
                                           Final{1, "FinalMal", "1/8           12%"},
                                           Final{0, "FinalMal", "0/8           0%"}));

}  // namespace
