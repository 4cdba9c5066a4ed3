/*
 * Drives a real Engine in fixed steps and checks what an Animator shows afterwards: state, time,
 * log lines, trace entries and the calls a probe component received. The fixture builds one object
 * with the probe, the animator and a three-state controller whose clips differ in length and
 * looping; tests alter clips and transitions in place before stepping. Expected times follow from
 * frame counts, with some slack at boundaries because the time is a sum of rounded steps. The last
 * two tests do without the fixture: they read assets from JSON and look up registered names.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/math/Numbers.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/testing/ReadAsset.h"

using namespace aula;
using aula::testing::ReadAsset;

namespace {

// Receives animation events by operation name.
struct AnimEventProbe : Behaviour {
    // Kept in call order, so tests can compare both which events fired and their sequence.
    std::vector<std::string> calls;
    void Hide() { calls.push_back("Hide"); }
    void Wait(float seconds) { calls.push_back("Wait " + FormatFloat(seconds)); }
    // Destroys the object that holds both this probe and the animator while the animator is still
    // sending the event.
    void Vanish() { scene().DestroyImmediate(&gameObject()); }
    // Enters another state from inside an event, which changes the animator's entry count in the
    // middle of its event loop.
    void Next() {
        calls.push_back("Next");
        GetComponent<Animator>()->Play("Luces_Mal");
    }
};

}  // namespace

// Events find operations by these strings, not by the C++ names, so clips in the tests must use
// them.
AULA_TYPE(AnimEventProbe) {
    type.Op("Hide", &AnimEventProbe::Hide).Op("Wait", &AnimEventProbe::Wait).Op("Next", &AnimEventProbe::Next)
        .Op("Vanish", &AnimEventProbe::Vanish);
}

namespace {

struct AnimatorTest : ::testing::Test {
    // Members are initialized in declaration order, and each one builds on those above: the scene
    // needs the engine, and Controller() adds to the scene.
    Engine engine{Registry::Builtin()};
    Scene& scene = engine.NewScene();
    Object* luces = scene.CreateObject("Luces");
    AnimEventProbe* probe = luces->AddComponent<AnimEventProbe>();
    Animator* animator = luces->AddComponent<Animator>();
    AssetRef<AnimatorController> controller = Controller("Panel", {"Luces_Idle", "Luces_Bien", "Luces_Mal"});

    AnimatorTest() {
        // The controller already names these states; clips are looked up by name when needed, so
        // adding them afterwards is enough.
        Clip("Luces_Idle", 1, true);
        Clip("Luces_Bien", 2, false);
        Clip("Luces_Mal", 0.5f, false);
        // Leaves a swap pending: the first getter answers for it, and the first setter, Play or
        // Update applies it.
        animator->runtimeAnimatorController = controller;
    }
    AssetRef<AnimationClip> Clip(const char* name, float length, bool loop) {
        auto c = std::make_shared<AnimationClip>();
        c->name = name;
        c->length = length;
        c->loop = loop;
        scene.assets().Add(c);
        return c;
    }
    AssetRef<AnimatorController> Controller(const char* name, std::vector<std::string> states) {
        auto c = std::make_shared<AnimatorController>();
        c->name = name;
        c->clips = std::move(states);
        scene.assets().Add(c);
        return c;
    }
    // Sixty frames make one second of unscaled time, so 30 frames are 0.5 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
    // Dereferences the lookup, so the name must be a clip that was added. The reference reaches
    // the shared clip, and edits apply to the animator as well.
    AnimationClip& ClipNamed(const char* name) { return *scene.assets().Find<AnimationClip>(name); }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlayTracesTheState) {
    // No frame has run yet; the default state comes from the pending swap.
    EXPECT_EQ(animator->currentState(), "Luces_Idle");
    animator->Play("Luces_Bien");
    EXPECT_TRUE(animator->IsInState("Luces_Bien"));
    EXPECT_EQ(*engine.trace().Last("anim"), "Luces/Luces_Bien");
    Frames(30);
    EXPECT_NEAR(animator->currentStateTime(), 0.5, 1e-4);
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 2);
    // 0.5 s of a 2 s clip.
    EXPECT_NEAR(animator->normalizedTime(), 0.25, 1e-4);
    animator->Play("Luces_Bien");  // playing it again starts it over
    EXPECT_EQ(animator->currentStateTime(), 0);
}

TEST_F(AnimatorTest, TimeFollowsScaledGameTimeTimesSpeedOnlyWhileEnabled) {
    animator->speed = 2;
    engine.time().timeScale = 0.5f;
    Frames(60);
    // 60 frames at half time scale and double speed: 60 / 60 * 0.5 * 2 = 1 s.
    EXPECT_NEAR(animator->currentStateTime(), 1.0, 1e-4);
    animator->SetEnabled(false);
    Frames(60);
    EXPECT_NEAR(animator->currentStateTime(), 1.0, 1e-4);
}

TEST_F(AnimatorTest, UnknownStateIsOneWarningAndNothingElse) {
    animator->Play("Luces_Bien");
    // Taken after the valid Play, so an equal count later shows that the refused one was not
    // traced.
    size_t traces = engine.trace().Events().size();
    animator->Play("Bailar");
    EXPECT_EQ(animator->currentState(), "Luces_Bien");
    EXPECT_EQ(engine.trace().Events().size(), traces);
    ASSERT_EQ(engine.log().Lines().size(), 1u);
    EXPECT_EQ(engine.log().Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(engine.log().Lines()[0].text, "Animator.Play on 'Luces': controller 'Panel' has no state 'Bailar'");
}

TEST_F(AnimatorTest, PlayOnAnInactiveObjectIsAWarning) {
    luces->SetActive(false);
    animator->Play("Luces_Bien");
    EXPECT_EQ(engine.log().Lines().size(), 1u);
    luces->SetActive(true);
    EXPECT_EQ(animator->currentState(), "Luces_Idle");  // enabling starts over in the default state
}

TEST_F(AnimatorTest, SwappingTheControllerPlaysItsDefaultStateAndClearsParameters) {
    Clip("EntradaOcean", 2.5f, false);
    // "SalidaOcean" has no clip, yet it is a state all the same: the controller's list decides,
    // not the scene's clips.
    auto pasajes = Controller("Pasajes", {"EntradaOcean", "SalidaOcean"});
    animator->SetInteger("Index", 3);
    animator->runtimeAnimatorController = pasajes;
    // Still before any Sync: both getters must already answer for the new controller, with the old
    // Index gone.
    EXPECT_EQ(animator->currentState(), "EntradaOcean");
    EXPECT_EQ(animator->GetInteger("Index"), 0);
    animator->Play("SalidaOcean");  // a state of the new controller
    EXPECT_TRUE(animator->IsInState("SalidaOcean"));
    animator->SetEnabled(false);
    // Swapped while disabled, so OnEnable has to pick it up.
    animator->runtimeAnimatorController = controller;
    animator->SetEnabled(true);
    EXPECT_EQ(animator->currentState(), "Luces_Idle");
}

TEST_F(AnimatorTest, EventFiresOnceWhenTheStatePassesItsTime) {
    ClipNamed("Luces_Bien").events = {{0.5f, "Hide", {}}, {1.0f, "Wait", Arg(2.3f)}};
    animator->Play("Luces_Bien");
    // 29 frames reach about 0.483 s, just short of the event at 0.5.
    Frames(29);
    EXPECT_TRUE(probe->calls.empty());
    // Two frames rather than one: the time after frame 30 is about 0.5, and an event fires only
    // once the time has gone beyond it.
    Frames(2);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hide"}));
    Frames(200);  // past the end of a clip that does not loop: nothing fires again
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hide", "Wait 2.3"}));
}

TEST_F(AnimatorTest, EventsOfALoopingClipFireOncePerPass) {
    ClipNamed("Luces_Idle").events = {{0.25f, "Hide", {}}};
    // Passes 0.25, 1.25 and 2.25 s, hence three calls.
    Frames(150);  // 2.5 passes of 1 s
    EXPECT_EQ(probe->calls.size(), 3u);
}

TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheOldStatesEvents) {
    // Equal times fire in list order, so "Next" runs first and its Play must drop "Hide".
    ClipNamed("Luces_Bien").events = {{0.1f, "Next", {}}, {0.1f, "Hide", {}}};
    animator->Play("Luces_Bien");
    Frames(10);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Next"}));
    EXPECT_TRUE(animator->IsInState("Luces_Mal"));
}

TEST_F(AnimatorTest, AnEventThatDestroysTheObjectEndsTheFrameCleanly) {
    // "Hide" would follow at the same time; with the object gone the loop has to stop before it.
    ClipNamed("Luces_Bien").events = {{0.1f, "Vanish", {}}, {0.1f, "Hide", {}}};
    animator->Play("Luces_Bien");
    Frames(10);
    // The animator and probe pointers dangle from here on, so the checks go through the scene and
    // engine.
    EXPECT_EQ(scene.FindPath("Luces"), nullptr);
    EXPECT_TRUE(engine.log().Lines().empty());
}

TEST_F(AnimatorTest, EventWithoutReceiverIsOneErrorLine) {
    ClipNamed("Luces_Bien").events = {{0.1f, "Desaparecer", {}}};
    animator->Play("Luces_Bien");
    // One second passes the event at 0.1 s once, as the 2 s clip does not loop.
    Frames(60);
    ASSERT_EQ(engine.log().Lines().size(), 1u);
    EXPECT_EQ(engine.log().Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(engine.log().Lines()[0].text,
              "Animator on 'Luces': no component has the operation 'Desaparecer' called by animation 'Luces_Bien'");
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndTriggersAreConsumed) {
    using Mode = AnimatorCondition::Mode;
    // Order matters, since the first transition that fits wins. The third has no conditions and
    // waits for one full pass.
    controller->transitions = {
        {"", "Luces_Bien", {{"Index", Mode::Equals, 1}}, -1},
        {"", "Luces_Mal", {{"Mal", Mode::If, 0}}, -1},
        {"Luces_Mal", "Luces_Idle", {}, 1},
    };
    animator->SetInteger("Index", 1);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Luces_Bien"));
    // Entered at the end of the previous frame with time 0, so five frames give about 0.083 s.
    // Re-entering the state on each frame would hold the time at 0.
    Frames(5);
    EXPECT_LT(animator->currentStateTime(), 0.1f);  // no transition back into the state itself
    EXPECT_GT(animator->currentStateTime(), 0.05f);
    // Index must leave 1 first, or the first transition would lead straight back out of
    // "Luces_Mal" on the next frame.
    animator->SetInteger("Index", 0);
    animator->SetTrigger("Mal");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Luces_Mal"));
    EXPECT_FALSE(animator->GetTrigger("Mal"));
    // 29 frames are about 0.483 s, or 0.97 of the clip, still below the exit time of 1; the two
    // frames after that go past it.
    Frames(29);  // exit time: the end of the 0.5 s clip
    EXPECT_TRUE(animator->IsInState("Luces_Mal"));
    Frames(2);
    EXPECT_TRUE(animator->IsInState("Luces_Idle"));
    EXPECT_EQ(*engine.trace().Last("anim"), "Luces/Luces_Idle");
}

TEST_F(AnimatorTest, StateWithoutClipLastsOneSecondAndIsReportedOnce) {
    // The animator shares this controller object, so the new state is known without a swap.
    controller->clips.push_back("Sin_Clip");
    animator->Play("Sin_Clip");
    animator->Play("Sin_Clip");
    EXPECT_FLOAT_EQ(animator->CurrentStateLength(), 1);
    // Entered twice, reported once.
    EXPECT_EQ(engine.log().Lines().size(), 1u);
    // Four states, but the one without a clip is left out.
    EXPECT_EQ(animator->animationClips().size(), 3u);
}

TEST(AnimationAssets, ReadEventsAndTransitionsFromSceneFiles) {
    auto clip = ReadAsset<AnimationClip>(
        "animations", json::parse(R"({"length": 2.5, "loop": true,
            "events": [{"time": 1, "function": "Ocultar2", "arg": 2.3}, {"time": 2, "function": "Hide"}]})"));
    EXPECT_FLOAT_EQ(clip->length, 2.5f);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].function, "Ocultar2");
    // std::get throws if the argument was stored as another kind, so this also checks that 2.3 was
    // read as a float.
    EXPECT_FLOAT_EQ(std::get<float>(clip->events[0].arg.value), 2.3f);
    EXPECT_TRUE(clip->events[1].arg.Empty());

    auto controller = ReadAsset<AnimatorController>(
        "controllers", json::parse(R"({"clips": ["Idle", "Bien"],
            "transitions": [{"to": "Bien", "conditions": [{"parameter": "Index", "mode": "equals", "value": 1}]},
                            {"from": "Bien", "to": "Idle", "exitTime": 1}]})"));
    EXPECT_EQ(controller->DefaultState(), "Idle");
    ASSERT_EQ(controller->transitions.size(), 2u);
    EXPECT_EQ(controller->transitions[0].conditions[0].mode, AnimatorCondition::Mode::Equals);
    EXPECT_EQ(controller->transitions[1].from, "Bien");
    EXPECT_FLOAT_EQ(controller->transitions[1].exitTime, 1);

    // The expected message is the path to the faulty value, then "expected" and the codec's text.
    struct Bad {
        const char* kind;
        const char* entry;
        const char* message;
    };
    // The faults sit at different depths. A missing key is reported at its event, a wrong value or
    // an unknown key at the key itself.
    for (auto [kind, entry, message] : {
             Bad{"animations", R"({"events": [{"function": "Hide"}]})",
                 "/events/0: expected an event {\"time\": seconds, \"function\": \"Name\"}"},
             Bad{"animations", R"({"events": [{"time": 1, "function": "Hide", "arg": [1]}]})",
                 "/events/0/arg: expected a number, true or false, or a string"},
             Bad{"controllers", R"({"transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "mayor"}]}]})",
                 "/transitions/0/conditions/0/mode: expected one of if, ifNot, equals, notEqual, greater, less"},
             Bad{"controllers", R"({"transitions": [{"to": "A", "when": 1}]})",
                 "/transitions/0/when: expected only \"from\", \"to\", \"conditions\", \"exitTime\""},
         }) {
        try {
            ReadAsset<Asset>(kind, json::parse(entry));
            // Reached when the read did not throw, which means the bad entry was accepted.
            ADD_FAILURE() << entry;
        } catch (const LoadError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

TEST(AnimatorRegistry, AnimatorAndAssetKindsAreRegistered) {
    const Registry& r = Registry::Builtin();
    const TypeInfo* t = r.Find("Animator");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->FindField("runtimeAnimatorController"), nullptr);
    EXPECT_NE(t->FindField("speed"), nullptr);
    ASSERT_NE(t->FindOp("Play"), nullptr);
    // Checks the argument kind too, since SendEvent picks its default argument by it.
    EXPECT_EQ(t->FindOp("Play")->arg, ArgKind::String);
    EXPECT_EQ(t->FindOp("SetTrigger")->arg, ArgKind::String);
    ASSERT_NE(r.FindAssetKind("animations"), nullptr);
    EXPECT_NE(r.FindAssetKind("animations")->FindField("events"), nullptr);
    ASSERT_NE(r.FindAssetKind("controllers"), nullptr);
    EXPECT_NE(r.FindAssetKind("controllers")->FindField("clips"), nullptr);
}

}  // namespace
