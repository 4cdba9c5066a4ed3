/*
 * Builds an activity screen in code, submits words to its behaviour and runs the clock, then
 * compares label colours, played cues, log lines and the countdown text. The screen starts hidden
 * so that a test can change the wiring first; Show() activates it and with it the countdown.
 * Judging needs no countdown, so the word tests call Evaluar while the screen is still hidden.
 * Tests that vary the table or the time go through Rebuild, which replaces the scene and the
 * fixture's pointers into it. The last test loads a scene from JSON instead and types through the
 * input field.
 */
#include <functional>
#include <memory>

#include "activities/text/ControlIngresoTextos.h"
#include "activities/text/NUVA1_ControlActividad.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/ControlAudio.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

enum class Actividad { Estaciones, NUVA1 };
const Color kBlanco = Text().color;  // a label's colour before any judgement
// Written out again rather than read from IngresoTextos::kColorBien: a change to that constant
// alone makes the colour checks fail.
const Color kVerde = Color::From32(57, 181, 74, 255);
const Color kRojo = Color(1, 0, 0, 1);

// The activity screen Canvas/Actividad, hidden until Show(): the behaviour on it, the ten answer
// fields Campo_1..Campo_10 (each with its label "Texto" as child) under Texto, the countdown label
// Tiempo, and the restart button and time-out object, both hidden.
class IngresoTextosTest : public aula::testing::ShellFixture {
protected:
    // Raw pointers into the current scene. Build sets them again, so a copy taken before Rebuild
    // still points into the scene that was replaced.
    ControlAudio* audio = nullptr;
    IngresoTextos* actividad = nullptr;
    Object* pantalla = nullptr;
    Object* texto = nullptr;
    Text* tiempo = nullptr;
    Object* reiniciar = nullptr;
    Object* agotado = nullptr;
    std::vector<Object*> campos;  // campos[i] is Campo_<i + 1>

    // A fixture test that does not call Rebuild runs with the Estaciones table and 90 seconds, on
    // which the expected times below rest.
    IngresoTextosTest() { Build(Actividad::Estaciones); }

    void Build(Actividad cual, int timeValue = 90) {
        // Without this a second Build would append its fields, and Label(1) would still lead to
        // the field of the replaced scene.
        campos.clear();
        Object* canvas = Make("Canvas");
        Object* sound = Make("Audio", canvas);
        sound->AddComponent<AudioSource>();
        audio = sound->AddComponent<ControlAudio>();
        // Four clips cover the cue numbers the tests expect: 1 for a right word, 2 for a wrong
        // one.
        for (int i = 0; i < 4; ++i) audio->_clips.push_back(Clip("cue" + std::to_string(i), 0.5f));
        pantalla = Make("Actividad", canvas);
        // Hidden before the behaviour is added: otherwise it would be enabled, and its countdown
        // begun, before timeValue, _text and the objects below are set.
        pantalla->SetActive(false);
        texto = Make("Texto", pantalla);
        for (int i = 1; i <= 10; ++i) campos.push_back(Field("Campo_" + std::to_string(i), texto));
        Object* reloj = Make("Tiempo", pantalla);
        tiempo = reloj->AddComponent<Text>();
        // A text the countdown never writes, so a test can tell that no tick has reached the
        // label.
        tiempo->text = "inicial";
        reiniciar = Make("Reiniciar", pantalla);
        reiniciar->SetActive(false);
        agotado = Make("TiempoAgotado", pantalla);
        agotado->SetActive(false);
        if (cual == Actividad::Estaciones) actividad = pantalla->AddComponent<ControlIngresoTextos>();
        else actividad = pantalla->AddComponent<NUVA1_ControlActividad>();
        actividad->_controlAudio = audio;
        actividad->timeValue = timeValue;
        actividad->_text = tiempo;
        // _elementos takes the fields themselves and not their parent Texto, so hiding acts on
        // each field's own active flag, which FieldsShown and FieldsHidden read.
        for (Object* campo : campos) actividad->_elementos.push_back(campo);
        actividad->_timer = agotado;
        actividad->_reiniciar = reiniciar;
    }
    void Rebuild(Actividad cual, int timeValue = 90) {
        // The engine stays and only the scene is new. `scene` has to be refreshed before Build
        // makes its objects.
        engine.NewScene("Test", 0);
        scene = engine.scene();
        Build(cual, timeValue);
    }
    // An answer field named `name` with its label as child.
    Object* Field(const std::string& name, Object* parent) {
        Object* campo = Make(name, parent);
        // The label must stay the field's first child, because LabelOf finds it by position.
        Text* label = Make("Texto", campo)->AddComponent<Text>();
        campo->AddComponent<InputField>()->textComponent = label;
        return campo;
    }
    static Text* LabelOf(Object* campo) { return campo->transform.GetChild(0)->gameObject().GetComponent<Text>(); }
    // Blanks count from 1 as in the field names: blank 6 is campos[5], which is Campo_6.
    Text* Label(int blank) { return LabelOf(campos[static_cast<size_t>(blank - 1)]); }
    // What the learner's typing does: the field takes the word, the scene submits it to Evaluar.
    void Judge(Text* label, const std::string& word) {
        // The word is written straight to the label, past the InputField; the scene file test at
        // the end covers the path through the field.
        label->text = word;
        actividad->Evaluar(label);
    }
    void Show() { pantalla->SetActive(true); }
    // Reads the fields' own flags, so it can be true while the whole screen is hidden. It is not
    // the opposite of FieldsHidden: with some fields shown and others hidden, both are false.
    bool FieldsShown() const {
        for (Object* campo : campos)
            if (!campo->activeSelf()) return false;
        return true;
    }
    bool FieldsHidden() const {
        for (Object* campo : campos)
            if (campo->activeSelf()) return false;
        return true;
    }
};

// Each row gets a fresh scene and one extra field of the given name, whose new label starts in
// kBlanco. A row ends right (green, cue 1), wrong (red, cue 2) or not judged (colour kept, no
// cue).
TEST_F(IngresoTextosTest, AWordIsRightOnlyWhenEveryCodeUnitMatches) {
    struct Case {
        Actividad actividad;
        const char* campo;
        std::string palabra;
        Color color;
        // Numbers of the cues played, run together in order; empty when none is played.
        std::string cues;
    };
    const Case cases[] = {
        {Actividad::Estaciones, "Campo_6", "Otoño", kVerde, "1"},
        {Actividad::Estaciones, "Campo_6", "otoño", kRojo, "2"},            // case is not folded
        {Actividad::Estaciones, "Campo_6", "Otono", kRojo, "2"},            // nor accents
        {Actividad::Estaciones, "Campo_6", "Otoño ", kRojo, "2"},           // nor spaces trimmed
        {Actividad::Estaciones, "Campo_6", " Otoño", kRojo, "2"},
        {Actividad::Estaciones, "Campo_6", "Oton\xCC\x83o", kRojo, "2"},   // n + combining tilde: not normalised
        {Actividad::Estaciones, "Campo_6", "OTOÑO", kRojo, "2"},
        {Actividad::Estaciones, "Campo_6", "Invierno", kRojo, "2"},         // another blank's word
        {Actividad::Estaciones, "Campo_4", "lámpara", kVerde, "1"},
        {Actividad::Estaciones, "Campo_1", "lámpara", kRojo, "2"},          // the other table's blank 1
        {Actividad::NUVA1, "Campo_1", "lámpara", kVerde, "1"},
        {Actividad::NUVA1, "Campo_6", "árbol", kVerde, "1"},
        {Actividad::NUVA1, "Campo_6", "arbol", kRojo, "2"},
        {Actividad::NUVA1, "Campo_6", "Otoño", kRojo, "2"},
        {Actividad::Estaciones, "Campo_6", "", kBlanco, ""},                // an empty blank is not judged
        {Actividad::Estaciones, "Campo_11", "Otoño", kBlanco, ""},          // no blank 11
        {Actividad::Estaciones, "Campo_0", "Cuatro", kBlanco, ""},
        {Actividad::Estaciones, "Campo_03", "Primavera", kBlanco, ""},      // blank numbers are texts: "03" is none
        {Actividad::Estaciones, "Campo_", "Cuatro", kBlanco, ""},
        {Actividad::Estaciones, "Campo_3_b", "Primavera", kVerde, "1"},     // a further piece is ignored
        {Actividad::Estaciones, "Campo_3_b", "Invierno", kRojo, "2"},
        {Actividad::Estaciones, "_10", "Bajas", kVerde, "1"},               // an empty prefix is still a prefix
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.campo) + " \"" + c.palabra + "\"");
        Rebuild(c.actividad);
        // This field stands beside the ten that Build made, so a name such as Campo_6 can occur
        // twice; the label passed to Evaluar decides which one is judged.
        Text* label = LabelOf(Field(c.campo, texto));
        // Taken after the rebuild, so that whatever building the scene adds is left out of the
        // comparison.
        size_t events = engine.trace().Events().size();
        size_t lines = engine.log().Lines().size();
        Judge(label, c.palabra);
        EXPECT_EQ(label->color, c.color);
        EXPECT_EQ(CuesSince(events), c.cues);
        // Holds for the unjudged rows too: an empty blank, or a number without a word such as 11,
        // is passed over without a log line.
        EXPECT_EQ(engine.log().Lines().size(), lines) << LastLog();
    }
}

TEST_F(IngresoTextosTest, EachTableHasItsWordAtEachBlank) {
    // Position i of each list is the word of blank i + 1. The words are repeated here, so a word
    // changed in a table fails at its blank.
    const std::vector<std::string> estaciones = {"Cuatro",   "Estaciones", "Primavera", "lámpara",      "Invierno",
                                                 "Otoño",    "Tonos",      "Ocres",     "Temperaturas", "Bajas"};
    const std::vector<std::string> nuva1 = {"lámpara", "bombillo", "dinero", "casa",   "alegre",
                                            "árbol",   "camino",   "sol",    "anillo", "corona"};
    for (auto [cual, palabras] : {std::pair{Actividad::Estaciones, estaciones}, std::pair{Actividad::NUVA1, nuva1}}) {
        Rebuild(cual);
        // Together with the ten checks below this rules out an eleventh entry, which judging the
        // ten blanks would not show.
        EXPECT_EQ(actividad->Palabras().size(), 10u);
        for (int blank = 1; blank <= 10; ++blank) {
            SCOPED_TRACE(blank);
            size_t events = engine.trace().Events().size();
            Judge(Label(blank), palabras[static_cast<size_t>(blank - 1)]);
            EXPECT_EQ(Label(blank)->color, kVerde);
            EXPECT_EQ(CuesSince(events), "1");
        }
    }
}

TEST_F(IngresoTextosTest, AFieldIsJudgedAgainAtEachSubmitAndKeepsTheLastColour) {
    size_t events = engine.trace().Events().size();
    // Blank 2 expects "Estaciones". A right answer does not lock the field: repeating it plays the
    // cue again, and a later wrong word turns it red.
    Judge(Label(2), "estaciones");
    EXPECT_EQ(Label(2)->color, kRojo);
    Judge(Label(2), "Estaciones");
    EXPECT_EQ(Label(2)->color, kVerde);
    Judge(Label(2), "Estaciones");
    EXPECT_EQ(Label(2)->color, kVerde);
    Judge(Label(2), "Estacione");
    EXPECT_EQ(Label(2)->color, kRojo);
    Judge(Label(2), "");  // emptied: nothing judged, the red stays
    EXPECT_EQ(Label(2)->color, kRojo);
    // Five submits give four cues: wrong 2, right 1, right again 1, wrong 2, and none for the
    // emptied field.
    EXPECT_EQ(CuesSince(events), "2112");
}

// Cases the activity's scenes never produce: nothing is judged, no cue, one log line that says why.
TEST_F(IngresoTextosTest, AnUnjudgeableCallDoesNothingButOneLogLine) {
    struct Case {
        const char* what;
        // A function and not a pointer, because the label has to be made in the scene that Rebuild
        // has just created.
        std::function<Text*()> label;
        const char* log;
    };
    const Case cases[] = {
        {"a field name without underscore", [&] { return LabelOf(Field("Campo6", texto)); }, "has no '_'"},
        {"a label outside any field", [&] { return Make("Suelta")->AddComponent<Text>(); },
         "is not inside an answer field"},
        {"no label at all", [] { return nullptr; }, "needs the text label"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild(Actividad::Estaciones);
        Text* label = c.label();
        // The right word for blank 6, so a behaviour that judged the label in spite of its place
        // would change the colour.
        if (label) label->text = "Otoño";
        size_t events = engine.trace().Events().size();
        size_t lines = engine.log().Lines().size();
        actividad->Evaluar(label);
        if (label) {
            EXPECT_EQ(label->color, kBlanco);
        }
        EXPECT_EQ(CuesSince(events), "");
        // An ASSERT, because the checks after it read the last log line, which has to be the one
        // this call wrote.
        ASSERT_EQ(engine.log().Lines().size(), lines + 1);
        EXPECT_NE(LastLog().find(c.log), std::string::npos) << LastLog();
        EXPECT_EQ(engine.log().Lines().back().level, LogLevel::Warning);
    }
}

TEST_F(IngresoTextosTest, WithoutACuePlayerTheColourIsStillSet) {
    // The missing player costs only the sound. The one new log line names the cue that was due, 1
    // for a right word.
    actividad->_controlAudio = nullptr;
    size_t lines = engine.log().Lines().size();
    Judge(Label(6), "Otoño");
    EXPECT_EQ(Label(6)->color, kVerde);
    EXPECT_EQ(engine.log().Lines().size(), lines + 1);
    EXPECT_NE(LastLog().find("cue 1 is not played"), std::string::npos) << LastLog();
}

TEST_F(IngresoTextosTest, TimeOutTakesTheFieldsAwayAndRestartBringsThemBack) {
    double t0 = engine.time().unscaledTime;
    // The first tick comes with Show(), so 90 seconds read 01 : 29 at once and after n full
    // seconds the counter is 89 - n. It reaches zero at 89 s, and 00 : 00 stays for one more
    // second before the time-out at 90 s.
    Show();
    EXPECT_EQ(tiempo->text, "01 : 29");
    EXPECT_EQ(actividad->_counter, 89);
    Judge(Label(6), "Otoño");
    Judge(Label(7), "tonos");
    // The checks sit 0.05 s past or short of a tick, so that they do not depend on the exact frame
    // in which the tick falls.
    RunTo(1.05, t0);
    EXPECT_EQ(tiempo->text, "01 : 28");
    RunTo(89.05, t0);
    EXPECT_EQ(tiempo->text, "00 : 00");
    EXPECT_TRUE(FieldsShown());
    EXPECT_FALSE(reiniciar->activeSelf());
    EXPECT_FALSE(agotado->activeSelf());
    RunTo(90.05, t0);
    EXPECT_TRUE(FieldsHidden());
    EXPECT_TRUE(reiniciar->activeSelf());
    EXPECT_TRUE(agotado->activeSelf());
    EXPECT_EQ(tiempo->text, "00 : 00");
    EXPECT_EQ(actividad->_counter, 0);

    double t1 = engine.time().unscaledTime;
    // Reiniciar undoes the time-out within the call, before another frame runs: the fields are
    // back, both objects are hidden and the first tick is already shown.
    actividad->Reiniciar();
    EXPECT_TRUE(FieldsShown());
    EXPECT_FALSE(reiniciar->activeSelf());
    EXPECT_FALSE(agotado->activeSelf());
    EXPECT_EQ(tiempo->text, "01 : 29");
    // The words and their colours are kept.
    EXPECT_EQ(Label(6)->text, "Otoño");
    EXPECT_EQ(Label(6)->color, kVerde);
    EXPECT_EQ(Label(7)->text, "tonos");
    EXPECT_EQ(Label(7)->color, kRojo);
    // The second countdown is as long as the first: still running at 89.95 s after t1, over by
    // 90.05 s.
    RunTo(89.95, t1);
    EXPECT_TRUE(FieldsShown());
    RunTo(90.05, t1);
    EXPECT_TRUE(FieldsHidden());
    EXPECT_TRUE(agotado->activeSelf());
}

TEST_F(IngresoTextosTest, ARestartWhileCountingReplacesTheCountdown) {
    double t0 = engine.time().unscaledTime;
    Show();
    RunTo(10.05, t0);
    // 89 - 10 leaves 79 seconds, shown as 01 : 19.
    EXPECT_EQ(tiempo->text, "01 : 19");
    double t1 = engine.time().unscaledTime;
    actividad->Reiniciar();
    EXPECT_EQ(tiempo->text, "01 : 29");
    RunTo(1.05, t1);
    EXPECT_EQ(tiempo->text, "01 : 28");  // one tick a second, not two
    // The first countdown began about 10 s before t1 and would have run out near 80 s after it.
    // Fields still shown at 89.95 s prove that it was dropped.
    RunTo(89.95, t1);
    EXPECT_TRUE(FieldsShown());
    RunTo(90.05, t1);
    EXPECT_TRUE(FieldsHidden());
}

TEST_F(IngresoTextosTest, EnablingTheBehaviourAgainKeepsOneCountdown) {
    double t0 = engine.time().unscaledTime;
    Show();
    RunTo(5.05, t0);
    // Makes OnEnable run a second time while the screen stays shown; the counter goes back to 89
    // instead of going on from 84.
    actividad->SetEnabled(false);
    actividad->SetEnabled(true);
    EXPECT_EQ(tiempo->text, "01 : 29");
    double t1 = engine.time().unscaledTime;
    RunTo(2.05, t1);
    // 89 - 2 is 87, so only the new countdown has ticked and the one from before adds nothing.
    EXPECT_EQ(tiempo->text, "01 : 27");
}

TEST_F(IngresoTextosTest, HidingTheScreenStopsTheCountdownAndShowingItStartsAfresh) {
    double t0 = engine.time().unscaledTime;
    Show();
    RunTo(3.05, t0);
    EXPECT_EQ(tiempo->text, "01 : 26");
    pantalla->SetActive(false);
    // Longer than the whole countdown, so one that went on behind the hidden screen would have
    // reached its time-out.
    Seconds(100);
    EXPECT_TRUE(FieldsShown());
    EXPECT_FALSE(agotado->activeSelf());
    EXPECT_EQ(tiempo->text, "01 : 26");
    // Starts again at 89, not at the 86 where the hidden countdown stopped.
    Show();
    EXPECT_EQ(tiempo->text, "01 : 29");
}

// At zero the fields are hidden and the time-out and restart objects shown.
TEST_F(IngresoTextosTest, EveryTickCaseShowsItsTimesAndEndsOnTime) {
    for (const auto& c : aula::testing::kTickCases) {
        Rebuild(Actividad::Estaciones, c.timeValue);
        // CheckTick gets three callbacks: how to start the countdown, how to read its label, and
        // what must hold before and after the end.
        CheckTick(
            c, [&] { Show(); }, [&] { return tiempo->text; },
            [&](bool ended) {
                // Before the end this says only that not all fields are hidden; after it, that
                // every one is.
                EXPECT_EQ(FieldsHidden(), ended);
                EXPECT_EQ(agotado->activeSelf(), ended);
                EXPECT_EQ(reiniciar->activeSelf(), ended);
            });
    }
}

TEST_F(IngresoTextosTest, CountsRealSecondsWhateverTheTimeScale) {
    // At a time scale of 0 scaled time stands still, so only a countdown on unscaled time gets to
    // 01 : 27 after two seconds.
    engine.time().timeScale = 0;
    double t0 = engine.time().unscaledTime;
    Show();
    RunTo(2.05, t0);
    EXPECT_EQ(tiempo->text, "01 : 27");
}

TEST_F(IngresoTextosTest, OcultarStopsTheCountdown) {
    double t0 = engine.time().unscaledTime;
    Show();
    RunTo(2.05, t0);
    // Called with the counter at 87. The objects end up as at a time-out, but the counter and the
    // label keep their values instead of going to zero.
    actividad->Ocultar();
    EXPECT_TRUE(FieldsHidden());
    EXPECT_TRUE(agotado->activeSelf());
    EXPECT_TRUE(reiniciar->activeSelf());
    // Five more seconds would have brought a running countdown to 82.
    Seconds(5);
    EXPECT_EQ(tiempo->text, "01 : 27");
    EXPECT_EQ(actividad->_counter, 87);
}

// Objects the scene left unset: the others are still shown and hidden, one log line each.
TEST_F(IngresoTextosTest, UnsetObjectsAreSkippedAtTimeOut) {
    actividad->_timer = nullptr;
    // An empty reference after the ten good ones. FieldsHidden goes through campos, so it still
    // checks just those ten.
    actividad->_elementos.push_back(Ref<Object>());
    size_t lines = engine.log().Lines().size();
    double t0 = engine.time().unscaledTime;
    Show();
    RunTo(90.05, t0);
    EXPECT_TRUE(FieldsHidden());
    EXPECT_TRUE(reiniciar->activeSelf());
    EXPECT_EQ(engine.log().Lines().size(), lines + 2);  // _timer and the empty element
    EXPECT_EQ(actividad->_counter, 0);
}

// Without its label the countdown has nowhere to show the time: it does not run.
TEST_F(IngresoTextosTest, WithoutALabelTheCountdownDoesNotRun) {
    actividad->_text = nullptr;
    size_t lines = engine.log().Lines().size();
    Show();
    // The line comes when the screen is shown; the same count after 95 seconds proves that it is
    // not repeated at each tick.
    EXPECT_EQ(engine.log().Lines().size(), lines + 1);
    EXPECT_NE(LastLog().find("the countdown does not run"), std::string::npos) << LastLog();
    // Past the 90 seconds of a normal run: without the label the time-out does not come either.
    Seconds(95);
    EXPECT_TRUE(FieldsShown());
    EXPECT_FALSE(agotado->activeSelf());
    EXPECT_EQ(engine.log().Lines().size(), lines + 1);
}

TEST_F(IngresoTextosTest, RestartOnAnInactiveObjectStartsNoCountdown) {
    actividad->Reiniciar();  // the screen was never shown
    EXPECT_NE(LastLog().find("cannot run while"), std::string::npos) << LastLog();
    // The counter has been set to timeValue, but the first tick, which would make it 89 and write
    // the label, has not run.
    EXPECT_EQ(actividad->_counter, 90);
    EXPECT_EQ(tiempo->text, "inicial");
    EXPECT_TRUE(FieldsShown());
}

// The names a scene file uses: both behaviours, the field's end-of-edit call with its label, and
// the shared base, which cannot be added by itself.
TEST(IngresoTextosScene, ASceneFileJudgesWhatIsTypedIntoAField) {
    // %TYPE% stands where the behaviour is added and in both event targets. All of them must get
    // the same class name, so that the events lead to the component that was added.
    const char* scene = R"({"aula": 1, "name": "Textos", "assets": {"clips": [
        {"name": "c0", "length": 0.2}, {"name": "c1", "length": 0.2}, {"name": "c2", "length": 0.2}]},
      "objects": [
      {"name": "Audio", "id": "audio", "components": [{"type": "AudioSource"},
        {"type": "ControlAudio", "fields": {"_clips": [{"asset": "c0"}, {"asset": "c1"}, {"asset": "c2"}]}}]},
      {"name": "Actividad", "id": "actividad", "components": [
        {"type": "%TYPE%", "fields": {
          "_controlAudio": {"ref": "#audio", "component": "ControlAudio"}, "timeValue": 90,
          "_text": {"ref": "Actividad/Tiempo"}, "_elementos": [{"ref": "Actividad/Campo_6"}],
          "_timer": {"ref": "Actividad/Agotado"}, "_reiniciar": {"ref": "Actividad/Reiniciar"}}}],
       "children": [
        {"name": "Tiempo", "components": [{"type": "Text"}]},
        {"name": "Campo_6", "components": [{"type": "InputField", "fields": {
           "textComponent": {"ref": "Actividad/Campo_6/Texto"},
           "onEndEdit": [{"target": {"ref": "#actividad", "component": "%TYPE%"}, "method": "Evaluar",
                          "arg": {"ref": "Actividad/Campo_6/Texto"}}]}}],
         "children": [{"name": "Texto", "components": [{"type": "Text"}]}]},
        {"name": "Agotado", "active": false},
        {"name": "Reiniciar", "active": false, "components": [{"type": "Button", "fields": {"onClick": [
           {"target": {"ref": "#actividad", "component": "%TYPE%"}, "method": "Reiniciar"}]}}]}]}]})";
    struct Case {
        const char* type;
        const char* right;
        const char* wrong;
    };
    // Campo_6 is the only field in this scene, so these are words for blank 6. Each wrong one
    // differs from the right one in a single letter.
    const Case cases[] = {{"ControlIngresoTextos", "Otoño", "Otono"}, {"NUVA1_ControlActividad", "árbol", "Árbol"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A new engine for each class, so the last cue in its trace comes from this case.
        Engine engine(Registry::Builtin());
        std::string text = scene;
        // 6 is the length of "%TYPE%". The search ends because the class names put in do not
        // contain the placeholder.
        for (size_t at; (at = text.find("%TYPE%")) != std::string::npos;) text.replace(at, 6, c.type);
        ASSERT_EQ(aula::testing::LoadInlineScene(engine, text, "textos.json"), "");
        Scene& s = *engine.scene();
        auto* field = s.FindPath("Actividad/Campo_6")->GetComponent<InputField>();
        auto* label = s.FindPath("Actividad/Campo_6/Texto")->GetComponent<Text>();
        // Actividad is active in the file, so the countdown starts with the scene and needs no
        // Show().
        EXPECT_EQ(s.FindPath("Actividad/Tiempo")->GetComponent<Text>()->text, "01 : 29");
        // Typing leads through onEndEdit to Evaluar with the label as argument. The wrong word
        // goes first, so the later green also shows that a second entry is judged.
        ASSERT_TRUE(field->Type(c.wrong));
        EXPECT_EQ(label->color, kRojo);
        EXPECT_EQ(*engine.trace().Last("cue"), "2");
        ASSERT_TRUE(field->Type(c.right));
        EXPECT_EQ(label->text, c.right);
        EXPECT_EQ(label->color, kVerde);
        EXPECT_EQ(*engine.trace().Last("cue"), "1");
    }

    // The base has a protected constructor and needs a table from its subclass, so a scene that
    // names it must be refused with a message.
    Engine engine(Registry::Builtin());
    std::string base = scene;
    for (size_t at; (at = base.find("%TYPE%")) != std::string::npos;) base.replace(at, 6, "IngresoTextos");
    FileError fe;
    // Called directly, because both the null result and the FileError are checked.
    EXPECT_EQ(LoadSceneText(engine, base, "textos.json", 0, fe), nullptr);
    EXPECT_NE(fe.Message().find("cannot be made alone"), std::string::npos) << fe.Message();
}

}  // namespace
