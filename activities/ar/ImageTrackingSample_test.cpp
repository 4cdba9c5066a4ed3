// The image-target screen: the four events logged, the found target opening the launcher's
// resource, and a scene without its target.
#include <gtest/gtest.h>

#include "activities/ar/ImageTrackingSample.h"
#include "shell/testing/ShellFixture.h"

using namespace aula;
using namespace aula::testing;
using ImageTracking_ImageTarget::ImageTrackingSample;

namespace {

// Builds a small tracking scene and raises the controller's events by hand. controller stays null
// when Build leaves it out, so only tests that build one may raise events.
class ImageTracking : public ShellFixture {
protected:
    ImageTargetController* controller = nullptr;
    ImageTrackingSample* screen = nullptr;
    SceneManagerVZ* launcher = nullptr;

    // Each flag removes one piece. Without launcher the entry object is still made, but the screen
    // holds no reference to it.
    struct Options {
        bool target = true;
        bool controller = true;
        bool launcher = true;
    };
    void Build(Options o) {
        Object* session = Make("Session");
        Object* tracker = Make("Tracker", session);
        auto* imageTracker = tracker->AddComponent<ImageTracker>();
        Make("Camara", session)->AddComponent<CameraDevice>();
        if (o.target) {
            Object* target = Make("ImageTarget_NUVA");
            if (o.controller) {
                controller = target->AddComponent<ImageTargetController>();
                controller->targetId = 3;
                controller->targetName = "tarjeta";
                controller->size = {1, 2};
                controller->tracker = imageTracker;
            }
        }
        Object* entry = Make("Entrada");
        launcher = entry->AddComponent<SceneManagerVZ>();
        launcher->n = 4;
        Object* o2 = Make("Pantalla");
        // The object is inactive while the component is added and its fields are set, so Awake
        // does not run too early. SetActive(true) then starts it with Session and the launcher
        // entry in place.
        o2->SetActive(false);
        screen = o2->AddComponent<ImageTrackingSample>();
        screen->Session = session;
        if (o.launcher) screen->_SceneManagerVZ = launcher;
        o2->SetActive(true);
        Frames(1);
    }
    std::vector<std::string> Info() {
        std::vector<std::string> out;
        for (const LogLine& l : engine.log().Lines())
            if (l.level == LogLevel::Info) out.push_back(l.text);
        return out;
    }
    int Warnings() {
        int n = 0;
        // The comparison adds 1 for a warning and 0 for any other level.
        for (const LogLine& l : engine.log().Lines()) n += l.level == LogLevel::Warning;
        return n;
    }
};

// The load succeeds and the unload fails, so both status words are covered. The whole list is
// compared: an extra info line or another order fails the test.
TEST_F(ImageTracking, EachEventIsLoggedWithTheTargetsValues) {
    Build({});
    controller->RaiseLoad(true);
    controller->RaiseLost();
    controller->RaiseUnload(false);
    EXPECT_EQ(Info(), (std::vector<std::string>{
                          "Load target {id = 3, name = tarjeta, size = (1.0, 2.0)} into Tracker => True",
                          "Lost target {id = 3, name = tarjeta}",
                          "Unload target {id = 3, name = tarjeta} => False",
                      }));
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(ImageTracking, TheFoundTargetOpensTheLaunchersResourceThenLogs) {
    Build({});
    controller->RaiseFound();
    // The setting is already written when RaiseFound returns; only the change of scene needs the
    // next frame.
    EXPECT_EQ(engine.settings().GetInt("Recurso"), 4);
    EXPECT_EQ(Info().back(), "Found target {id = 3, name = tarjeta}");
    Frames(1);
    EXPECT_EQ(SceneIndex(), 1);
}

// Found, lost and found again between two frames: the scene is requested twice and opens once.
TEST_F(ImageTracking, FoundLostFoundBetweenTwoFramesOpensTheSceneOnce) {
    Build({});
    controller->RaiseFound();
    controller->RaiseLost();
    controller->RaiseFound();
    EXPECT_EQ(Info().size(), 3u);
    int scenes = 0;
    // Counting starts at the present end of the trace, so scene events from the setup are left
    // out.
    size_t first = engine.trace().Events().size();
    // Two frames give a second pending request the time to open the scene again, which the count
    // would show.
    Frames(2);
    for (size_t k = first; k < engine.trace().Events().size(); ++k) scenes += engine.trace().Events()[k].kind == "scene";
    EXPECT_EQ(scenes, 1);
    EXPECT_EQ(SceneIndex(), 1);
}

TEST_F(ImageTracking, LoadAndUnloadKeepTheLoadedFlagOnlyWhenTheySucceed) {
    Build({});
    struct Step {
        bool load;
        bool status;
        bool loaded;
    };
    // The steps build on one another: a failed load leaves false, a good one sets true, a failed
    // unload keeps true and a good one clears it.
    for (const Step& s : std::vector<Step>{{true, false, false}, {true, true, true}, {false, false, true}, {false, true, false}}) {
        if (s.load) controller->RaiseLoad(s.status);
        else controller->RaiseUnload(s.status);
        EXPECT_EQ(screen->Loaded(controller), s.loaded) << (s.load ? "load " : "unload ") << s.status;
    }
    EXPECT_EQ(Info()[0], "Load target {id = 3, name = tarjeta, size = (1.0, 2.0)} into Tracker => False");
}

TEST_F(ImageTracking, WithoutALauncherTheFoundTargetIsStillLogged) {
    Build({.launcher = false});
    controller->RaiseFound();
    EXPECT_EQ(Info().back(), "Found target {id = 3, name = tarjeta}");
    // The one warning comes from the found handler; the session and target are there, so Awake
    // adds none.
    EXPECT_EQ(Warnings(), 1);
    Frames(1);
    EXPECT_EQ(SceneIndex(), 0);
    EXPECT_EQ(engine.settings().GetInt("Recurso"), 0);
}

// A scene without its target object or controller: one line, nothing subscribed.
TEST_F(ImageTracking, AMissingTargetOrControllerLogsOnceAndSubscribesNothing) {
    for (bool hasObject : {false, true}) {
        SCOPED_TRACE(hasObject ? "no controller" : "no object");
        // Both rounds share one engine, so without clearing, the first round's warning would make
        // the second count 2.
        engine.log().Clear();
        Build({.target = hasObject, .controller = false});
        EXPECT_EQ(Warnings(), 1);
        EXPECT_TRUE(Info().empty());
        // Awake returned before it added an entry, so the lookup finds nothing and reads false.
        EXPECT_FALSE(screen->Loaded(nullptr));
        // The next round builds in a new scene, apart from the objects of this one.
        scene = &engine.NewScene("Otra", 0);
    }
}

TEST_F(ImageTracking, AGoneScreenHearsNoMoreEvents) {
    Build({});
    // The controller sits on another object and outlives the screen, so its events still reach the
    // handlers. They must find their Ref to the screen empty and do nothing: no log line and no
    // scene.
    screen->gameObject().SetActive(false);
    screen->Destroy(&screen->gameObject());
    Frames(1);
    controller->RaiseFound();
    controller->RaiseLoad(true);
    EXPECT_TRUE(Info().empty());
    Frames(1);
    EXPECT_EQ(SceneIndex(), 0);
}

}  // namespace
