#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"

using namespace aula;
using namespace aula::testing;
using Lines = std::vector<std::string>;

namespace {

struct MouseRecorder : Behaviour, MouseHandler, PointerHandler {
    explicit MouseRecorder(Lines* out) : out(out) {}
    Lines* out;
    void OnMouseDown() override { out->push_back("MouseDown"); }
    void OnMouseDrag() override { out->push_back("MouseDrag"); }
    void OnMouseUp() override { out->push_back("MouseUp"); }
    void OnMouseUpAsButton() override { out->push_back("MouseUpAsButton"); }
    uint32_t PointerEvents() const override { return PointerDown | PointerUp | PointerClick; }
    void OnPointerDown(PointerEventData&) override { out->push_back("PointerDown"); }
    void OnPointerUp(PointerEventData&) override { out->push_back("PointerUp"); }
    void OnPointerClick(PointerEventData&) override { out->push_back("PointerClick"); }
};

// A main camera 10 units behind a 2 x 2 box at the origin, whose centre is the screen's centre.
struct PointerTest : PhysicsFixture {
    Lines out;
    BoxCollider* pieza;
    void SetUp() override {
        Object* cam = At("Main Camera", {0, 0, -10});
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        pieza = Box("Pieza", {0, 0, 0}, {2, 2, 2});
        pieza->gameObject().AddComponent<MouseRecorder>(&out);
        Steps(1);
    }
    Lines Frame() {
        Steps(1);
        return std::exchange(out, {});
    }
};

}  // namespace

// The event system was made before the physics world, so its events of a frame come first.
TEST_F(PointerTest, PressedColliderGetsDownDragAndUp) {
    Input& in = e.input();
    in.PointerPress({640, 360});
    EXPECT_EQ(Frame(), (Lines{"PointerDown", "MouseDown"}));
    in.PointerMove({1200, 700});  // off the collider: the drag goes on
    EXPECT_EQ(Frame(), Lines{"MouseDrag"});
    EXPECT_EQ(Frame(), Lines{"MouseDrag"});
    in.PointerRelease();
    EXPECT_EQ(Frame(), (Lines{"PointerUp", "MouseUp"}));
    // Pressed and released over it.
    in.PointerPress({650, 370});
    EXPECT_EQ(Frame(), (Lines{"PointerDown", "MouseDown"}));
    in.PointerRelease();
    EXPECT_EQ(Frame(), (Lines{"PointerUp", "PointerClick", "MouseUp", "MouseUpAsButton"}));
    // A press beside it reaches nothing, nor does its release.
    in.PointerPress({100, 100});
    EXPECT_EQ(Frame(), Lines{});
    in.PointerMove({640, 360});
    EXPECT_EQ(Frame(), Lines{});
    in.PointerRelease();
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(PointerTest, DestroyedWhileHeldGetsNothingMore) {
    e.input().PointerPress({640, 360});
    EXPECT_EQ(Frame(), (Lines{"PointerDown", "MouseDown"}));
    s.Destroy(&pieza->gameObject());
    Steps(1);
    out.clear();
    EXPECT_EQ(Frame(), Lines{});
    e.input().PointerRelease();
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(PointerTest, EventSystemFindsCollidersThroughTheMainCamera) {
    EventSystem& events = s.System<EventSystem>();
    EXPECT_EQ(events.Raycast({640, 360}), &pieza->gameObject());
    EXPECT_EQ(events.Raycast({10, 10}), nullptr);
    Vector2 screen;
    ASSERT_TRUE(events.TryScreenPointOf(pieza->gameObject(), screen));
    EXPECT_EQ(screen, Vector2(640, 360));
    // Without a main camera nothing is found.
    s.FindPath("Main Camera")->tag = "Untagged";
    EXPECT_EQ(events.Raycast({640, 360}), nullptr);
    EXPECT_FALSE(events.TryScreenPointOf(pieza->gameObject(), screen));
}

// An EventTrigger on a collider's object runs its down and up lists for presses on the collider.
TEST_F(PointerTest, EventTriggerOnAColliderRunsItsLists) {
    auto* trigger = pieza->gameObject().AddComponent<EventTrigger>();
    Lines lists;
    trigger->onPointerDown.AddListener([&] { lists.push_back("down"); });
    trigger->onPointerUp.AddListener([&] { lists.push_back("up"); });
    Input& in = e.input();
    in.PointerPress({640, 360});
    Frame();
    in.PointerRelease();
    Frame();
    in.PointerPress({10, 10});  // beside the box
    Frame();
    in.PointerRelease();
    Frame();
    EXPECT_EQ(lists, (Lines{"down", "up"}));
}

namespace {

struct HoverRecorder : Behaviour, PointerHandler {
    explicit HoverRecorder(Lines* out) : out(out) {}
    Lines* out;
    uint32_t PointerEvents() const override { return PointerEnter | PointerExit; }
    void OnPointerEnter(PointerEventData&) override { out->push_back("Enter " + gameObject().name); }
    void OnPointerExit(PointerEventData&) override { out->push_back("Exit " + gameObject().name); }
};

}  // namespace

// A pointer that rests still sees what comes under it and goes: a collider moved by code, a body
// falling through, the camera turned away.
TEST_F(PointerTest, ARestingPointerSeesCollidersAndTheCameraMove) {
    pieza->gameObject().AddComponent<HoverRecorder>(&out);
    e.input().PointerMove({640, 360});
    EXPECT_EQ(Frame(), Lines{"Enter Pieza"});
    EXPECT_EQ(Frame(), Lines{});
    pieza->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(Frame(), Lines{"Exit Pieza"});

    SphereCollider* bola = Ball("Bola", {0, 3, 0}, 0.5f);
    Body(bola);
    bola->gameObject().AddComponent<HoverRecorder>(&out);
    Lines seen;
    for (int i = 0; i < 90; ++i) {
        Lines frame = Frame();
        seen.insert(seen.end(), frame.begin(), frame.end());
    }
    EXPECT_EQ(seen, (Lines{"Enter Bola", "Exit Bola"}));

    s.FindPath("Main Camera")->transform.SetPosition({5, 0, -10});
    EXPECT_EQ(Frame(), Lines{"Enter Pieza"});
    EXPECT_EQ(Frame(), Lines{});
}
