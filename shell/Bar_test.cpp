/*
 * Exercises the bar, its screens and two small helpers by running real frames in a scene built in
 * code. BarTest lays out the canvas, and a test adds hidden screens, shows one through the
 * navigator, runs a frame and reads back which buttons and screens are on. The frame in between
 * matters: the shown screen's ComportamientoLayout sets the buttons in its Update, so a check made
 * right after a change would see the old state. InformationTest adds a ready-made trio of screens
 * for the timed narration, and the closing tests cover scene-file loading and the registered
 * names.
 */
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "shell/BarNavegacion.h"
#include "shell/ComportamientoLayout.h"
#include "shell/ControlAudio.h"
#include "shell/ControlNavegacion.h"
#include "shell/ControlScene.h"
#include "shell/NavBar.h"
#include "shell/NavegationActivity.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

// Whether its object had an audio source late in the frame, after the frame hooks.
struct SourceProbe : Behaviour {
    // Overwritten every frame, so it tells about the latest frame the object was active in.
    bool sawSource = false;
    // LateUpdate follows every Update of the frame, so the probe sees what
    // ComportamientoLayout::Update did to the source in that same frame.
    void LateUpdate() override { sawSource = GetComponent<AudioSource>() != nullptr; }
};

// A canvas with a navigator, a cue player, a scene control and a bar of four buttons: "Menu",
// "Informacion", "Cerrar" and "cerrar" (named like the close button but for the case).
class BarTest : public aula::testing::ShellFixture {
protected:
    // These pointers belong to the current scene. Rebuild replaces them all, so a pointer a test
    // took before it must not be used afterwards.
    Object* canvas = nullptr;
    ControlNavegacion* nav = nullptr;
    BarNavegacion* bar = nullptr;
    std::vector<Object*> buttons;
    std::vector<Object*> screens;

    // A test starts with a finished canvas; only those that loop over cases call Rebuild.
    BarTest() { Build(); }

    // The lists are emptied first because on a rebuild they still point at objects of the previous
    // scene.
    void Build() {
        buttons.clear();
        screens.clear();
        canvas = Make("Canvas");
        Object* sound = Make("Audio", canvas);
        sound->AddComponent<AudioSource>();
        auto* audio = sound->AddComponent<ControlAudio>();
        for (int i = 0; i < 3; ++i) audio->_clips.push_back(Clip("cue" + std::to_string(i), 0.5f));
        nav = canvas->AddComponent<ControlNavegacion>();
        nav->_controlAudio = audio;
        Object* barObject = Make("Bar", canvas);
        bar = barObject->AddComponent<BarNavegacion>();
        bar->_controlNavegacion = nav;
        bar->_controlScene = Make("ControlScene")->AddComponent<ControlScene>();
        for (const char* name : {"Menu", "Informacion", "Cerrar", "cerrar"}) {
            Object* b = Make(name, barObject);
            b->AddComponent<Button>();
            buttons.push_back(b);
            // The bar and the fixture hold the buttons in the same order, so positions 0 to 3 mean
            // Menu, Informacion, Cerrar and cerrar in every expected vector.
            bar->_navBar.push_back(b);
        }
        // Only the first two buttons are wired. Closing is tested by calling Cerrar directly.
        ButtonAt(0)->onClick.AddListener([this] { bar->Menu(); });
        ButtonAt(1)->onClick.AddListener([this] { bar->InformacionButton(); });
    }
    // Gives each case of a table a fresh scene, so nothing an earlier case hid, locked or
    // destroyed carries over. `scene` is fetched again before Build, since the old pointer names
    // the replaced scene.
    void Rebuild() {
        engine.NewScene("Test", 0);
        scene = engine.scene();
        Build();
    }

    // A hidden screen of the list with a first child "Contenido"; with its own narration of that
    // many seconds (and `audio` set) when narration >= 0.
    ComportamientoLayout* Screen(const std::string& name, TipoLayout kind, float narration = -1) {
        Object* s = Make(name, canvas);
        Make("Contenido", s);
        // A length of 0 would still add a source; only a negative one means no narration.
        if (narration >= 0) s->AddComponent<AudioSource>()->clip = Clip(name + "-narracion", narration);
        auto* layout = s->AddComponent<ComportamientoLayout>();
        layout->_BarNavegacion = bar;
        layout->_escena = kind;
        layout->audio = narration >= 0;
        // Hidden until the navigator shows it, so its Update does not touch the bar while the test
        // is still arranging things.
        s->SetActive(false);
        screens.push_back(s);
        // Added to both lists together, so one index serves GoToLayout, Shown, Contenido and
        // Narration alike.
        nav->_ListaLayouts.push_back(s);
        return layout;
    }

    Button* ButtonAt(int i) const { return buttons[static_cast<size_t>(i)]->GetComponent<Button>(); }
    // Reads each button's own active flag, so hiding the bar object itself would not change the
    // result.
    std::vector<bool> Visible() const {
        std::vector<bool> out;
        for (Object* b : buttons) out.push_back(b->activeSelf());
        return out;
    }
    // Kept apart from Visible because a locked button stays on screen: during a narration all four
    // are visible and none is interactable.
    std::vector<bool> Interactable() const {
        std::vector<bool> out;
        for (Object* b : buttons) out.push_back(b->GetComponent<Button>()->interactable);
        return out;
    }
    // Lists every active screen, so comparing with {1} also proves that the other screens are
    // hidden.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (size_t i = 0; i < screens.size(); ++i)
            if (screens[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    Object& Contenido(int screen) const { return screens[static_cast<size_t>(screen)]->transform.GetChild(0)->gameObject(); }
    // Looked up anew on each call, since Update may add or destroy the source; null when the
    // screen has none.
    AudioSource* Narration(int screen) const { return screens[static_cast<size_t>(screen)]->GetComponent<AudioSource>(); }
};

const std::vector<bool> kAll = {true, true, true, true};
const std::vector<bool> kNone = {false, false, false, false};

TEST_F(BarTest, EachKindOfScreenImposesTheBarEveryFrame) {
    struct Case {
        const char* what;
        TipoLayout kind;
        std::vector<bool> visible;  // Menu, Informacion, Cerrar, cerrar
    };
    // This mix differs from every result a known kind should give, so a kind that did nothing
    // would fail. Only the unknown value 9 is expected to leave it as it is.
    const std::vector<bool> before = {true, false, false, true};
    const Case cases[] = {
        {"Ninguna hides everything", TipoLayout::Ninguna, kNone},
        {"Inicio shows only the button named exactly Cerrar", TipoLayout::Inicio, {false, false, true, false}},
        {"Conozco shows everything", TipoLayout::Conozco, kAll},
        {"Desempeño shows everything", TipoLayout::Desempeño, kAll},
        {"Actividad shows everything", TipoLayout::Actividad, kAll},
        {"PopUp hides everything", TipoLayout::PopUp, kNone},
        {"another value leaves the bar alone", static_cast<TipoLayout>(9), before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        Screen("Pantalla", c.kind);
        nav->GoToLayout(0);
        for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->SetActive(before[i]);
        Frames(1);
        EXPECT_EQ(Visible(), c.visible);
        // Nothing re-imposes the bar for this value, so the flip below would simply stay.
        if (c.kind == static_cast<TipoLayout>(9)) continue;
        // Whatever else changes the bar is undone on the next frame.
        for (Object* b : buttons) b->SetActive(!b->activeSelf());
        // For Inicio the flip turns {false, false, true, false} into {true, true, false, true},
        // and one frame must bring the first pattern back.
        Frames(1);
        EXPECT_EQ(Visible(), c.visible);
    }
}

// Both screens carry a ComportamientoLayout with a different kind, but a hidden screen gets no
// Update, so the bar follows whichever one is shown.
TEST_F(BarTest, OnlyTheShownScreenDecides) {
    Screen("Inicio", TipoLayout::Inicio);
    Screen("Actividad", TipoLayout::Actividad);
    nav->GoToLayout(0);
    Frames(1);
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, true, false}));
    bar->Actividad(1);
    Frames(1);
    EXPECT_EQ(Shown(), std::vector<int>{1});
    EXPECT_EQ(Visible(), kAll);
    // Menu goes back to screen 0, whose kind takes over the bar on the next frame.
    bar->Menu();
    Frames(1);
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_EQ(Visible(), (std::vector<bool>{false, false, true, false}));
}

TEST_F(BarTest, TheScreensAudioFlagAddsOrDropsItsSourceOnTheSameFrame) {
    struct Case {
        const char* what;
        TipoLayout kind;
        bool audio, hasSource;
        bool audioAfter, sourceAfter;
    };
    // In the first row the flag and the source are both there. Ninguna clears the flag before the
    // source is compared with it, so the source goes within the same Update.
    const Case cases[] = {
        {"Ninguna clears the flag and drops the source", TipoLayout::Ninguna, true, true, false, false},
        {"no flag drops the source", TipoLayout::PopUp, false, true, false, false},
        {"the flag without a source adds one", TipoLayout::Actividad, true, false, true, true},
        {"the flag with a source keeps it", TipoLayout::Conozco, true, true, true, true},
        {"neither", TipoLayout::Inicio, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        auto* layout = Screen("Pantalla", c.kind, c.hasSource ? 2.0f : -1);
        // Replaces the value Screen derived from the narration, so that flag and source can
        // disagree.
        layout->audio = c.audio;
        // A Ref reads as empty once its target is destroyed, which lets the test tell a destroyed
        // source from one that is merely no longer found.
        Ref<AudioSource> before = Narration(0);
        auto* probe = screens[0]->AddComponent<SourceProbe>();
        nav->GoToLayout(0);
        Frames(1);
        EXPECT_EQ(probe->sawSource, c.sourceAfter);  // already within that frame
        EXPECT_EQ(layout->audio, c.audioAfter);
        AudioSource* after = Narration(0);
        EXPECT_EQ(after != nullptr, c.sourceAfter);
        if (c.hasSource && !c.sourceAfter) {
            EXPECT_FALSE(before);
        }
        if (c.hasSource && c.sourceAfter) {
            // The very same source must survive; a replacement would lose its clip.
            EXPECT_EQ(before.Get(), after);
        }
        if (!c.hasSource && c.sourceAfter) {
            EXPECT_TRUE(after->playOnAwake);
        }
    }
}

// Inicio 0, Actividad 1 (information: screen 2), Info 2 with a narration of 12.5 s.
class InformationTest : public BarTest {
protected:
    // The BarTest constructor has already run, so the canvas is ready. The information screen can
    // be linked only after it has been created as screen 2.
    InformationTest() {
        Screen("Inicio", TipoLayout::Inicio);
        auto* actividad = Screen("Actividad", TipoLayout::Actividad);
        Screen("Info", TipoLayout::Conozco, 12.5f);
        actividad->_elementoInformacion = screens[2];
        nav->GoToLayout(1);
        Frames(1);
    }
};

TEST_F(InformationTest, ShowsTheNarrationForItsLengthInRealTimeThenReturns) {
    // Game time stands still from here on, so the return can only happen if the wait counts real
    // time.
    engine.time().timeScale = 0;
    double gameTime = engine.time().time;
    ButtonAt(1)->Press();
    EXPECT_EQ(Shown(), std::vector<int>{2});
    EXPECT_TRUE(Narration(2)->isPlaying());
    EXPECT_FALSE(Contenido(2).activeSelf());
    EXPECT_EQ(Interactable(), kNone);
    EXPECT_FALSE(bar->_stateInformacion);
    Frames(1);
    EXPECT_EQ(Visible(), kAll);  // locked, not hidden

    // The bar is locked: its buttons do not react, and a second press by name is ignored (handled,
    // it would be refused with a log line: the information screen has no information of its own).
    Seconds(6);
    // A locked button does not pass the press on, so Menu never runs and the information screen
    // stays.
    ButtonAt(0)->Press();
    EXPECT_EQ(Shown(), std::vector<int>{2});
    size_t lines = engine.log().Lines().size();
    bar->InformacionButton();
    EXPECT_EQ(engine.log().Lines().size(), lines);
    EXPECT_EQ(Shown(), std::vector<int>{2});

    Seconds(6.4);  // 12.4 s since the press: still the information screen
    EXPECT_EQ(Shown(), std::vector<int>{2});
    EXPECT_FALSE(bar->_stateInformacion);
    // Adds up to 6 + 6.4 + 0.2 = 12.6 s, just past the narration's 12.5 s.
    Seconds(0.2);
    EXPECT_EQ(Shown(), std::vector<int>{1});
    EXPECT_TRUE(Contenido(2).activeSelf());  // shown again just before leaving
    EXPECT_EQ(Interactable(), kAll);
    EXPECT_TRUE(bar->_stateInformacion);
    // The game clock has not moved, which confirms that the whole wait ran on real time.
    EXPECT_EQ(engine.time().time, gameTime);

    // And it works again.
    ButtonAt(1)->Press();
    EXPECT_EQ(Shown(), std::vector<int>{2});
}

// When a screen names itself as its information there is nowhere to go: no screen change, no lock
// and no hidden content, only a narration that may need starting.
TEST_F(BarTest, AScreenThatIsItsOwnInformationOnlyRestartsAnEndedNarration) {
    Screen("Inicio", TipoLayout::Inicio);
    auto* own = Screen("Actividad", TipoLayout::Actividad, 3.0f);
    own->_elementoInformacion = screens[1];
    nav->GoToLayout(1);  // the narration starts with the screen
    Frames(1);
    AudioSource* narration = Narration(1);
    ASSERT_TRUE(narration->isPlaying());
    Seconds(1);
    float playedSoFar = narration->time();
    bar->InformacionButton();
    EXPECT_TRUE(narration->isPlaying());
    // Pressed about one second in, the narration keeps its position instead of jumping back to 0.
    EXPECT_FLOAT_EQ(narration->time(), playedSoFar);  // not started over
    EXPECT_TRUE(bar->_stateInformacion);

    // With the second above that makes 3.5 s, past the 3 s clip.
    Seconds(2.5);
    ASSERT_FALSE(narration->isPlaying());
    ButtonAt(1)->Press();
    EXPECT_TRUE(narration->isPlaying());
    // Read before another frame runs, so a restarted narration is still exactly at 0.
    EXPECT_FLOAT_EQ(narration->time(), 0);
    EXPECT_TRUE(bar->_stateInformacion);
    EXPECT_EQ(Shown(), std::vector<int>{1});
    EXPECT_TRUE(Contenido(1).activeSelf());
    EXPECT_EQ(Interactable(), kAll);
}

// Each case starts from a setup that would work and breaks one thing, so the logged reason can
// only come from that change.
TEST_F(BarTest, AnInformationPressTheSceneCannotServeDoesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string log;
    };
    const std::string prefix = "BarNavegacion.InformacionButton: ";
    const Case cases[] = {
        {"the shown screen has no ComportamientoLayout",
         [this] { scene->DestroyImmediate(screens[0]->GetComponent<ComportamientoLayout>()); },
         "screen 'Actividad' has no ComportamientoLayout"},
        {"no information screen is set",
         [this] { screens[0]->GetComponent<ComportamientoLayout>()->_elementoInformacion = nullptr; },
         "screen 'Actividad' has no information screen"},
        {"the information screen has no audio source",
         [this] { scene->DestroyImmediate(Narration(1)); }, "information screen 'Info' has no narration to play"},
        {"its audio source has no clip", [this] { Narration(1)->clip = nullptr; },
         "information screen 'Info' has no narration to play"},
        {"the information screen is not one of the screens",
         [this] {
             // Otra has a source and a clip, so its absence from the navigator's list is the only
             // thing wrong with it.
             Object* otra = Make("Otra", canvas);
             otra->AddComponent<AudioSource>()->clip = Clip("otra", 1);
             screens[0]->GetComponent<ComportamientoLayout>()->_elementoInformacion = otra;
         },
         "information screen 'Otra' is not one of the screens"},
        {"the bar's object is inactive", [this] { bar->gameObject().SetActive(false); },
         "the bar's object is inactive"},
        {"the screen list is empty", [this] { nav->_ListaLayouts.clear(); }, "no screen is shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        Screen("Actividad", TipoLayout::Actividad)->_elementoInformacion = nullptr;
        Screen("Info", TipoLayout::Conozco, 2.0f);
        screens[0]->GetComponent<ComportamientoLayout>()->_elementoInformacion = screens[1];
        nav->GoToLayout(0);
        Frames(1);
        // Applied after the settling frame and followed at once by the press, so the press meets
        // exactly this state.
        c.arrange();
        bar->InformacionButton();
        EXPECT_EQ(LastLog(), prefix + c.log + "; nothing happens");
        // Holds for the emptied list too: clearing it hides no screen object.
        EXPECT_EQ(Shown(), std::vector<int>{0});
        EXPECT_TRUE(Contenido(0).activeSelf());
        EXPECT_EQ(Interactable(), kAll);
        EXPECT_TRUE(bar->_stateInformacion);  // the button is not left locked
    }
}

TEST_F(BarTest, CloseLoadsSceneOne) {
    bar->Cerrar();
    // The scene index is read after a frame has run, not straight after the call.
    Frames(1);
    EXPECT_EQ(SceneIndex(), 1);
}

TEST_F(BarTest, NavBarHidesItsButtons) {
    auto* helper = Make("Ayuda")->AddComponent<NavBar>();
    // HablitarBotones switches off the buttons in this list and leaves the others alone, so
    // positions 0 and 2 go dark while 1 and 3 stay.
    helper->_buttons = {buttons[0], buttons[2]};
    helper->HablitarBotones();
    EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false, true}));
}

TEST_F(BarTest, NavegationActivityChoosesByNameOrByIndex) {
    auto* group = Make("Grupo")->AddComponent<NavegationActivity>();
    // Two elements share a name on purpose: index 0 stands for "A", which shows the first and
    // third together.
    std::vector<Object*> elements = {Make("A"), Make("B"), Make("A")};
    std::vector<Object*> others = {Make("X"), Make("Y")};
    for (Object* e : elements) group->_elementos.push_back(e);
    for (Object* o : others) group->_gameObjects.push_back(o);
    // Neither valid index gives this pattern, so an ignored call cannot pass for a successful one.
    const std::vector<bool> start = {false, false, true};
    auto state = [&] {
        std::vector<bool> out;
        for (Object* e : elements) out.push_back(e->activeSelf());
        return out;
    };
    struct Case {
        const char* what;
        int index;
        std::vector<bool> after;
    };
    const Case cases[] = {
        {"index 1 shows B alone", 1, {false, true, false}},
        {"index 0 shows every element named A", 0, {true, false, true}},
        {"index 7 of 3 changes no element", 7, start},
        {"index -1 changes no element", -1, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < elements.size(); ++i) elements[i]->SetActive(start[i]);
        for (Object* o : others) o->SetActive(true);
        group->GetElementByIndex(c.index);
        EXPECT_EQ(state(), c.after);
        // The other objects are hidden on every call, even when the index is out of range.
        for (Object* o : others) EXPECT_FALSE(o->activeSelf());
    }
    // The match is by name and not by identity, so an object from outside selects the group's own
    // B.
    Object* outsider = Make("B");  // not in the group, named like one of it
    group->SetElement(outsider);
    EXPECT_EQ(state(), (std::vector<bool>{false, true, false}));
    group->SetElement(nullptr);
    EXPECT_EQ(state(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(LastLog(), "NavegationActivity.SetElement: no element given; nothing changes");
}

TEST_F(BarTest, ASceneFileSetsTheKindsByNameOrNumber) {
    // Inicio gives its kind by name and Final by the number 3. Inicio is active from the start, so
    // it governs the bar without any navigation.
    const std::string text = R"({"aula": 1, "name": "Barra", "objects": [
      {"name": "Canvas", "components": [
         {"type": "ControlNavegacion", "fields": {"_ListaLayouts": [{"ref": "Canvas/Inicio"}, {"ref": "Canvas/Final"}]}}],
       "children": [
         {"name": "Bar", "components": [{"type": "BarNavegacion", "fields": {
             "_controlNavegacion": {"ref": "Canvas", "component": "ControlNavegacion"},
             "_navBar": [{"ref": "Canvas/Bar/Menu"}, {"ref": "Canvas/Bar/Cerrar"}]}}],
          "children": [{"name": "Menu", "components": [{"type": "Button"}]},
                       {"name": "Cerrar", "components": [{"type": "Button"}]}]},
         {"name": "Inicio", "components": [{"type": "ComportamientoLayout", "fields": {
             "_BarNavegacion": {"ref": "Canvas/Bar", "component": "BarNavegacion"}, "_escena": "Inicio", "audio": false}}]},
         {"name": "Final", "active": false, "components": [
             {"type": "ComportamientoLayout", "fields": {
                 "_BarNavegacion": {"ref": "Canvas/Bar", "component": "BarNavegacion"}, "_escena": 3}},
             {"type": "LayoutEditor"}]}]}]})";
    ASSERT_EQ(aula::testing::LoadInlineScene(engine, text, "barra.json"), "");
    Scene& s = *engine.scene();
    Object* menu = s.FindPath("Canvas/Bar/Menu");
    Object* cerrar = s.FindPath("Canvas/Bar/Cerrar");
    Frames(1);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_TRUE(cerrar->activeSelf());

    // As a bound button calls it.
    auto* barra = s.FindPath("Canvas/Bar")->GetComponent<BarNavegacion>();
    // Calls the operation through its registered name, with 1 as the screen to show; Final's kind
    // then brings Menu back.
    barra->Type()->FindOp("Actividad")->invoke(*barra, Arg(1));
    Frames(1);
    EXPECT_TRUE(menu->activeSelf());
    auto* ultima = s.FindPath("Canvas/Final")->GetComponent<ComportamientoLayout>();
    EXPECT_EQ(ultima->_escena, TipoLayout::Desempeño);
    // Writing gives the name even though the file held a number.
    EXPECT_EQ(ultima->Type()->FindField("_escena")->write(*ultima), "Desempeño");
}

TEST(BarRegistration, NamesFieldsAndKinds) {
    const Registry& reg = Registry::Builtin();
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    // Fields are compared in order as well as by name, so reordering a registration fails here.
    const Case cases[] = {
        {"BarNavegacion", {"_controlNavegacion", "_controlScene", "_navBar", "_stateInformacion"}},
        {"ComportamientoLayout", {"_BarNavegacion", "_escena", "audio", "_elementoInformacion"}},
        {"NavegationActivity", {"_elementos", "_gameObjects"}},
        {"NavBar", {"_buttons"}},
        {"LayoutEditor", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(reg.Find(c.type));
        EXPECT_EQ(aula::testing::FieldNames(reg, c.type), c.fields);
    }
    const EnumInfo* kinds = reg.FindEnum("TipoLayout");
    ASSERT_TRUE(kinds);
    // Scene files may store the plain number, so changing a value would change the kind of
    // existing screens.
    EXPECT_EQ(kinds->values, (std::vector<std::pair<std::string, int>>{
                                 {"Ninguna", 0}, {"Inicio", 1}, {"Conozco", 2}, {"Desempeño", 3}, {"Actividad", 4}, {"PopUp", 5}}));
}

}  // namespace
