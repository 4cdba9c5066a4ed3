/*
 * Tests the behaviours that put scores on labels: a live counter, two result lines and a label
 * that copies another. Each test builds its objects in code, sets the fields, runs frames and
 * compares the exact label text, because the labels are refreshed by the frame and not by setting
 * a field. The result screen also takes its count from the settings store, so those tests check
 * what is left there. The last test needs no scene and checks the registered field order and
 * operations.
 */
#include "engine/core/Event.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Text.h"
#include "shell/ControlPuntaje.h"
#include "shell/Desempeño.h"
#include "shell/Desepeño.h"
#include "shell/Intentos.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

class ScoreTest : public aula::testing::ShellFixture {
protected:
    Text* Label(const std::string& name, Object* parent = nullptr) { return Make(name, parent)->AddComponent<Text>(); }

    // The maximum goes into CantidadRespuestasCorrectas and the count into respuesasCorrectas; the
    // two are easily swapped.
    ControlPuntaje* Counter(double count, double maximum) {
        auto* counter = Make("Puntaje")->AddComponent<ControlPuntaje>();
        counter->CantidadRespuestasCorrectas = maximum;
        counter->respuesasCorrectas = count;
        counter->textoProgreso = Label("Progreso");
        counter->textoAciertos = Label("Aciertos");
        return counter;
    }
    int LinesWith(const std::string& text) {
        int n = 0;
        // Counts lines equal to the whole text, so a warning repeated on every frame shows up as
        // more than one.
        for (auto& l : engine.log().Lines()) n += l.text == text;
        return n;
    }
};

TEST_F(ScoreTest, CounterShowsCountOverMaximumAndRoundedPercentage) {
    struct Case {
        double count, maximum;
        const char* progreso;
        const char* aciertos;
    };
    // Unlike the result screens, the counter rounds: 6 of 9 is 66.7 and shows 67%.
    const Case cases[] = {
        {1, 8, "12%", "1/8"},  // 12.5: halves go to the even neighbour
        {3, 8, "38%", "3/8"},  // 37.5
        {5, 8, "62%", "5/8"},  // 62.5
        {7, 8, "88%", "7/8"},  // 87.5
        {2, 8, "25%", "2/8"},
        {6, 9, "67%", "6/9"},
        {23, 40, "58%", "23/40"},  // exactly 57.5, even though 23 / 40 * 100 comes out below it in doubles
        {0, 5, "0%", "0/5"},
        {2.5, 10, "25%", "2.5/10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aciertos);
        engine.NewScene("Test", 0);
        scene = engine.scene();
        ControlPuntaje* counter = Counter(c.count, c.maximum);
        // The labels are filled in by the frame, not by setting the fields.
        Frames(1);
        EXPECT_EQ(counter->textoProgreso->text, c.progreso);
        EXPECT_EQ(counter->textoAciertos->text, c.aciertos);
    }
}

// An event list reaches both forms of IncreaseScore: a static argument chooses the form taking
// one; without one, the form taking none, even when the event has an argument of its own.
TEST_F(ScoreTest, EventListsChooseTheIncreaseScoreFormByTheirArgument) {
    ControlPuntaje* counter = Counter(0, 10);
    EventList<float> changed;
    PersistentCall none, three;
    none.object.Reset(&counter->gameObject());
    none.component.Reset(counter);
    none.method = "IncreaseScore";
    none.log = &engine.log();
    // The copy keeps the target, method and log, so the two calls differ only in the static
    // argument.
    three = none;
    three.arg = Arg(3);
    changed.calls = {none, three};
    changed.Invoke(5.0f);
    // The call without an argument adds 1 and the other adds 3, giving 4; the event's own 5 is not
    // used.
    EXPECT_DOUBLE_EQ(counter->respuesasCorrectas, 4);
    // No frame has run, so the label still shows the count without its maximum.
    EXPECT_EQ(counter->textoAciertos->text, "4");
    // An empty log shows that neither call was reported as a problem.
    EXPECT_TRUE(engine.log().Lines().empty());
}

TEST_F(ScoreTest, IncreaseScoreShowsTheCountAloneUntilTheNextFrame) {
    ControlPuntaje* counter = Counter(0, 10);
    Frames(1);
    counter->IncreaseScore(5);
    // The call writes the label at once but leaves out the maximum; the next frame restores the
    // full form.
    EXPECT_EQ(counter->textoAciertos->text, "5");
    Frames(1);
    EXPECT_EQ(counter->textoAciertos->text, "5/10");
    EXPECT_EQ(counter->textoProgreso->text, "50%");
    counter->IncreaseScore();
    EXPECT_EQ(counter->textoAciertos->text, "6");
    counter->IncrementarPuntaje();  // the label waits for the next frame
    EXPECT_EQ(counter->textoAciertos->text, "6");
    EXPECT_DOUBLE_EQ(counter->respuesasCorrectas, 7);
    Frames(1);
    EXPECT_EQ(counter->textoAciertos->text, "7/10");
    EXPECT_EQ(counter->textoProgreso->text, "70%");
}

TEST_F(ScoreTest, CountsReadAsPlainNumbers) {
    // Numbers this long would turn into something like 1.23457e+07 if printed with six significant
    // digits.
    ControlPuntaje* counter = Counter(12345677, 20000000);
    Frames(1);
    EXPECT_EQ(counter->textoAciertos->text, "12345677/20000000");
    counter->IncreaseScore();
    EXPECT_EQ(counter->textoAciertos->text, "12345678");
    counter->IncreaseScore(1000000);
    EXPECT_EQ(counter->textoAciertos->text, "13345678");
    Frames(1);
    EXPECT_EQ(counter->textoAciertos->text, "13345678/20000000");
    // 13345678 of 20000000 is 66.7, rounded up.
    EXPECT_EQ(counter->textoProgreso->text, "67%");
}

TEST_F(ScoreTest, CounterOverAMaximumOfZeroShowsZeroPercentAndSaysSoOnce) {
    ControlPuntaje* counter = Counter(3, 0);
    // Several frames, so that a warning logged on every one of them would be counted three times.
    Frames(3);
    EXPECT_EQ(counter->textoProgreso->text, "0%");
    EXPECT_EQ(counter->textoAciertos->text, "3/0");
    EXPECT_EQ(LinesWith("ControlPuntaje on 'Puntaje': CantidadRespuestasCorrectas is 0; the percentage shows 0%"), 1);
}

// Adds a result screen to the score helpers and keeps its object, so a test can hide and show it.
class PerformanceTest : public ScoreTest {
protected:
    Object* screen = nullptr;
    Desempeño* Performance(int aciertos, int aciertosMax) {
        screen = Make("Desempeño");
        auto* d = screen->AddComponent<Desempeño>();
        d->aciertos = aciertos;
        d->aciertosMax = aciertosMax;
        // The labels are children of the screen, so hiding the screen hides them too.
        d->AciertosText = Label("Aciertos", screen);
        d->ProgresoText = Label("Progreso", screen);
        return d;
    }
};

TEST_F(PerformanceTest, AddsTheStoredCountAndTruncatesThePercentage) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        int aciertos, aciertosMax;
        const char* count;
        const char* percent;
    };
    // The stored count is added to the scene's own: 5 stored and 2 in the scene make 7 of 9, or
    // 77.7, cut to 77%. A maximum of 0 gives 0% and no division.
    const Case cases[] = {
        {"7 stored of 9: 77.7 truncated", 7, 0, 9, "7/9", "77%"},
        {"the scene's count is added", 5, 2, 9, "7/9", "77%"},
        {"2 of 3: 66.6 truncated", 2, 0, 3, "2/3", "66%"},
        {"all of them", 9, 0, 9, "9/9", "100%"},
        {"nothing stored reads 0", std::nullopt, 0, 9, "0/9", "0%"},
        {"a maximum of 0", 7, 0, 0, "7/0", "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.NewScene("Test", 0);
        scene = engine.scene();
        engine.settings().DeleteAll();
        // An unrelated key, there to show that the screen empties the whole store and not just its
        // own count.
        engine.settings().SetInt("Recurso", 3);
        // The case with nothing stored leaves the key out altogether, which is not the same as
        // storing 0.
        if (c.stored) engine.settings().SetInt("aciertos", *c.stored);
        Desempeño* d = Performance(c.aciertos, c.aciertosMax);
        Frames(1);
        EXPECT_EQ(d->AciertosText->text, c.count);
        EXPECT_EQ(d->ProgresoText->text, c.percent);
        EXPECT_TRUE(engine.settings().Values().empty());
        // A missing key reads as 0, so this agrees with the empty store above.
        EXPECT_EQ(engine.settings().GetInt("Recurso"), 0);
    }
}

TEST_F(PerformanceTest, ConsumesTheStoreOnlyTheFirstTimeItsScreenIsShown) {
    engine.settings().SetInt("aciertos", 7);
    Desempeño* d = Performance(0, 9);
    // Hidden before its first frame, so the behaviour has had no chance to read the store.
    screen->SetActive(false);
    Frames(2);
    EXPECT_EQ(engine.settings().GetInt("aciertos"), 7);  // not shown yet: not read
    screen->SetActive(true);
    Frames(1);
    EXPECT_EQ(d->aciertos, 7);
    EXPECT_EQ(d->progreso, 77);
    EXPECT_FALSE(engine.settings().HasKey("aciertos"));

    engine.settings().SetInt("aciertos", 2);  // a later count stays stored
    screen->SetActive(false);
    screen->SetActive(true);
    Frames(1);
    // Reading the store again would have added the 2 and shown 9/9.
    EXPECT_EQ(d->AciertosText->text, "7/9");
    EXPECT_EQ(engine.settings().GetInt("aciertos"), 2);
}

TEST_F(ScoreTest, SortingLineHasFourteenSpacesAndATruncatedPercentage) {
    auto* d = Make("Desepeño")->AddComponent<Desepeño>();
    d->DesepenoText = Label("Linea");
    // Built by count, since fourteen spaces in a literal are hard to check by eye.
    const std::string spaces(14, ' ');
    struct Case {
        int aciertos;
        std::string line;
    };
    // No maximum is set here, so the 14 comes from the behaviour itself. 13 of 14 is 92.86 and
    // shows 92%, where rounding would give 93%.
    const Case cases[] = {
        {13, "13/14" + spaces + "92%"},  // 92.8 truncated
        {7, "7/14" + spaces + "50%"},
        {1, "1/14" + spaces + "7%"},
        {0, "0/14" + spaces + "0%"},
        {14, "14/14" + spaces + "100%"},
    };
    for (const Case& c : cases) {
        // The same object serves every case, so the line must be rebuilt from the field on each
        // frame.
        d->aciertos = c.aciertos;
        Frames(1);
        EXPECT_EQ(d->DesepenoText->text, c.line);
    }
}

TEST_F(ScoreTest, IntentosMirrorsTheOtherLabelEveryFrame) {
    Text* source = Label("Contador");
    source->text = "3";
    Object* holder = Make("Intentos");
    Text* own = holder->AddComponent<Text>();
    // The behaviour writes to the Text on its own object and reads from the one it is given.
    holder->AddComponent<Intentos>()->_IntentosText = source;
    Frames(1);
    EXPECT_EQ(own->text, "3");
    source->text = "Intentos: 4 ";  // any text, as it is
    Frames(1);
    EXPECT_EQ(own->text, "Intentos: 4 ");
}

TEST_F(ScoreTest, IntentosWithoutALabelOfItsOwnSaysSoOnce) {
    Text* source = Label("Contador");
    source->text = "3";
    // This object gets no Text, so there is a label to read from but none to write to.
    Make("Intentos")->AddComponent<Intentos>()->_IntentosText = source;
    Frames(3);
    EXPECT_EQ(LinesWith("Intentos on 'Intentos': its object has no Text to write to"), 1);
    // The label it reads from must stay untouched when there is nowhere to write.
    EXPECT_EQ(source->text, "3");
}

TEST(ScoreRegistration, FieldsInOrder) {
    const Registry& reg = Registry::Builtin();
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    // The order counts as well as the names, since scene files and state dumps follow it.
    const Case cases[] = {
        {"ControlPuntaje", {"CantidadRespuestasCorrectas", "respuesasCorrectas", "textoProgreso", "textoAciertos"}},
        {"Desempeño", {"aciertos", "aciertosMax", "progreso", "AciertosText", "ProgresoText", "_reto2"}},
        {"Desepeño", {"DesepenoText", "aciertos"}},
        {"Intentos", {"_IntentosText"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A missing type ends the test here, before the lookups below dereference the result of
        // Find.
        ASSERT_TRUE(reg.Find(c.type));
        EXPECT_EQ(aula::testing::FieldNames(reg, c.type), c.fields);
    }
    EXPECT_TRUE(reg.Find("ControlPuntaje")->FindOp("IncreaseScore"));
    EXPECT_TRUE(reg.Find("ControlPuntaje")->FindOp("IncrementarPuntaje"));
    // Both forms of IncreaseScore, the argument choosing (content/tests/puntaje-sobrecarga runs
    // them from an event list and from the timeline's call).
    std::vector<ArgKind> forms;
    for (const OpInfo* op : reg.Find("ControlPuntaje")->FindOps("IncreaseScore")) forms.push_back(op->arg);
    // The form without an argument has to come first, as the vectors are compared in order.
    EXPECT_EQ(forms, (std::vector<ArgKind>{ArgKind::None, ArgKind::Int}));
}

}  // namespace
