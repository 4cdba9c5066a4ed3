#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"
#include "engine/ui/UI.h"

using namespace aula;

namespace {

// Writes "<object>:<event>" for every event it is given.
struct Recorder : Behaviour, PointerHandler {
    Recorder(std::vector<std::string>* out, uint32_t events) : out(out), events(events) {}
    std::vector<std::string>* out;
    uint32_t events;
    uint32_t PointerEvents() const override { return events; }
    void Note(const char* what) { out->push_back(gameObject().name + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("beginDrag"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
    void OnEndDrag(PointerEventData&) override { Note("endDrag"); }
};

struct Pointer : ::testing::Test {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();
    std::vector<std::string> events;

    // A UI element centred at (x, y) with a text graphic that takes hits.
    Object* Element(const char* name, Object* parent, float x, float y, float size = 100) {
        Object* o = s.CreateObject(name, parent);
        o->transform.SetPosition({x, y, 0});
        o->AddComponent<RectTransform>()->size = {size, size};
        o->AddComponent<Text>();
        return o;
    }
    Recorder* Record(Object* o, uint32_t mask) { return o->AddComponent<Recorder>(&events, mask); }
    void Frame() { e.Step(1.0 / 60); }
    void Press(float x, float y) { e.input().PointerPress({x, y}), Frame(); }
    void Move(float x, float y) { e.input().PointerMove({x, y}), Frame(); }
    void Release() { e.input().PointerRelease(), Frame(); }
    void Click(float x, float y) { Press(x, y), Release(); }
    EventSystem& system() { return s.System<EventSystem>(); }
    std::string HitAt(float x, float y) {
        Object* o = system().RaycastUI({x, y});
        return o ? o->name : "-";
    }
};

TEST_F(Pointer, HitTestFindsTheTopmostElement) {
    Object* a = Element("A", nullptr, 100, 100, 200);  // covers 0..200
    Element("B", a, 100, 100, 50);                     // child: drawn over A
    Element("C", nullptr, 180, 180, 40);               // later root: drawn over A
    Element("D", nullptr, 30, 30, 20)->GetComponent<Text>()->raycastTarget = false;
    Element("E", nullptr, 60, 30, 20)->SetActive(false);
    Element("F", nullptr, 90, 30, 20)->GetComponent<Text>()->SetEnabled(false);
    Object* g = Element("G", nullptr, 150, 30, 40);
    g->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Element("H", g, 150, 30, 20);  // below a group that blocks no raycasts
    Object* i = s.CreateObject("I", a);  // a button without a graphic still takes hits
    i->transform.SetPosition({30, 170, 0});
    i->AddComponent<RectTransform>()->size = {20, 20};
    i->AddComponent<Button>();

    const std::pair<Vector2, const char*> cases[] = {
        {{10, 100}, "A"}, {{100, 100}, "B"}, {{180, 180}, "C"}, {{30, 30}, "A"}, {{60, 30}, "A"},
        {{90, 30}, "A"},  {{150, 30}, "A"},  {{30, 170}, "I"},  {{250, 250}, "-"},
    };
    for (auto& [p, name] : cases) EXPECT_EQ(HitAt(p.x, p.y), name) << p.x << ", " << p.y;
    EXPECT_TRUE(system().IsPointerOverUIElement({10, 10}));
    EXPECT_FALSE(system().IsPointerOverUIElement({250, 250}));
}

// The hit test keeps what it learned of the scene between tests: each change below is seen by the
// next test at once (a destruction from the end of the frame, when it happens).
TEST_F(Pointer, HitTestSeesEveryChangeSinceTheLastOne) {
    Object* panel = Element("Panel", nullptr, 100, 100, 200);
    Object* a = Element("A", panel, 100, 100, 50);
    Object* b = Element("B", panel, 100, 100, 50);  // drawn over A
    EXPECT_EQ(HitAt(100, 100), "B");
    struct Step {
        const char* expected;
        std::function<void()> change;
        bool atFrameEnd = false;
    };
    const Step steps[] = {
        {"A", [&] { a->transform.SetAsLastSibling(); }},
        {"B", [&] { a->GetComponent<Text>()->raycastTarget = false; }},
        {"Nueva", [&] { Element("Nueva", panel, 100, 100, 10); }},
        {"B", [&] { s.Destroy(s.FindPath("Panel/Nueva")->GetComponent<Text>()); }, true},
        {"Tercera", [&] { Element("Tercera", panel, 100, 100, 10); }},
        // Tested between its destruction and the frame's end, when the component is freed.
        {"B", [&] { s.DestroyImmediate(s.FindPath("Panel/Tercera")->GetComponent<Text>()); }},
        {"Panel", [&] { b->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"B", [&] { b->GetComponent<CanvasGroup>()->blocksRaycasts = true; }},
        {"-", [&] { panel->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
        {"Otra", [&] { Element("Otra", nullptr, 100, 100, 10); }},
        {"-", [&] { s.Destroy(s.FindPath("Otra")); }, true},
    };
    for (const Step& step : steps) {
        step.change();
        if (!step.atFrameEnd) EXPECT_EQ(HitAt(100, 100), step.expected);
        Frame();
        EXPECT_EQ(HitAt(100, 100), step.expected) << "after a frame";
    }
}

struct FakeRaycaster : PointerRaycaster {
    Object* target;
    float distance;
    FakeRaycaster(Object* t, float d) : target(t), distance(d) {}
    Object* Raycast(Vector2, float& d) override { return d = distance, target; }
};

// A mask's subtree takes hits only inside the mask's rectangle (masks inside masks: inside both);
// outside it the pointer reaches what lies below. A mask that is off, or has no rectangle, clips
// nothing.
TEST_F(Pointer, AMaskLeavesWhatItClipsAwayUnhittable) {
    Element("Fondo", nullptr, 200, 200, 400);  // below everything
    Object* tray = s.CreateObject("Bandeja");
    tray->transform.SetPosition({100, 100, 0});
    tray->AddComponent<RectTransform>()->size = {100, 100};  // 50..150
    tray->AddComponent<RectMask2D>();
    Element("Pieza", tray, 100, 160, 60);  // 130..190 in y: its upper part is clipped away
    Object* inner = s.CreateObject("Ventana", tray);
    inner->transform.SetPosition({60, 100, 0});
    inner->AddComponent<RectTransform>()->size = {60, 200};  // 30..90 in x
    inner->AddComponent<RectMask2D>();
    Element("Lista", inner, 60, 60, 200);  // clipped to 50..90 x 50..150

    auto* off = s.CreateObject("Apagada")->AddComponent<RectMask2D>();  // no rectangle: clips nothing
    off->gameObject().transform.SetParent(&tray->transform);
    Element("Suelta", &off->gameObject(), 140, 60, 30);

    const std::pair<Vector2, const char*> cases[] = {
        {{100, 140}, "Pieza"}, {{100, 170}, "Fondo"},  // above the tray
        {{60, 100}, "Lista"},  {{40, 100}, "Fondo"},   // left of the tray, inside the inner window
        {{85, 140}, "Lista"},  // the inner window comes after the piece: drawn over it
        {{70, 40}, "Fondo"},   // below the tray
        {{140, 60}, "Suelta"},
    };
    for (auto& [p, name] : cases) EXPECT_EQ(HitAt(p.x, p.y), name) << p.x << ", " << p.y;
    tray->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(HitAt(100, 170), "Pieza");
    EXPECT_EQ(HitAt(20, 100), "Fondo");  // the inner mask still clips
    EXPECT_EQ(HitAt(60, 40), "Lista");
    int told = 0;
    for (auto& line : e.log().Lines())
        told += line.level == LogLevel::Warning && line.text.find("has no RectTransform: it clips nothing") != std::string::npos;
    EXPECT_EQ(told, 1);
}

TEST_F(Pointer, UiWinsOverRaycastersAndTheNearestRaycasterHitWins) {
    Element("Boton", nullptr, 100, 100);
    FakeRaycaster far(s.CreateObject("Lejos"), 9), near(s.CreateObject("Cerca"), 2);
    system().AddRaycaster(&far);
    system().AddRaycaster(&near);
    EXPECT_EQ(system().Raycast({100, 100})->name, "Boton");
    EXPECT_EQ(system().Raycast({400, 400})->name, "Cerca");
    EXPECT_FALSE(system().IsPointerOverUIElement({400, 400}));
    system().RemoveRaycaster(&near);
    EXPECT_EQ(system().Raycast({400, 400})->name, "Lejos");
    system().RemoveRaycaster(&far);
}

TEST_F(Pointer, ClickRunsPersistentCallsThenListenersInOrder) {
    auto* button = Element("Boton", nullptr, 100, 100)->AddComponent<Button>();
    auto* slider = s.CreateObject("Zoom")->AddComponent<Slider>();
    PersistentCall call;
    call.object = &slider->gameObject();
    call.component = slider;
    call.method = "SetValue";
    call.arg = Arg(0.75f);
    call.log = &e.log();
    button->onClick.calls.push_back(call);
    std::vector<std::string> order;
    button->onClick.AddListener([&] { order.push_back("first saw " + FormatFloat(slider->value())); });
    button->onClick.AddListener([&] { order.push_back("second"); });

    Click(100, 100);
    EXPECT_EQ(order, (std::vector<std::string>{"first saw 0.75", "second"}));
    // Pressed on the button but released elsewhere: no click.
    Press(100, 100);
    Move(400, 400);
    Release();
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(Pointer, ALockedButtonDoesNotReact) {
    enum Lock { NotInteractable, GroupNotInteractable, Disabled };
    for (Lock lock : {NotInteractable, GroupNotInteractable, Disabled}) {
        Object* panel = Element("Panel", nullptr, 100, 100, 200);
        auto* group = panel->AddComponent<CanvasGroup>();
        auto* button = Element("Boton", panel, 100, 100)->AddComponent<Button>();
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        if (lock == NotInteractable) button->interactable = false;
        if (lock == GroupNotInteractable) group->interactable = false;
        if (lock == Disabled) button->SetEnabled(false);
        Click(100, 100);
        button->Press();
        EXPECT_EQ(clicks, 0) << "lock " << lock;
        s.DestroyImmediate(panel);
    }
    EXPECT_TRUE(e.log().Contains("Button 'Panel/Boton' is not interactable; the press does nothing"));
}

TEST_F(Pointer, ReleaseAfterADragSendsUpClickDropEndDrag) {
    Record(Element("Pieza", nullptr, 100, 100), PointerAllEvents & ~(PointerEnter | PointerExit));
    Press(100, 100);
    Move(105, 100);  // under the drag threshold
    EXPECT_EQ(events, std::vector<std::string>{"Pieza:down"});
    Move(115, 100);
    Move(115, 100);  // no movement: no drag event
    Release();
    EXPECT_EQ(events, (std::vector<std::string>{"Pieza:down", "Pieza:beginDrag", "Pieza:drag", "Pieza:up",
                                                "Pieza:click", "Pieza:drop", "Pieza:endDrag"}));
}

// A drag that another receiver takes over ends the press at once: the press receiver gets its
// release when the drag begins, and no click follows.
TEST_F(Pointer, ADragTakenByAnotherReceiverSuppressesTheClick) {
    Object* list = Element("Lista", nullptr, 100, 100, 300);
    Record(list, PointerBeginDrag | PointerDrag | PointerEndDrag);
    Object* item = Element("Boton", list, 100, 100);
    int clicks = 0;
    item->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Record(item, PointerDown | PointerUp);

    Press(100, 100);
    Move(100, 120);
    Release();
    EXPECT_EQ(events, (std::vector<std::string>{"Boton:down", "Lista:beginDrag", "Boton:up", "Lista:drag",
                                                "Lista:endDrag"}));
    EXPECT_EQ(clicks, 0);

    events.clear();
    Press(100, 100);
    Move(100, 105);  // not a drag
    Release();
    EXPECT_EQ(events, (std::vector<std::string>{"Boton:down", "Boton:up"}));
    EXPECT_EQ(clicks, 1);
}

// A piece that follows the pointer is under it at the release, also when the last move and the
// release fall in one frame: the release looks again after the frame's drag.
TEST_F(Pointer, APieceThatFollowsThePointerGetsTheClickOverADropZone) {
    struct Follower : Recorder {
        using Recorder::Recorder;
        void OnDrag(PointerEventData& d) override {
            transform().SetPosition({d.position.x, d.position.y, 0});
            Note("drag");
        }
    };
    Record(Element("Zona", nullptr, 300, 100), PointerDrop);
    Object* piece = Element("Pieza", nullptr, 100, 100, 50);
    piece->AddComponent<Follower>(&events, PointerDrag | PointerClick | PointerEndDrag);
    Press(100, 100);
    Move(120, 100);
    e.input().PointerMove({300, 100});
    e.input().PointerRelease();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Pieza:drag", "Pieza:drag", "Pieza:click", "Pieza:endDrag"}));
}

TEST_F(Pointer, EnterAndExitFollowTheHoveredElement) {
    Object* a = Element("A", nullptr, 100, 100);
    Record(a, PointerEnter | PointerExit);
    Element("Hijo", a, 100, 100, 20);  // no handler: A stays hovered over its child
    Record(Element("C", nullptr, 300, 100), PointerEnter | PointerExit);
    Record(Element("Fondo", nullptr, 0, 0, 40), PointerEnter | PointerExit);
    Frame();  // the pointer has not been used: nothing is hovered, not even what covers (0, 0)
    EXPECT_TRUE(events.empty());
    for (Vector2 p : {Vector2{500, 500}, Vector2{60, 100}, Vector2{100, 100}, Vector2{300, 100}, Vector2{500, 500}})
        Move(p.x, p.y);
    EXPECT_EQ(events, (std::vector<std::string>{"A:enter", "A:exit", "C:enter", "C:exit"}));
}

TEST_F(Pointer, PressAndReleaseInOneFrameIsAClick) {
    int clicks = 0;
    Element("Boton", nullptr, 100, 100)->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    e.input().PointerPress({100, 100});
    e.input().PointerRelease();
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Pointer, SliderFollowsThePointerAcrossItsRectangle) {
    Object* o = Element("Slider", nullptr, 100, 100, 200);  // x from 0 to 200
    auto* slider = o->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 500;
    std::vector<float> fired;
    slider->onValueChanged.AddListener([&](float v) { fired.push_back(v); });
    Press(50, 100);
    Move(150, 100);
    Move(400, 100);  // past the end: the maximum
    Release();
    EXPECT_EQ(fired, (std::vector<float>{125, 375, 500}));
    slider->interactable = false;
    Press(50, 100);
    Release();
    EXPECT_FLOAT_EQ(slider->value(), 500);
}

TEST_F(Pointer, AClickFlipsAToggle) {
    Object* o = Element("Toggle", nullptr, 100, 100);
    auto* mark = Element("Marca", o, 100, 100, 10)->GetComponent<Text>();
    auto* toggle = o->AddComponent<Toggle>();
    toggle->graphic = mark;
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> fired;
    toggle->onValueChanged.AddListener([&](bool v) { fired.push_back(v); });
    Click(100, 100);
    Click(100, 100);
    EXPECT_EQ(fired, (std::vector<bool>{true, false}));
    EXPECT_FALSE(mark->enabled());
}

struct Thrower : Behaviour, PointerHandler {
    uint32_t PointerEvents() const override { return PointerClick; }
    void OnPointerClick(PointerEventData&) override { throw MissingReference("reference to Text is not set"); }
};

struct SelfDestroyer : Behaviour, PointerHandler {
    uint32_t PointerEvents() const override { return PointerBeginDrag | PointerDrag | PointerEndDrag; }
    void OnBeginDrag(PointerEventData&) override { scene().DestroyImmediate(&gameObject()); }
};

TEST_F(Pointer, HandlerFailuresAndDestructionsDoNotStopTheFrame) {
    Element("Roto", nullptr, 100, 100)->AddComponent<Thrower>();
    Element("Fugaz", nullptr, 300, 100)->AddComponent<SelfDestroyer>();
    Click(100, 100);
    EXPECT_TRUE(e.log().Contains("Thrower.OnPointerClick on 'Roto': reference to Text is not set"));
    Press(300, 100);
    Move(330, 100);
    Move(340, 100);
    Release();
    EXPECT_EQ(s.FindPath("Fugaz"), nullptr);
    EXPECT_EQ(system().pointer().pointerDrag, nullptr);
}

TEST_F(Pointer, EventDataDescribesThePointer) {
    struct Probe : Behaviour, PointerHandler {
        PointerEventData seen;
        uint32_t PointerEvents() const override { return PointerDrag; }
        void OnDrag(PointerEventData& d) override { seen = d; }
    };
    Object* o = Element("Pieza", nullptr, 100, 100);
    auto* probe = o->AddComponent<Probe>();
    Press(100, 100);
    Move(112, 100);
    EXPECT_EQ(probe->seen.position, Vector2(112, 100));
    EXPECT_EQ(probe->seen.delta, Vector2(12, 0));
    EXPECT_EQ(probe->seen.pressPosition, Vector2(100, 100));
    EXPECT_EQ(probe->seen.pointerDrag, o);
    EXPECT_EQ(probe->seen.pointerEnter, o);
    EXPECT_EQ(probe->seen.hit, o);
    EXPECT_TRUE(probe->seen.dragging);
    Release();
}

}  // namespace

namespace {

// A resting pointer is not cast again while nothing changes; an element moved, shown or hidden
// under it is still entered and left.
TEST_F(Pointer, ARestingPointerSeesElementsComeAndGo) {
    Object* a = Element("A", nullptr, 500, 500);
    Record(a, PointerEnter | PointerExit);
    Move(100, 100);
    Move(100, 100);
    EXPECT_TRUE(events.empty());
    a->transform.SetPosition({100, 100, 0});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"A:enter"}));
    a->SetActive(false);  // hidden: no longer hovered (an inactive object gets no events)
    Frame();
    a->SetActive(true);
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"A:enter", "A:enter"}));
    a->transform.SetPosition({500, 500, 0});
    Frame();
    EXPECT_EQ(events.back(), "A:exit");
}

}  // namespace

namespace {
PersistentCall SetActiveCall(Object& target, bool value) {
    PersistentCall call;
    call.object.Reset(&target);
    call.method = "SetActive";
    call.arg = value;
    return call;
}
}  // namespace

// A held button: down shows the marker, up (wherever the pointer is let go) hides it again.
TEST_F(Pointer, EventTriggerRunsItsDownAndUpListsOnAnyObject) {
    Object* held = Element("Subir", nullptr, 100, 100);
    Object* marker = s.CreateObject("Marker");
    marker->SetActive(false);
    auto* trigger = held->AddComponent<EventTrigger>();
    trigger->onPointerDown.calls.push_back(SetActiveCall(*marker, true));
    trigger->onPointerUp.calls.push_back(SetActiveCall(*marker, false));
    int downs = 0, ups = 0;
    trigger->onPointerDown.AddListener([&] { downs++; });
    trigger->onPointerUp.AddListener([&] { ups++; });

    Press(100, 100);
    EXPECT_TRUE(marker->activeSelf());
    Frame();
    Frame();  // held: nothing more
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    Move(400, 400);  // dragged off the button, then let go elsewhere: the up still comes
    Release();
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(ups, 1);

    Click(400, 400);  // a press elsewhere reaches neither list
    EXPECT_EQ(downs, 1);
    trigger->SetEnabled(false);
    Click(100, 100);
    EXPECT_EQ(downs, 1);
    EXPECT_FALSE(marker->activeSelf());
}
