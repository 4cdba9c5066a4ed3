/*
 * Runs the map switch frame by frame, on a small scene built in code and once on a scene loaded
 * from text. The fixture tests let one frame pass first, so that the behaviour picks up its
 * gestures, then open the map, change the zoom or place the camera and check the outcome. What
 * happened is read from the objects themselves, from the engine's trace of shows and hides, and
 * from its log.
 */
#include "activities/choice/BehaviourButtonsMap.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;

namespace {

// A walking camera, a map camera with zoom (10 to 60, fully out at the start) and pan, the
// walking interface and the map's arrow signs; the map is closed.
class MapTest : public aula::testing::ShellFixture {
protected:
    BehaviourButtonsMap* map = nullptr;
    Object* tercera = nullptr;
    Object* mapa = nullptr;
    Object* interfaz = nullptr;
    Object* flechas = nullptr;
    CameraZoom* zoom = nullptr;
    CameraPan* pan = nullptr;

    MapTest() { Build(); }
    // The behaviour is given no zoom or pan here; it has to find both on the map camera in its
    // first frame. The zoom is set to 60 before that frame, so 60 is what the behaviour reads as
    // its starting zoom.
    void Build(bool withGestures = true) {
        tercera = Make("CamaraTercera");
        mapa = Make("CamaraMapa");
        mapa->transform.SetLocalPosition({-100, 400, -50});
        mapa->AddComponent<Camera>()->orthographic = true;
        if (withGestures) {
            zoom = mapa->AddComponent<CameraZoom>();
            zoom->SetZoom(60);
            pan = mapa->AddComponent<CameraPan>();
        }
        mapa->SetActive(false);
        interfaz = Make("Interfaz");
        flechas = Make("Flechas");
        flechas->SetActive(false);
        map = Make("Mapa")->AddComponent<BehaviourButtonsMap>();
        map->_CameraThridPerson = tercera;
        map->_CameraMap = mapa;
        map->_Interfaz = interfaz;
        map->_ArrowCartels = flechas;
    }
    // The new scene replaces the old one, so the fixture's scene pointer is fetched again before
    // Build makes objects in it. Without gestures, zoom and pan are not assigned and must not be
    // used afterwards.
    void Rebuild(bool withGestures) {
        engine.NewScene("Test", 0);
        scene = engine.scene();
        Build(withGestures);
    }
    // The argument is the event count taken before the call under test, so only later events are
    // joined, in the order they happened; events of other kinds are skipped.
    std::string ShowsAndHidesSince(size_t first) {
        std::string out;
        for (size_t k = first; k < engine.trace().Events().size(); ++k) {
            const TraceEvent& e = engine.trace().Events()[k];
            if (e.kind == "show" || e.kind == "hide") out += e.kind + " " + e.text + "; ";
        }
        return out;
    }
    Vector3 Local() const { return mapa->transform.localPosition(); }
};

TEST_F(MapTest, BeforeTheFirstFrameTakesTheGesturesAndLogsTheStartPosition) {
    Frames(1);
    EXPECT_EQ(map->_mapCameraZoom.Get(), zoom);
    EXPECT_EQ(map->_mapCameraPan.Get(), pan);
    EXPECT_FLOAT_EQ(map->_zoom, 60);
    // Pan is already off after the first frame, because the zoom starts at its widest.
    EXPECT_FALSE(pan->enabled());
    EXPECT_EQ(map->_posCamera, (Vector3{-100, 400, -50}));
    EXPECT_TRUE(engine.log().Contains("(-100, 400, -50)"));
}

TEST_F(MapTest, OpenAndCloseSwapCamerasAndInterfaceInOrder) {
    Frames(1);
    size_t first = engine.trace().Events().size();
    map->OpenMap();
    // The text fixes the order as well as the set: opening hides the walking camera before it
    // shows the map's, while closing shows the walking camera before it hides the map's.
    EXPECT_EQ(ShowsAndHidesSince(first), "hide CamaraTercera; show CamaraMapa; hide Interfaz; show Flechas; ");
    first = engine.trace().Events().size();
    map->CloseMap();
    EXPECT_EQ(ShowsAndHidesSince(first), "show CamaraTercera; show Interfaz; hide CamaraMapa; hide Flechas; ");
}

TEST_F(MapTest, PansOnlyWhileZoomedInAndSnapsBackWhenFullyOut) {
    Frames(1);
    map->OpenMap();
    zoom->ZoomIn();
    Frames(1);
    EXPECT_TRUE(pan->enabled());
    // One step in takes the zoom from 60 to 55, and the camera's size has followed by the next
    // frame.
    EXPECT_FLOAT_EQ(mapa->GetComponent<Camera>()->orthographicSize, 55);
    // A drag of 20 px to the left moves the map camera 20 units to the right.
    engine.input().PointerPress({300, 300});
    Frames(1);
    engine.input().PointerMove({280, 300});
    Frames(1);
    engine.input().PointerRelease();
    Frames(1);
    // -100 + 20 gives -80, which lies inside the rectangle, so the limits leave the drag as it is.
    EXPECT_EQ(Local(), (Vector3{-80, 400, -50}));
    // Back at 60 the map is fully out again: a single frame turns pan off and undoes the 20 units.
    zoom->SetZoom(60);
    Frames(1);
    EXPECT_FALSE(pan->enabled());
    EXPECT_EQ(Local(), (Vector3{-100, 400, -50}));
}

// From (200, 500) the first frame corrects only x, to 129, and the second y, to 434; the third
// shows that the camera then rests. The z of 7 stays as it was. The upper bounds 130 and 435
// themselves count as inside.
TEST_F(MapTest, KeepsTheMapCameraInsideItsRectangleOneCoordinateAFrame) {
    struct Case {
        Vector3 from;
        std::vector<Vector3> frames;  // the local position after each frame
    };
    const Case cases[] = {
        {{200, 500, 7}, {{129, 500, 7}, {129, 434, 7}, {129, 434, 7}}},
        {{-400, 100, 0}, {{-329, 100, 0}, {-329, 334, 0}}},
        {{130, 435, 0}, {{130, 435, 0}}},  // on the bounds: inside
        {{0, 335, 0}, {{0, 335, 0}}},
        {{-330.5f, 400, 0}, {{-329, 400, 0}}},
        {{0, 334.9f, 0}, {{0, 334, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.x);
        Rebuild(true);
        zoom->SetZoom(40);  // zoomed in: the camera is not put back at its start
        Frames(1);
        mapa->transform.SetLocalPosition(c.from);
        for (const Vector3& expected : c.frames) {
            Frames(1);
            EXPECT_EQ(Local(), expected) << Local().x << ", " << Local().y;
        }
    }
}

TEST_F(MapTest, AMapCameraWithoutGesturesIsOnlyKeptInBounds) {
    Rebuild(false);
    Frames(1);
    // The warning is looked for in the second to last line. With fewer than two lines the unsigned
    // subtraction below would wrap round, so the test stops here instead.
    ASSERT_GE(engine.log().Lines().size(), 2u);
    const LogLine& warning = engine.log().Lines()[engine.log().Lines().size() - 2];
    EXPECT_EQ(warning.level, LogLevel::Warning);
    EXPECT_NE(warning.text.find("has no CameraZoom and CameraPan"), std::string::npos) << warning.text;
    mapa->transform.SetLocalPosition({300, 400, 0});
    Frames(1);
    EXPECT_EQ(Local(), (Vector3{129, 400, 0}));
}

// The field and operation names a scene file uses, end to end.
TEST(BehaviourButtonsMapScene, ASceneFileWiresTheMapAndItsGestures) {
    Engine engine(Registry::Builtin());
    // A reference with # points to an object's id, one without it to a name. The zoom and pan
    // fields are left out of the map's entry because the behaviour fills them itself.
    const std::string text = R"({"aula": 1, "name": "Mapa", "objects": [
      {"name": "CamaraTercera"},
      {"name": "CamaraMapa", "id": "mapa", "active": false, "position": [-100, 400, -50], "components": [
        {"type": "Camera", "fields": {"orthographic": true}},
        {"type": "CameraZoom", "fields": {"minZoom": 20, "maxZoom": 80, "step": 10, "zoom": 80}},
        {"type": "CameraPan", "fields": {"speed": 0.5}}]},
      {"name": "Interfaz", "children": [{"name": "AbrirMapa", "components": [
        {"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "fields": {"onClick": [
          {"target": {"ref": "#juego", "component": "BehaviourButtonsMap"}, "method": "OpenMap"}]}}]}]},
      {"name": "Flechas", "active": false},
      {"name": "Juego", "id": "juego", "components": [{"type": "BehaviourButtonsMap", "fields": {
        "_characterControl": null,
        "_CameraThridPerson": {"ref": "CamaraTercera"}, "_CameraMap": {"ref": "#mapa"},
        "_Interfaz": {"ref": "Interfaz"}, "_ArrowCartels": {"ref": "Flechas"}}}]}]})";
    ASSERT_EQ(aula::testing::LoadInlineScene(engine, text, "mapa.json"), "");
    Scene& scene = *engine.scene();
    engine.Step(1.0 / 60);
    auto* map = scene.FindPath("Juego")->GetComponent<BehaviourButtonsMap>();
    auto* zoom = scene.FindPath("CamaraMapa")->GetComponent<CameraZoom>();
    EXPECT_EQ(map->_mapCameraZoom.Get(), zoom);
    // The 80 comes from the zoom field in the text, which equals maxZoom there, so the map starts
    // fully out.
    EXPECT_FLOAT_EQ(map->_zoom, 80);
    EXPECT_FLOAT_EQ(scene.FindPath("CamaraMapa")->GetComponent<Camera>()->orthographicSize, 80);
    // The press reaches OpenMap through the button's onClick entry, not through a direct call.
    scene.FindPath("Interfaz/AbrirMapa")->GetComponent<Button>()->Press();
    EXPECT_TRUE(scene.FindPath("CamaraMapa")->activeSelf());
    EXPECT_FALSE(scene.FindPath("Interfaz")->activeSelf());
    // With a step of 10 the zoom goes from 80 to 70, below its maximum, so the next frame turns
    // pan on.
    zoom->ZoomIn();
    engine.Step(1.0 / 60);
    EXPECT_TRUE(scene.FindPath("CamaraMapa")->GetComponent<CameraPan>()->enabled());
}

}  // namespace
