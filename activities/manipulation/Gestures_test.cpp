// Pointer gestures: the status words, pieces dropped on zones for both sorting managers, the 2D
// and 3D drags and the snap pieces.
#include <gtest/gtest.h>

#include <algorithm>

#include "activities/manipulation/DragDropM3U4.h"
#include "activities/manipulation/Gestures2DCollider.h"
#include "activities/manipulation/Gestures3DCollider.h"
#include "activities/manipulation/testing/SortingFixture.h"
#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/input/Input.h"

using namespace aula;

namespace {

// Plays whole pointer gestures against a sorting board and keeps a history of the label, so a test
// can check both the outcome and the words the learner saw.
class GesturesTest : public aula::testing::SortingFixture {
protected:
    Text* label = nullptr;
    std::vector<std::string> words;  // the label's text after each frame, when it changed

    // Samples the label once per frame, so when several events fall in one frame only the last
    // word is recorded, and a repeated word is not added again.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            if (label && (words.empty() || words.back() != label->text)) words.push_back(label->text);
        }
    }
    // Press at `from`, drag to `to` over a few frames, release there.
    void DragTo(Vector2 from, Vector2 to) {
        Input& in = engine.input();
        in.PointerMove(from);
        // A frame of hovering before the press lets the enter word be seen on its own.
        Step(1);
        in.PointerPress(from);
        Step(1);
        in.PointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
        // The halfway stop splits the movement, so the drag has begun before the pointer reaches
        // its target.
        Step(2);
        in.PointerMove(to);
        // The pointer rests on the target for several frames before letting go, giving the piece
        // time to meet the zone it will be judged on.
        Step(4);
        in.PointerRelease();
        Step(1);
    }
    // Moves, presses and releases at one point, so no drag begins between press and release.
    void Click(Vector2 at) {
        engine.input().PointerMove(at);
        Step(1);
        engine.input().PointerPress(at);
        Step(1);
        engine.input().PointerRelease();
        Step(1);
    }
    // M is the manager under test and G the gesture its pieces get; the two must belong together,
    // as Manager3D with GesturesUI.
    template <class M, class G>
    M* Sorting(int n) {
        M* m = Build<M>(n);
        label = UiText("Estado", scene->FindPath("Canvas"));
        GivePiecesGestures<G>(m, label);
        // Frames is used here instead of Step so that the label's text before the first gesture
        // stays out of words.
        Frames(1);
        m->Ocultar2(0);
        Frames(3);
        return m;
    }
    Vector2 At(Object* o) { return {o->transform.position().x, o->transform.position().y}; }
    // The zone of the place where the named fruit stands.
    Object* ZoneOf(const std::string& fruta) {
        // Order and zones share an index, so the position of the name in the order is the position
        // of its zone.
        std::vector<std::string> order = Order();
        for (size_t k = 0; k < order.size(); ++k)
            if (order[k] == fruta) return zones[k];
        // A name that is not in the order gives null, which callers must not pass to At.
        return nullptr;
    }
};

TEST_F(GesturesTest, APieceDraggedOntoItsZoneIsJudgedAtTheClickAndTheLabelShowsEveryWord) {
    auto* m = Sorting<Manager3D, GesturesUI>(3);
    Object* piece = pieces[0];
    Object* zone = ZoneOf(piece->name);
    // Place counts from 1 and boxes from 0, so a zone of place 2 belongs to boxes[1].
    size_t place = static_cast<size_t>(Record(zone).Place - 1);
    DragTo(At(piece), At(zone));
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front(), "El ratón está encima");
    EXPECT_NE(std::find(words.begin(), words.end(), "Está siendo arrastrado"), words.end());
    EXPECT_EQ(words.back(), "Ha sido pulsado") << "the judgement hides the piece in its click, before its drag ends";
    EXPECT_TRUE(engine.log().Contains("siiii"));
    EXPECT_EQ(m->intentos, 1);
    EXPECT_EQ(m->aciertos, 1);
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_TRUE(BoxColour(boxes[place]) == Manager3DBase::kVerde);
    EXPECT_EQ(Record(zone)._Fruta, piece->name);
    EXPECT_EQ(LastCue(), "1");
}

TEST_F(GesturesTest, APieceReleasedOverNoZoneGoesBackAndAClickAloneLeavesItThere) {
    auto* m = Sorting<Manager3D, GesturesUI>(3);
    Object* piece = pieces[1];
    Vector2 start = At(piece);
    // The point (700, 650) lies over no zone, so this release must not count as an attempt.
    DragTo(start, {700, 650});
    EXPECT_TRUE(At(piece) == start);
    EXPECT_EQ(words.back(), "Va a ser soltado") << "the click comes before the end of the drag";
    // Clearing the history makes the last word below come from the click and not from the drag
    // before it.
    words.clear();
    Click(start);
    EXPECT_TRUE(At(piece) == start);
    EXPECT_EQ(words.back(), "Ha sido pulsado");
    EXPECT_EQ(m->intentos, 0);
}

// Piece A lies on a zone whose judgement changed nothing (no such fruit there); piece B's drag then
// passes over another zone. A click on A alone judges A on its own zone.
TEST_F(GesturesTest, AClickWithoutADragJudgesThePieceWithItsOwnLastZone) {
    auto* m = Sorting<Manager3D, GesturesUI>(3);
    Object* a = pieces[0];
    Object* b = pieces[1];
    // With a fruit name that matches nothing, the judgement counts an attempt but hides neither
    // piece nor zone, so A can still be clicked later.
    Record(a)._Fruta = "ninguna";
    a->name = "Ninguna";  // a piece named like no fruit
    Object* zoneA = zones[0];
    DragTo(At(a), At(zoneA));
    ASSERT_EQ(m->intentos, 1);
    ASSERT_TRUE(zoneA->activeSelf()) << "a piece of no fruit changes nothing";
    Object* zoneB = zones[2];
    // Copied before B passes over the zone, to show afterwards that its record was not rewritten.
    const std::string zoneBFruit = Record(zoneB)._Fruta;
    Vector2 bStart = At(b);
    Input& in = engine.input();
    in.PointerMove(bStart);
    Step(1);
    in.PointerPress(bStart);
    Step(1);
    in.PointerMove(At(zoneB));
    Step(4);
    // B leaves zoneB again before the release, so B is not judged and the attempts stay at 1.
    in.PointerMove({700, 650});
    Step(4);
    in.PointerRelease();
    Step(1);
    // The manager still holds the zone B passed over, so the click on A has to put A's own zone
    // back before judging.
    ASSERT_TRUE(m->_drop == zoneB);
    Click(At(a));
    EXPECT_EQ(m->intentos, 2);
    EXPECT_TRUE(m->_drop == zoneA);
    EXPECT_TRUE(m->FruitActive == a);
    // Judging writes the piece's name into the record of the zone used, which shows here that
    // zoneA was the one.
    EXPECT_EQ(Record(zoneA)._Fruta, "Ninguna");
    EXPECT_EQ(Record(zoneB)._Fruta, zoneBFruit);
}

TEST_F(GesturesTest, GesturesUI2OffDragsNothingAndAfterADropItIsGone) {
    auto* m = Sorting<Manager3D1, GesturesUI2>(3);
    Object* piece = pieces[2];
    Vector2 start = At(piece);
    auto* g = piece->GetComponent<GesturesUI2>();
    g->enabledBehavior = false;
    DragTo(start, {700, 650});
    EXPECT_TRUE(At(piece) == start);
    // Switched off, the piece stays while the pointer moves away, hence the exit word; the begin
    // and drag words are missing, but the end of the drag still writes its own.
    EXPECT_EQ(words, (std::vector<std::string>{"El ratón está encima", "El ratón ya NO está encima", "Va a ser soltado"}));
    g->enabledBehavior = true;
    Object* zone = zones[0];
    // The piece did not move in the first drag, so start is still the point to grab it at.
    DragTo(start, At(zone));
    EXPECT_EQ(m->intentos, 1);
    EXPECT_EQ(piece->GetComponent<GesturesUI2>(), nullptr) << "it removed itself";
    EXPECT_TRUE(At(piece) == At(zone)) << "the piece lies on the zone";
    EXPECT_TRUE(piece->activeSelf());
    // The object is still there to be pressed, but the component that moved it is gone.
    DragTo(At(piece), {700, 650});
    EXPECT_TRUE(At(piece) == At(zone)) << "never dragged again";
    EXPECT_EQ(m->intentos, 1);
}

// Every pointer event writes its word, whichever gesture: here the piece of the second manager.
TEST_F(GesturesTest, EachPointerEventWritesItsStatusWord) {
    // The returned manager is not needed; the call is made for the board, the label and the
    // pieces.
    Sorting<Manager3D1, GesturesUI2>(1);
    auto* g = pieces[0]->GetComponent<GesturesUI2>();
    PointerEventData e;
    e.position = At(pieces[0]);
    struct Case {
        // A pointer to the handler lets one loop run through the six events; the call still goes
        // to the overriding version.
        void (GesturesUI2::*hook)(PointerEventData&);
        const char* word;
    };
    const Case cases[] = {{&GesturesUI2::OnPointerEnter, "El ratón está encima"},
                          {&GesturesUI2::OnPointerExit, "El ratón ya NO está encima"},
                          {&GesturesUI2::OnBeginDrag, "Va a ser arrastrado"},
                          {&GesturesUI2::OnDrag, "Está siendo arrastrado"},
                          {&GesturesUI2::OnEndDrag, "Va a ser soltado"},
                          {&GesturesUI2::OnPointerClick, "Ha sido pulsado"}};
    // The handlers are called directly, with no frames between them, so each word is read before
    // the next one replaces it.
    for (const Case& c : cases) {
        (g->*c.hook)(e);
        EXPECT_EQ(label->text, c.word);
    }
}

// A bare scene with one camera for the gestures that need no sorting board.
class PointerGesturesTest : public aula::testing::ShellFixture {
protected:
    Camera* camera = nullptr;
    void Eye(bool orthographic) {
        Object* eye = Make("Camara");
        eye->tag = "MainCamera";
        // From z -10, objects at z 0 and z 5 are in front of the camera and a plane at z -20 is
        // behind it.
        eye->transform.SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->orthographic = orthographic;
    }
};

// One release point and its outcome: dx 0.51 with dy 0 means releasing at (1.01, 0.25), where x
// alone is enough to refuse the snap.
struct SnapCase {
    const char* what;
    float dx, dy;  // where the piece is released, from its place
    bool snaps;
};

// The piece starts at (0, 0), its place at (0.5, 0.25) off it; the pointer moves in viewport
// units, one world unit across the whole screen.
TEST_F(PointerGesturesTest, SnapPieceLocksWithinHalfAUnitInBothAxesAndReturnsOtherwise) {
    const SnapCase cases[] = {{"0.5 in both", 0.5f, 0.5f, true},
                              {"0.51 in x", 0.51f, 0, false},
                              {"0.51 in y", 0, -0.51f, false},
                              {"on its place", 0, 0, true}};
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene per case keeps an earlier piece, its lock and its camera out of the next
        // one; the fixture's scene pointer must be renewed with it.
        engine.NewScene("Snap", 0);
        scene = engine.scene();
        Eye(true);
        camera->orthographicSize = 5;
        Object* place = Make("Lugar");
        // The start (0, 0) is itself within snapping range of this place, so a refused piece
        // ending there unlocked shows that the release point is what gets tested.
        place->transform.SetPosition({0.5f, 0.25f, 0});
        Object* piece = Make("Oso");
        piece->AddComponent<BoxCollider>()->size = {1, 1, 1};
        auto* snap = piece->AddComponent<DragDropM3U4>();
        snap->bearPlace = place;
        Frames(1);
        Input& in = engine.input();
        // The middle of the 1280 by 720 screen, viewport (0.5, 0.5), falls on the piece at the
        // origin.
        in.PointerPress({640, 360});
        Frames(1);
        // Pointer viewport movement = piece movement.
        float tx = 0.5f + c.dx, ty = 0.25f + c.dy;
        // In the first case tx is 1 and ty 0.75, so the pointer goes to (1920, 900), beyond the
        // screen edges, and the piece is still expected to follow.
        in.PointerMove({640 + tx * 1280, 360 + ty * 720});
        Frames(2);
        EXPECT_NEAR(piece->transform.position().x, tx, 1e-4);
        EXPECT_NEAR(piece->transform.position().y, ty, 1e-4);
        in.PointerRelease();
        Frames(1);
        EXPECT_EQ(snap->locked, c.snaps);
        Vector3 expected = c.snaps ? Vector3(0.5f, 0.25f, 0) : Vector3(0, 0, 0);
        EXPECT_TRUE(piece->transform.position() == expected);
        if (!c.snaps) continue;
        // Locked: presses and drags do nothing; a release leaves it on its place.
        in.PointerPress({640 + 0.5f * 72, 360 + 0.25f * 72});
        // Orthographic size 5 shows 10 units over 720 pixels, 72 to a unit, so the press at (676,
        // 378) hits the locked piece at (0.5, 0.25).
        Frames(1);
        in.PointerMove({100, 100});
        Frames(2);
        in.PointerRelease();
        Frames(1);
        EXPECT_TRUE(piece->transform.position() == Vector3(0.5f, 0.25f, 0));
    }
}

TEST_F(PointerGesturesTest, Gestures3DColliderSlidesInItsOwnDepthKeepingTheGrabbedPointUnderThePointer) {
    Eye(false);
    Object* label = Make("Estado");
    label->AddComponent<RectTransform>();
    Text* text = label->AddComponent<Text>();
    // Keeps the label from taking pointer events meant for the cube.
    text->raycastTarget = false;
    Object* cube = Make("Cubo");
    cube->transform.SetPosition({0.5f, 0.25f, 5});
    cube->AddComponent<BoxCollider>()->size = {2, 2, 2};
    auto* g = cube->AddComponent<Gestures3DCollider>();
    g->textBox = text;
    Frames(1);
    EXPECT_FLOAT_EQ(g->zAxis, 5);
    Vector3 grabbed = g->CalculateScreenPointToWoldOnPlane({660, 380, 0}, 5);
    Input& in = engine.input();
    in.PointerMove({660, 380});
    Frames(1);
    EXPECT_EQ(text->text, "El ratón está encima");
    in.PointerPress({660, 380});
    Frames(1);
    in.PointerMove({700, 400});  // the drag begins here: this point of the cube is grabbed
    Frames(1);
    // The offset is taken where the drag begins, at (700, 400), not at the press, so adding it
    // back gives the cube's old position.
    EXPECT_TRUE(cube->transform.position() == Vector3(0.5f, 0.25f, 5)) << "no jump at the grab";
    grabbed = g->CalculateScreenPointToWoldOnPlane({700, 400, 0}, 5);
    in.PointerMove({760, 430});
    Frames(1);
    EXPECT_EQ(text->text, "Está siendo arrastrado");
    Vector3 under = g->CalculateScreenPointToWoldOnPlane({760, 430, 0}, 5);
    EXPECT_NEAR(cube->transform.position().z, 5, 1e-4);
    // Offset as the gesture computes it, object minus pointer point; the sum below must land on
    // the cube's new position.
    Vector3 offset = Vector3(0.5f, 0.25f, 5) - grabbed;
    EXPECT_TRUE(cube->transform.position() == under + offset);
    in.PointerRelease();
    Frames(1);
    EXPECT_EQ(text->text, "Va a ser soltado");

    // A plane behind the camera is still met (the ray is a whole line); a parallel ray gives its origin.
    Vector3 behind = g->CalculateScreenPointToWoldOnPlane({640, 360, 0}, -20);
    // The plane is behind the camera, so the distance along the ray is negative and the result
    // still has z -20.
    EXPECT_NEAR(behind.z, -20, 1e-4);
    // Turned 90 degrees about y, the centre ray runs along x and has practically no z, which takes
    // the parallel branch.
    camera->transform().SetEulerAngles({0, 90, 0});
    Ray ray = camera->ScreenPointToRay({640, 360});
    EXPECT_TRUE(g->CalculateScreenPointToWoldOnPlane({640, 360, 0}, 5) == ray.origin);
}

// Kept as it is: the screen-to-world point at depth 0 is on the camera's plane, so the object
// takes the camera's depth.
TEST_F(PointerGesturesTest, Gestures2DColliderJumpsToTheWorldPointUnderThePointerAtTheCamerasDepth) {
    Eye(true);
    Object* chip = Make("Ficha");
    chip->AddComponent<BoxCollider2D>()->size = {2, 2};
    chip->AddComponent<Gestures2DCollider>();
    Frames(1);
    Input& in = engine.input();
    in.PointerPress({640, 360});
    Frames(1);
    in.PointerMove({712, 432});
    // This single frame covers both the drag's beginning and its first movement, so the chip has
    // already jumped.
    Frames(1);
    Vector3 expected = camera->ScreenToWorldPoint({712, 432, 0});
    EXPECT_TRUE(chip->transform.position() == expected);
    EXPECT_FLOAT_EQ(chip->transform.position().z, -10);
    // Several status words were attempted without a label, yet the warning is written once; the
    // camera exists, so it adds none.
    EXPECT_EQ(engine.log().Count(LogLevel::Warning), 1u) << "one line: no label to write to";
}

}  // namespace
