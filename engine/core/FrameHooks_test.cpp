// Frame hooks see changes made earlier in the same frame: what an earlier behaviour's frame hook
// does to a later one decides whether the later one's hooks run in that frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"
#include "engine/reflect/Registry.h"

using namespace aula;

namespace {

// Counts kept outside the behaviour, so they can be read after it is destroyed and freed.
struct Tally {
    int updates = 0, lates = 0;
};

// Counts its own hooks and can run a test's action from inside Update. The action comes after the
// counting, so a behaviour that acts has already recorded its own update.
struct Counter : Behaviour {
    int updates = 0, lates = 0, fixed = 0;
    // Hooks that run while this is null are not tallied, which lets a test leave out the starting
    // frame.
    Tally* tally = nullptr;
    std::function<void()> onUpdate;
    void Update() override {
        updates++;
        if (tally) tally->updates++;
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        lates++;
        if (tally) tally->lates++;
    }
    void FixedUpdate() override { fixed++; }
};

// One row of the table: act runs inside the first behaviour's Update, and the two numbers are what
// the later behaviour must still get in that same frame.
struct Case {
    const char* name;
    std::function<void(Scene&, Object& parent, Object& later, Counter& b)> act;
    int updates, lates;  // the later behaviour's hooks in that frame
};

class FrameHooks : public ::testing::TestWithParam<Case> {};

// Both behaviours have the same type, so creation order decides and First updates before Later.
// That puts the action ahead of the later behaviour's turn in the frame.
TEST_P(FrameHooks, WhatAnEarlierUpdateDoes) {
    const Case& c = GetParam();
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene();
    auto* first = scene.CreateObject("First")->AddComponent<Counter>();
    Object* parent = scene.CreateObject("Parent");
    Object* later = scene.CreateObject("Later", parent);
    auto* b = later->AddComponent<Counter>();
    engine.Step(1.0 / 60);  // both started
    Tally tally;
    // Attached after the starting frame, so the tally covers just the frame under test. The checks
    // read it instead of b, which some rows destroy.
    b->tally = &tally;
    first->onUpdate = [&] { c.act(scene, *parent, *later, *b); };
    engine.Step(1.0 / 60);
    EXPECT_EQ(tally.updates, c.updates);
    EXPECT_EQ(tally.lates, c.lates);
}

// Disabling, deactivating and DestroyImmediate take effect at once and cost both hooks. Destroy
// only queues: the queue is flushed after the late updates, so that row still expects 1 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameHooks,
    ::testing::Values(
        Case{"Nothing", [](Scene&, Object&, Object&, Counter&) {}, 1, 1},
        Case{"Disables", [](Scene&, Object&, Object&, Counter& b) { b.SetEnabled(false); }, 0, 0},
        Case{"DisablesAndEnables",
             [](Scene&, Object&, Object&, Counter& b) {
                 // Off and on again before its turn comes: the behaviour must neither lose its
                 // hooks for the frame nor run them twice.
                 b.SetEnabled(false);
                 b.SetEnabled(true);
             },
             1, 1},
        Case{"DeactivatesItsObject", [](Scene&, Object&, Object& o, Counter&) { o.SetActive(false); }, 0, 0},
        Case{"DeactivatesItsParent", [](Scene&, Object& p, Object&, Counter&) { p.SetActive(false); }, 0, 0},
        Case{"DeactivatesAndActivatesItsParent",
             [](Scene&, Object& p, Object&, Counter&) {
                 // The same round trip, made through the parent, so the later object's own active
                 // flag is never changed.
                 p.SetActive(false);
                 p.SetActive(true);
             },
             1, 1},
        Case{"MovesItUnderAnInactiveObject",
             [](Scene& s, Object&, Object& o, Counter&) {
                 // The new parent is already inactive when the object moves under it, so the move
                 // alone must silence both hooks.
                 Object* hidden = s.CreateObject("Hidden");
                 hidden->SetActive(false);
                 o.transform.SetParent(&hidden->transform);
             },
             0, 0},
        Case{"DestroysItAtTheEndOfTheFrame", [](Scene& s, Object&, Object&, Counter& b) { s.Destroy(&b); }, 1, 1},
        Case{"DestroysItAtOnce", [](Scene& s, Object&, Object&, Counter& b) { s.DestroyImmediate(&b); }, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameHooksOnce, ABehaviourDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene();
    auto* b = scene.CreateObject("B")->AddComponent<Counter>();
    b->SetEnabled(false);
    // At the default 60 fps this is 6 frames, so the start must be held back through several
    // frames and not just one.
    engine.Run(0.1);
    EXPECT_FALSE(b->started());
    EXPECT_EQ(b->updates + b->fixed + b->lates, 0);
    b->SetEnabled(true);
    // Start, first update and first late update must all fall within this single frame. Fixed
    // steps are not checked, as their number in a frame depends on the clocks.
    engine.Step(1.0 / 60);
    EXPECT_TRUE(b->started());
    EXPECT_EQ(b->updates, 1);
    EXPECT_EQ(b->lates, 1);
}

// A behaviour destroyed at once gives its place in the frame loops to the next one made; neither
// takes the other's hooks.
TEST(FrameHooksOnce, ANewBehaviourInADestroyedOnesPlaceRunsOnlyItsOwnHooks) {
    Engine engine(Registry::Builtin());
    Scene& scene = engine.NewScene();
    auto* first = scene.CreateObject("First")->AddComponent<Counter>();
    auto* gone = scene.CreateObject("Gone")->AddComponent<Counter>();
    // Gone has to be started and running in the frame loops before it is destroyed; otherwise it
    // would have no place to hand on.
    engine.Step(1.0 / 60);
    Tally goneTally;
    gone->tally = &goneTally;
    Counter* next = nullptr;
    first->onUpdate = [&] {
        // First updates in three more frames; the swap is made in the first of them and skipped in
        // the other two.
        if (next) return;
        scene.DestroyImmediate(gone);
        next = scene.CreateObject("Next")->AddComponent<Counter>();
    };
    engine.Step(1.0 / 60);
    ASSERT_NE(next, nullptr);
    // Gone was due after First in this very frame, so both counts stay 0 only if its remaining
    // hooks are dropped at once.
    EXPECT_EQ(goneTally.updates + goneTally.lates, 0);
    EXPECT_EQ(next->updates, 0);  // made during the frame: it starts in the next one
    engine.Step(1.0 / 60);
    EXPECT_EQ(next->updates, 1);
    EXPECT_EQ(next->lates, 1);
    // Disabling the newcomer checks that the reused place answers to its present holder: the count
    // stays at 1, and nothing reaches the old tally.
    next->SetEnabled(false);
    engine.Step(1.0 / 60);
    EXPECT_EQ(next->updates, 1);
    EXPECT_EQ(goneTally.updates, 0);
}

// A family of behaviour types: each runs the hooks its own type has, its own or inherited, however
// it was made (in code, from its registered type, as a copy).
struct Noted : Behaviour {
    std::vector<std::string>* out = nullptr;
    void Note(const char* hook) {
        if (out) out->push_back(gameObject().name + ":" + hook);
    }
};
struct Base : Noted {
    void Update() override { Note("Base.Update"); }
    void LateUpdate() override { Note("Base.LateUpdate"); }
};
// Mixes the three possibilities: Update is overridden, FixedUpdate is new at this level, and
// LateUpdate comes from Base, so its late lines read Base.LateUpdate.
struct Derived : Base {
    void Update() override { Note("Derived.Update"); }
    void FixedUpdate() override { Note("Derived.FixedUpdate"); }
};
// Declares no hooks, so it must still get all three through its bases.
struct Inheriting : Derived {};

// The engine keeps only a reference to its registry, so this one is static and outlives each
// engine built on it. Link comes after all the types are registered.
const Registry& FamilyRegistry() {
    static const Registry registry = [] {
        Registry r;
        RegisterType<Base>(r, "Base", +[](TypeBuilder<Base>&) {});
        RegisterType<Derived>(r, "Derived", +[](TypeBuilder<Derived>&) {});
        RegisterType<Inheriting>(r, "Inheriting", +[](TypeBuilder<Inheriting>&) {});
        r.Link();
        return r;
    }();
    return registry;
}

TEST(FrameHooksOnce, EachTypeOfAFamilyRunsItsOwnHooksHoweverItWasMade) {
    Engine engine(FamilyRegistry());
    Scene& scene = engine.NewScene();
    std::vector<Noted*> made;
    made.push_back(scene.CreateObject("B")->AddComponent<Base>());
    made.push_back(scene.CreateObject("D")->AddComponent<Derived>());
    made.push_back(scene.CreateObject("I")->AddComponent<Inheriting>());
    // Made from the type's registry entry instead of the template, so the hooks must be known
    // without the C++ type at the call. The cast holds because both types derive from Noted.
    made.push_back(static_cast<Noted*>(scene.CreateObject("RD")->AddComponent(*FamilyRegistry().Find("Derived"))));
    made.push_back(static_cast<Noted*>(scene.CreateObject("RI")->AddComponent(*FamilyRegistry().Find("Inheriting"))));
    Object* copy = scene.Instantiate(made[2]->gameObject());
    ASSERT_NE(copy, nullptr);
    // Instantiate named the copy "I(Clone)"; a short name keeps the expected lines readable.
    copy->name = "CI";
    made.push_back(copy->GetComponent<Noted>());
    std::vector<std::string> out;
    for (Noted* n : made) n->out = &out;
    engine.Step(1.0 / 60);  // first-update hooks
    out.clear();
    // Called directly so that exactly one fixed step runs, whatever the clocks say. B is absent
    // from the expected lines because Base has no FixedUpdate.
    scene.RunFixedStep(1.0f / 60);
    EXPECT_EQ(out, (std::vector<std::string>{"D:Derived.FixedUpdate", "I:Derived.FixedUpdate", "RD:Derived.FixedUpdate",
                                             "RI:Derived.FixedUpdate", "CI:Derived.FixedUpdate"}));
    out.clear();
    engine.Step(1.0 / 60);
    std::vector<std::string> frame;  // the frame's own fixed steps left out
    for (auto& line : out)
        if (line.find("FixedUpdate") == std::string::npos) frame.push_back(line);
    // None of these types sets an execution order, so each pass follows creation order, and the
    // whole Update pass ends before the first LateUpdate.
    EXPECT_EQ(frame, (std::vector<std::string>{"B:Base.Update", "D:Derived.Update", "I:Derived.Update",
                                               "RD:Derived.Update", "RI:Derived.Update", "CI:Derived.Update",
                                               "B:Base.LateUpdate", "D:Base.LateUpdate", "I:Base.LateUpdate",
                                               "RD:Base.LateUpdate", "RI:Base.LateUpdate", "CI:Base.LateUpdate"}));
}

}  // namespace
