/*
 * Loads a small scene with a tracker, a picture target and a light, then raises the controller's
 * events through its registered operations. Both kinds of receiver are checked: listeners added at
 * run time, which log what they got, and a call written in the scene.
 */
#include "engine/packages/ImageTarget.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"

using namespace aula;

namespace {

// Subscribes to the four events and writes what each brought.
struct Subscriber {
    std::vector<std::string> seen;
    // The listeners hold pointers to this subscriber and to the controller, so both must exist
    // whenever an event is raised.
    void Subscribe(ImageTargetController* c) {
        // The name is read when the event is raised, not when the listener is added.
        c->targetFound.AddListener([this, c] { seen.push_back("found " + c->target().name); });
        c->targetLost.AddListener([this] { seen.push_back("lost"); });
        c->targetLoad.AddListener([this](bool ok) { seen.push_back(std::string("load ") + (ok ? "true" : "false")); });
        c->targetUnload.AddListener([this](bool ok) { seen.push_back(std::string("unload ") + (ok ? "true" : "false")); });
    }
};

TEST(ImageTargetController, ReadsItsTargetFromTheSceneAndRaisesItsEventsByName) {
    Engine e(Registry::Builtin());
    FileError error;
    // The controller refers to Luz before the text defines it, so references have to resolve
    // whatever the order of objects. Luz starts inactive so that the call on found leaves a
    // visible change.
    auto scene = LoadSceneText(e, R"({"aula": 1, "objects": [
        {"name": "Session", "components": [{"type": "CameraDevice"}],
         "children": [{"name": "ImageTracker", "components": [{"type": "ImageTracker"}]}]},
        {"name": "ImageTarget_NUVA", "components": [
          {"type": "ImageTargetController",
           "fields": {"targetId": 3, "targetName": "tarjeta", "size": [0.2, 0.1],
                      "tracker": {"ref": "Session/ImageTracker"},
                      "targetFound": [{"target": {"ref": "Luz"}, "method": "SetActive", "arg": true}]}}]},
        {"name": "Luz", "active": false}]})",
                               "ar.json", -1, error);
    ASSERT_NE(scene, nullptr) << error.Message();
    Scene& s = *scene;
    auto* c = s.FindPath("ImageTarget_NUVA")->GetComponent<ImageTargetController>();
    EXPECT_EQ(c->target().runtimeId, 3);
    EXPECT_EQ(c->target().name, "tarjeta");
    EXPECT_EQ(c->size, (Vector2{0.2f, 0.1f}));
    ASSERT_NE(c->tracker.Get(), nullptr);
    EXPECT_EQ(c->tracker->gameObject().name, "ImageTracker");
    Subscriber who;
    who.Subscribe(c);

    // The operations a timeline's `event` reaches, with the arguments they take.
    const TypeInfo* type = c->Type();
    const std::pair<const char*, ArgKind> ops[] = {
        {"found", ArgKind::None}, {"lost", ArgKind::None}, {"load", ArgKind::Bool}, {"unload", ArgKind::Bool}};
    for (auto [name, arg] : ops) {
        // Asserted rather than expected, because the next line dereferences the result.
        ASSERT_NE(type->FindOp(name), nullptr) << name;
        EXPECT_EQ(type->FindOp(name)->arg, arg) << name;
    }
    // Load with false and unload with true show that the flag is passed on, and found raised twice
    // shows that a listener stays subscribed after its first call.
    type->FindOp("load")->invoke(*c, Arg(false));
    type->FindOp("found")->invoke(*c, Arg());
    type->FindOp("lost")->invoke(*c, Arg());
    type->FindOp("found")->invoke(*c, Arg());
    type->FindOp("unload")->invoke(*c, Arg(true));
    EXPECT_EQ(who.seen,
              (std::vector<std::string>{"load false", "found tarjeta", "lost", "found tarjeta", "unload true"}));
    // Still active after lost, since the scene attaches a call to found alone.
    EXPECT_TRUE(s.FindPath("Luz")->activeSelf());  // the scene's own call on found
}

}  // namespace
