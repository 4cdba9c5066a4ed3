/*
 * Checks the UI controls by setting values through their methods or reading them from scene text,
 * then comparing the stored value, the shown text and the calls that reach listeners. The
 * fixture's tests build components in a fresh scene; the slider and scrollbar tables first store a
 * start value silently, so only the call under test can announce. Layout checks use positions
 * worked out by hand, with y growing upward. The scene tests load JSON through a provider before
 * pressing anything, and the last one also reads the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/testing/ReadAsset.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UI.h"

using namespace aula;

namespace {

struct UiFixture : ::testing::Test {
    Engine e{Registry::Builtin()};
    // A reference into the engine, so e has to be declared first: members are initialised in the
    // order they are declared.
    Scene& s = e.NewScene();
    template <class T>
    T* Make(const char* name, Object* parent = nullptr) {
        return s.CreateObject(name, parent)->AddComponent<T>();
    }
};

using Controls = UiFixture;

struct SliderCase {
    float min, max;
    bool whole;
    float start, set;
    float expected;
    bool fires;
};

TEST_F(Controls, ImageFillAmountStaysInZeroToOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto* image = Make<Image>("Barra");
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    // Each pair is the input and the amount kept. Clamping by comparison alone would not settle
    // not-a-number, since comparisons with it are false; it has to end as 0.
    const std::pair<float, float> amounts[] = {{0.25f, 0.25f}, {1.5f, 1}, {-0.5f, 0}, {nan, 0}, {inf, 1}, {0, 0}};
    for (auto [in, want] : amounts) {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), want) << in;
    }
    struct Ratio {
        float value, maximum, want;
    };
    // The two-argument form keeps value / maximum within 0 to 1: 150 / 100 is 1.5 and becomes 1. A
    // maximum that is zero, negative or not a number gives 0, so -5 / -10 is 0 and not 0.5.
    const Ratio ratios[] = {{50, 100, 0.5f}, {150, 100, 1}, {-10, 100, 0}, {5, 0, 0}, {0, 0, 0},
                            {-5, -10, 0}, {5, -10, 0}, {inf, 10, 1}, {nan, 10, 0}, {5, nan, 0}};
    for (const Ratio& r : ratios) {
        // Starts from an amount that no row expects, so a call that left the old amount in place
        // would fail the check.
        image->SetFillAmount(0.7f);
        image->SetFillAmount(r.value, r.maximum);
        EXPECT_FLOAT_EQ(image->fillAmount(), r.want) << r.value << " / " << r.maximum;
    }
}

TEST_F(Controls, SliderClampsRoundsAndFiresOnlyOnChange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The 2.4 row rounds to 2, where the slider already stands: change is judged after clamping
    // and rounding, not on the raw argument.
    const SliderCase cases[] = {
        {0, 1, false, 0, 0.5f, 0.5f, true},
        {0, 1, false, 0, 2, 1, true},
        {0, 1, false, 0, -3, 0, false},       // clamped to where it already is
        {0, 10, true, 0, 2.5f, 2, true},      // halves go to the even neighbour
        {0, 10, true, 0, 3.5f, 4, true},
        {0, 10, true, 2, 2.4f, 2, false},
        {0, 500, false, 0, 299.9f, 299.9f, true},
        {0.5f, 10.5f, true, 5, 0.5f, 1, true},  // the nearest whole number inside the bounds
        {10, 0, false, 5, 20, 10, true},        // bounds given the wrong way round
        {0, 1, false, 0.5f, nan, 0.5f, false},  // not a number: ignored
    };
    for (const auto& c : cases) {
        auto* slider = Make<Slider>("Slider");
        // Bounds and rounding go in before the start value, which is set under them, and the
        // listener is added last, so it can record nothing but the SetValue call.
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->SetValueWithoutNotify(c.start);
        std::vector<float> fired;
        slider->onValueChanged.AddListener([&](float v) { fired.push_back(v); });
        slider->SetValue(c.set);
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << "] whole=" << c.whole
                                          << " from " << c.start << " set " << c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
        // An exact comparison, unlike the float check above: one call, carrying the value that was
        // stored and not the argument. Setting 2 within 0 to 1 must record 1.
        EXPECT_EQ(fired, c.fires ? std::vector<float>{c.expected} : std::vector<float>{});
    }
    EXPECT_TRUE(e.log().Contains("Slider 'Slider': a value that is not a number is ignored"));
}

// The normalized value is the place between the bounds: (15 - 10) / (20 - 10) = 0.5, and the other
// way 10 + 0.25 * 10 = 12.5.
TEST_F(Controls, SliderNormalizedValue) {
    auto* slider = Make<Slider>("Slider");
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->SetValue(15);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    slider->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider->value(), 12.5f);
    // Both bounds are 10 now, so the span to divide by is zero; the answer must still be a plain
    // 0.
    slider->maxValue = 10;
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
}

// A scene file states where a control starts: reading it announces nothing; once the scene runs,
// changes are announced.
TEST(ControlsLoading, ValuesReadBeforeTheSceneBeginsAreNotAnnounced) {
    Engine e(Registry::Builtin());
    // Built by hand, so that the test itself decides when Begin runs and can set values on either
    // side of it.
    Scene loading(e, "Carga");
    auto* slider = loading.CreateObject("Slider")->AddComponent<Slider>();
    auto* toggle = loading.CreateObject("Toggle")->AddComponent<Toggle>();
    int fired = 0;
    slider->onValueChanged.AddListener([&](float) { ++fired; });
    toggle->onValueChanged.AddListener([&](bool) { ++fired; });
    slider->SetValue(0.5f);
    toggle->SetIsOn(true);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    loading.Begin();
    slider->SetValue(0.7f);
    // One, for 0.7 alone: Begin does not catch up on the changes made before it.
    EXPECT_EQ(fired, 1);
}

// The steps are the positions the bar can stop at, so there are steps - 1 gaps between them; 0
// leaves the value free within 0 to 1.
struct ScrollbarCase {
    int steps;
    float start, set, expected;
    bool fires;
};

TEST_F(Controls, ScrollbarClampsAndSnapsToSteps) {
    // With 5 steps the stops are 0, 0.25, 0.5, 0.75 and 1: 0.3 * 4 = 1.2 rounds to 1, which is
    // 0.25. A value that snaps or clamps back to the start announces nothing, and neither does
    // setting the value already held.
    const ScrollbarCase cases[] = {
        {0, 0, 0.5f, 0.5f, true},  {0, 0, 1.5f, 1, true},      {0, 0, -1, 0, false},
        {5, 0, 0.3f, 0.25f, true}, {5, 0, 0.4f, 0.5f, true},  // 0.4 * 4 = 1.6 -> 2
        {3, 0, 0.25f, 0, false},                                // 0.25 * 2 = 0.5 -> 0 (even)
        {0, 0.5f, 0.5f, 0.5f, false},
    };
    for (const auto& c : cases) {
        auto* bar = Make<Scrollbar>("Scrollbar");
        bar->numberOfSteps = c.steps;
        bar->SetValueWithoutNotify(c.start);
        int fired = 0;
        bar->onValueChanged.AddListener([&](float) { ++fired; });
        bar->SetValue(c.set);
        SCOPED_TRACE(::testing::Message() << "steps " << c.steps << " set " << c.set);
        EXPECT_FLOAT_EQ(bar->value(), c.expected);
        EXPECT_EQ(fired, c.fires ? 1 : 0);
    }
}

TEST_F(Controls, InputFieldChangeShowAndSubmit) {
    auto* field = Make<InputField>("Campo_6");
    auto* label = Make<Text>("Text", &field->gameObject());
    auto* placeholder = Make<Text>("Placeholder", &field->gameObject());
    // The field writes its text into the label and enables the placeholder only while that text is
    // empty; both are separate components that have to be tied to it.
    field->textComponent = label;
    field->placeholder = placeholder;
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](std::string t) { changed.push_back(t); });
    field->onEndEdit.AddListener([&](std::string t) { ended.push_back(t); });

    field->SetText("Otoño");
    field->SetText("Otoño");  // unchanged: not announced again
    EXPECT_EQ(changed, std::vector<std::string>{"Otoño"});
    EXPECT_EQ(label->text, "Otoño");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_TRUE(ended.empty());
    field->Submit();
    EXPECT_EQ(ended, std::vector<std::string>{"Otoño"});

    // The silent setter skips only the announcement: the label and the placeholder still follow
    // the text.
    field->SetTextWithoutNotify("");
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_TRUE(placeholder->enabled());
    EXPECT_EQ(label->text, "");
}

TEST_F(Controls, InputFieldLimitCountsCharactersNotBytes) {
    auto* field = Make<InputField>("Campo");
    // Limit 0 means no limit. The ñ takes two bytes in UTF-8, so a limit of 4 counted in bytes
    // would cut it in half; counted in characters it keeps Otoñ.
    const std::pair<int, std::string> cases[] = {{0, "Otoño"}, {3, "Oto"}, {4, "Otoñ"}, {9, "Otoño"}};
    for (auto& [limit, expected] : cases) {
        field->characterLimit = limit;
        field->SetTextWithoutNotify("Otoño");
        EXPECT_EQ(field->text(), expected) << "limit " << limit;
    }
}

TEST_F(Controls, InputFieldTypingNeedsAnInteractableField) {
    auto* field = Make<InputField>("Campo");
    int ended = 0;
    field->onEndEdit.AddListener([&](std::string) { ++ended; });
    // Type sets the text and ends the edit in one call, which is why the count reaches 1 without a
    // Submit.
    EXPECT_TRUE(field->Type("gato"));
    field->interactable = false;
    EXPECT_FALSE(field->Type("perro"));
    EXPECT_EQ(field->text(), "gato");
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(e.log().Contains("InputField 'Campo' is not interactable; typing does nothing"));
}

TEST_F(Controls, DropdownClampsToItsOptionsAndShowsTheChoice) {
    auto* list = Make<Dropdown>("Lista");
    auto* caption = Make<Text>("Label", &list->gameObject());
    list->captionText = caption;
    list->options = {"rojo", "verde", "azul"};
    std::vector<int> fired;
    list->onValueChanged.AddListener([&](int v) { fired.push_back(v); });
    // The value carries over from row to row, so their order matters: 5 is clamped to 2, and the 2
    // that follows is then no change. Four calls therefore give three announcements.
    const std::pair<int, int> cases[] = {{1, 1}, {5, 2}, {2, 2}, {-1, 0}};
    for (auto& [set, expected] : cases) {
        list->SetValue(set);
        EXPECT_EQ(list->value(), expected) << "set " << set;
        EXPECT_EQ(caption->text, list->options[static_cast<size_t>(expected)]);
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 0}));
    list->ClearOptions();
    // With no options any index clamps to 0, and the caption has to be empty instead of keeping
    // the last option's text.
    list->SetValue(3);
    EXPECT_EQ(list->value(), 0);
    EXPECT_EQ(caption->text, "");
}

TEST_F(Controls, WorldRectFollowsPivotAndScale) {
    Object* parent = s.CreateObject("Canvas");
    parent->transform.SetLocalScale({2, 2, 1});
    auto* rect = Make<RectTransform>("Panel", parent);
    rect->size = {100, 50};
    rect->pivot = {0, 0};
    // SetPosition takes world coordinates. Under a parent scaled by 2 the local position becomes
    // (100, 50), and the size of 100 by 50 covers 200 by 100 in the world.
    rect->transform().SetPosition({200, 100, 0});
    Rect r = rect->WorldRect();
    EXPECT_FLOAT_EQ(r.xMin, 200);
    EXPECT_FLOAT_EQ(r.yMin, 100);
    EXPECT_FLOAT_EQ(r.xMax, 400);
    EXPECT_FLOAT_EQ(r.yMax, 200);
    EXPECT_TRUE(rect->Contains({200, 100}));
    EXPECT_FALSE(rect->Contains({400, 150}));  // the right edge belongs to the neighbour
    EXPECT_EQ(s.System<EventSystem>().ScreenCenterOf(rect->gameObject()), Vector2(300, 150));

    // Asked again after each change above it or of its own values, it follows.
    parent->transform.SetLocalScale({1, 1, 1});  // the panel now sits at (100, 50), 100 wide
    EXPECT_FLOAT_EQ(rect->WorldRect().xMax, 200);
    parent->transform.SetPosition({-50, 0, 0});
    EXPECT_FLOAT_EQ(rect->WorldRect().xMin, 50);
    rect->size = {10, 50};
    EXPECT_FLOAT_EQ(rect->WorldRect().xMax, 60);
    rect->pivot = {1, 0};
    EXPECT_FLOAT_EQ(rect->WorldRect().xMin, 40);
}

TEST_F(Controls, GridArrangesActiveChildrenInRowsFromTheTopLeft) {
    auto* grid = Make<GridLayoutGroup>("Bandeja");
    auto* area = grid->gameObject().AddComponent<RectTransform>();
    area->size = {300, 200};  // pivot in the middle: the top left is (-150, 100)
    grid->cellSize = {100, 80};
    grid->spacing = {0, 10};
    std::vector<Object*> pieces;
    for (const char* n : {"A", "B", "C", "D", "E"}) pieces.push_back(s.CreateObject(n, &grid->gameObject()));
    // A hidden child takes no cell, so C moves up into the second column.
    pieces[1]->SetActive(false);
    grid->Arrange();
    auto at = [](Object* o) { return static_cast<Vector2>(o->transform.localPosition()); };
    // Positions are cell centres: the first is -150 + 100 / 2 = -100 across and 100 - 80 / 2 = 60
    // up. Three cells of 100 fill the width of 300, so the fourth visible child wraps.
    EXPECT_EQ(at(pieces[0]), Vector2(-100, 60));
    EXPECT_EQ(at(pieces[2]), Vector2(0, 60));
    EXPECT_EQ(at(pieces[3]), Vector2(100, 60));
    EXPECT_EQ(at(pieces[4]), Vector2(-100, -30));  // second row: 80 + 10 lower

    // With two columns D, the third visible child, opens the second row.
    grid->constraintCount = 2;
    grid->Arrange();
    EXPECT_EQ(at(pieces[3]), Vector2(-100, -30));
}

// A piece moved by code stays put until the grid has a reason to arrange again: showing or
// hiding a child, as the puzzle tray does to gather its pieces.
TEST_F(Controls, GridRearrangesOnlyWhenItsChildrenChange) {
    auto* grid = Make<GridLayoutGroup>("Bandeja");
    grid->gameObject().AddComponent<RectTransform>()->size = {200, 100};
    Object* a = s.CreateObject("A", &grid->gameObject());
    Object* b = s.CreateObject("B", &grid->gameObject());
    a->AddComponent<RectTransform>();
    a->AddComponent<Text>();
    b->AddComponent<Text>();
    e.Step(1.0 / 60);
    EXPECT_EQ(a->GetComponent<RectTransform>()->size, Vector2(100, 100));
    a->transform.SetLocalPosition({500, 500, 0});
    e.Step(1.0 / 60);
    EXPECT_EQ(static_cast<Vector2>(a->transform.localPosition()), Vector2(500, 500));
    // Hidden and shown between two frames, A ends as it was, yet the grid has to count this as a
    // change. With cells of 100 by 100, A's centre returns to -100 + 50 = -50 across and 50 - 50 =
    // 0 up.
    a->SetActive(false);
    a->SetActive(true);
    e.Step(1.0 / 60);
    EXPECT_EQ(static_cast<Vector2>(a->transform.localPosition()), Vector2(-50, 0));
    b->SetActive(false);
    e.Step(1.0 / 60);
    EXPECT_EQ(static_cast<Vector2>(a->transform.localPosition()), Vector2(-50, 0));
}

// The names scene files and timelines use.
TEST_F(Controls, RegisteredFieldsAndOperations) {
    // The check goes one way: a listed name must exist, while a field that is registered but not
    // listed here goes unnoticed. RectMask2D lists none, so only its type and its create function
    // are checked.
    const std::pair<const char*, std::vector<const char*>> fields[] = {
        {"RectTransform", {"size", "pivot"}},
        {"Text", {"color", "raycastTarget", "text", "fontSize", "alignment"}},
        {"Image", {"color", "raycastTarget", "sprite", "overrideSprite", "fillAmount", "preserveAspect"}},
        {"Button", {"interactable", "onClick"}},
        {"Slider", {"interactable", "minValue", "maxValue", "wholeNumbers", "value", "onValueChanged"}},
        {"Scrollbar", {"interactable", "size", "numberOfSteps", "value", "onValueChanged"}},
        {"InputField",
         {"interactable", "characterLimit", "textComponent", "placeholder", "text", "onValueChanged", "onEndEdit"}},
        {"Dropdown", {"interactable", "options", "captionText", "value", "onValueChanged"}},
        {"Toggle", {"interactable", "graphic", "isOn", "onValueChanged"}},
        {"GridLayoutGroup", {"cellSize", "spacing", "constraintCount"}},
        {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts"}},
        {"RectMask2D", {}},
    };
    for (auto& [type, names] : fields) {
        const TypeInfo* info = Registry::Builtin().Find(type);
        // Asserted because info is dereferenced next; the Find calls after the loop also rely on
        // Button and InputField having passed here.
        ASSERT_NE(info, nullptr) << type;
        ASSERT_TRUE(info->create) << type;
        for (const char* n : names) EXPECT_NE(info->FindField(n), nullptr) << type << "." << n;
    }
    EXPECT_NE(Registry::Builtin().Find("Button")->FindOp("Press"), nullptr);
    EXPECT_NE(Registry::Builtin().Find("InputField")->FindOp("Submit"), nullptr);

    // "value" is read through the setter: clamped to the bounds in effect.
    auto* slider = Make<Slider>("Zoom");
    slider->maxValue = 60;
    aula::testing::NoSceneContext ctx;
    Registry::Builtin().Find("Slider")->FindField("value")->read(*slider, json(75), ctx);
    EXPECT_FLOAT_EQ(slider->value(), 60);
}

// A text is placed by its alignment's row (the block) and column (each line); one too big for its
// rectangle reaches past it on the far side.
TEST(TextAlignment, ABoxIsPlacedByTheAlignmentsRowAndColumn) {
    // This rectangle is 200 wide and 60 high. A box of 50 by 20 in the middle starts at 100 + (200
    // - 50) / 2 = 175 and has its top at 260 - (60 - 20) / 2 = 240.
    const Rect r{100, 200, 300, 260};
    struct Case {
        TextAnchor a;
        Vector2 size, topLeft;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {50, 20}, {100, 260}},    {TextAnchor::UpperCenter, {50, 20}, {175, 260}},
        {TextAnchor::UpperRight, {50, 20}, {250, 260}},   {TextAnchor::MiddleLeft, {50, 20}, {100, 240}},
        {TextAnchor::MiddleCenter, {50, 20}, {175, 240}}, {TextAnchor::MiddleRight, {50, 20}, {250, 240}},
        {TextAnchor::LowerLeft, {50, 20}, {100, 220}},    {TextAnchor::LowerCenter, {50, 20}, {175, 220}},
        {TextAnchor::LowerRight, {50, 20}, {250, 220}},
        {TextAnchor::MiddleCenter, {240, 100}, {80, 280}},  // past both sides
        {TextAnchor::UpperLeft, {240, 100}, {100, 260}},    // past the right and the bottom
        {TextAnchor::LowerRight, {240, 100}, {60, 300}},    // past the left and the top
    };
    // The same sums hold for an oversized box, whose offset turns negative and must not be cut to
    // zero: 240 wide in the middle starts at 100 + (200 - 240) / 2 = 80, 20 past each side.
    for (const Case& c : cases) {
        Vector2 at = AlignIn(r, c.size, c.a);
        EXPECT_FLOAT_EQ(at.x, c.topLeft.x) << static_cast<int>(c.a);
        EXPECT_FLOAT_EQ(at.y, c.topLeft.y) << static_cast<int>(c.a);
    }
}

TEST_F(Controls, ATextsAlignmentIsReadByNameAndStartsInTheMiddle) {
    auto* label = Make<Text>("Parrafo");
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    const FieldInfo* field = Registry::Builtin().Find("Text")->FindField("alignment");
    ASSERT_NE(field, nullptr);
    aula::testing::NoSceneContext ctx;
    field->read(*label, json("UpperLeft"), ctx);
    EXPECT_EQ(label->alignment, TextAnchor::UpperLeft);
    // An unknown name, a name in the wrong case, a number and a boolean: each must throw and leave
    // the earlier alignment untouched.
    for (const json& bad : {json("Arriba"), json("upperLeft"), json(9), json(true)}) {
        try {
            field->read(*label, bad, ctx);
            ADD_FAILURE() << bad.dump() << " was read";
        } catch (const LoadError& e) {
            EXPECT_EQ(e.expected,
                      "one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, "
                      "LowerCenter, LowerRight")
                << bad.dump();
        }
        EXPECT_EQ(label->alignment, TextAnchor::UpperLeft) << bad.dump();
    }
}

// From a scene file: fields in the file's order, references to graphics, no announcements while
// the file is read, and a click whose list sets a slider that passes its value on.
TEST(UiScene, ControlsFromASceneFile) {
    // Boton's list calls Zoom with a fixed argument; Zoom's list gives none, so Barra receives
    // whatever value Zoom announces.
    const char* text = R"({"aula": 1, "name": "UI", "objects": [{"name": "Canvas", "children": [
      {"name": "Boton", "position": [100, 100, 0], "components": [
        {"type": "RectTransform", "fields": {"size": [80, 40]}},
        {"type": "Text", "fields": {"text": "Ir"}},
        {"type": "Button", "fields": {"onClick": [
          {"target": {"ref": "Canvas/Zoom", "component": "Slider"}, "method": "SetValue", "arg": 0.25}]}}]},
      {"name": "Zoom", "components": [{"type": "Slider", "fields": {"minValue": 10, "maxValue": 60, "value": 20,
        "onValueChanged": [{"target": {"ref": "Canvas/Barra", "component": "Scrollbar"}, "method": "SetValue"}]}}]},
      {"name": "Barra", "components": [{"type": "Scrollbar"}]},
      {"name": "Campo", "components": [{"type": "InputField", "fields": {
          "textComponent": {"ref": "Canvas/Campo/Texto", "component": "Text"},
          "placeholder": {"ref": "Canvas/Campo/Pista", "component": "Text"}, "text": "hola"}}],
       "children": [{"name": "Texto", "components": [{"type": "Text"}]},
                    {"name": "Pista", "components": [{"type": "Text"}]}]}]}]})";
    Engine e(Registry::Builtin());
    e.scenes().SetProvider(
        [text](Engine& engine, int n, std::string& error) {
            FileError fe;
            auto s = LoadSceneText(engine, text, "ui.json", n, fe);
            if (!s) error = fe.Message();
            return s;
        },
        1);
    ASSERT_TRUE(e.LoadNow(0));
    Scene& s = *e.scene();
    auto* slider = s.FindPath("Canvas/Zoom")->GetComponent<Slider>();
    auto* bar = s.FindPath("Canvas/Barra")->GetComponent<Scrollbar>();
    EXPECT_FLOAT_EQ(slider->value(), 20);
    EXPECT_FLOAT_EQ(bar->value(), 0);  // the slider's starting value was not announced
    EXPECT_EQ(s.FindPath("Canvas/Campo/Texto")->GetComponent<Text>()->text, "hola");
    EXPECT_FALSE(s.FindPath("Canvas/Campo/Pista")->GetComponent<Text>()->enabled());

    // The button is 80 by 40 with its pivot in the middle, so (100, 100) is its centre. Press and
    // release fall in separate frames on the same object, which makes a click.
    e.input().PointerPress({100, 100});
    e.Step(1.0 / 60);
    e.input().PointerRelease();
    e.Step(1.0 / 60);
    // The static argument 0.25 is clamped to the slider's bounds, which passes 10 on.
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // Barra was handed 10 and clamps it to its own upper end.
    EXPECT_FLOAT_EQ(bar->value(), 1);
}

}  // namespace

// A button whose click presses itself, and two that press each other: each press goes round at
// most eight deep, then one error line names the list and its object, and the frame goes on.
TEST(UiScene, AClickListThatLeadsBackToItselfIsCutShort) {
    const char* text = R"({"aula": 1, "name": "Ciclo", "objects": [{"name": "Canvas", "children": [
      {"name": "Solo", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "Canvas/Cuenta", "component": "Slider"}, "method": "SetValue", "arg": 1},
        {"target": {"ref": "Canvas/Solo", "component": "Button"}, "method": "Press"}]}}]},
      {"name": "A", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "Canvas/B", "component": "Button"}, "method": "Press"}]}}]},
      {"name": "B", "components": [{"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "Canvas/A", "component": "Button"}, "method": "Press"}]}}]},
      {"name": "Cuenta", "components": [{"type": "Slider", "fields": {"maxValue": 100}}]}]}]})";
    Engine e(Registry::Builtin());
    e.scenes().SetProvider(
        [text](Engine& engine, int n, std::string& error) {
            FileError fe;
            auto s = LoadSceneText(engine, text, "ciclo.json", n, fe);
            if (!s) error = fe.Message();
            return s;
        },
        1);
    ASSERT_TRUE(e.LoadNow(0));
    Scene& s = *e.scene();
    int runs = 0;
    // This listener runs once for each pass through Solo's list, beside the calls from the file,
    // so it counts the passes; the press beyond the limit is refused before reaching it.
    s.FindPath("Canvas/Solo")->GetComponent<Button>()->onClick.AddListener([&] { ++runs; });
    s.FindPath("Canvas/Solo")->GetComponent<Button>()->Press();
    EXPECT_EQ(runs, kMaxEventDepth);
    // The loop starts at A, so A's list is the first to reach the limit and the one named in the
    // error; B's list is never refused.
    s.FindPath("Canvas/A")->GetComponent<Button>()->Press();
    e.Step(1.0 / 60);  // the frame goes on
    std::vector<std::string> errors;
    for (auto& line : e.log().Lines())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    // Comparing the whole list shows that each outer press leaves a single error, not one for
    // every level that unwinds.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Event Button.onClick on 'Canvas/Solo' is already running 8 deep (its calls lead back to "
                          "it); this call is refused",
                          "Event Button.onClick on 'Canvas/A' is already running 8 deep (its calls lead back to "
                          "it); this call is refused"}));
    // Once the presses have unwound, the next one goes round again.
    s.FindPath("Canvas/Solo")->GetComponent<Button>()->Press();
    // The same number again, because each return lowers the depth; a count left at the limit would
    // refuse this press outright.
    EXPECT_EQ(runs, 2 * kMaxEventDepth);
}
