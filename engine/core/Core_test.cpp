/*
 * Checks the engine's core through its public calls: hook order, deferred destruction, error
 * logging, sequences, timed calls, look-up, transforms, change counters and component queries.
 * Each test gets a new engine with one scene and moves time only by stepping it, so waits can be
 * counted in frames. Probes write their hooks to a journal that is compared whole, which checks
 * order as well as presence. Failures inside hooks are read back from the engine's log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Codec.h"

using namespace aula;

namespace {

using Journal = std::vector<std::string>;

struct Probe : Behaviour {
    // A null journal makes a silent probe, for tests that need a behaviour but not its hooks.
    explicit Probe(Journal* j = nullptr) : out(j) {}
    Journal* out;
    bool throwInUpdate = false;
    void Note(const char* hook) {
        if (out) out->push_back(gameObject().name + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // Thrown after the note, so the journal still shows that the hook was entered.
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// A registered behaviour with operations and sequences reachable by name.
struct TestTicker : Behaviour {
    int ticks = 0;
    std::vector<double> at;
    void Tick() {
        ticks++;
        at.push_back(engine().time().time);
    }
    // Adds n as soon as it starts and again one frame later, so a test can tell the first step
    // from the resumed one.
    Sequence Twice(int n) {
        ticks += n;
        co_await NextFrame();
        ticks += n;
    }
};

}  // namespace

// Registration is what makes these names reachable: StartSequence looks a name up in the
// registered type and accepts it only if the operation is a sequence, as Twice is and Tick is not.
AULA_TYPE(TestTicker) {
    type.Field("ticks", &TestTicker::ticks).Op("Tick", &TestTicker::Tick).Op("Twice", &TestTicker::Twice);
}

class CoreTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine: teardown hooks still write to it
    Engine engine{Registry::Builtin()};
    Scene& scene = engine.NewScene();
    // Sixty frames make one second of real time, and of game time too at time scale 1.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
    }
};

TEST_F(CoreTest, HooksRunInOrderAndStartOnlyWhenEnabled) {
    Object* a = scene.CreateObject("A");
    a->AddComponent<Probe>(&journal);
    auto* disabled = a->AddComponent<Probe>(nullptr);
    disabled->SetEnabled(false);
    Object* child = scene.CreateObject("B", a);
    child->AddComponent<Probe>(&journal);
    // Awake and OnEnable have run inside AddComponent, before any frame.
    EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    journal.clear();
    Frame();
    // Both Starts come before the first Update, so an Update may rely on what another object's
    // Start has set up.
    EXPECT_EQ(journal, (Journal{"A.Start", "B.Start", "A.Update", "B.Update"}));
    journal.clear();
    a->SetActive(false);  // disables the whole subtree at once
    EXPECT_EQ(journal, (Journal{"A.OnDisable", "B.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    journal.clear();
    a->SetActive(false);  // already inactive: nothing
    Frame();
    EXPECT_TRUE(journal.empty());
    a->SetActive(true);
    EXPECT_EQ(journal, (Journal{"A.OnEnable", "B.OnEnable"}));  // no second Awake or Start
}

TEST_F(CoreTest, AwakeWaitsUntilFirstActiveInHierarchy) {
    Object* parent = scene.CreateObject("P");
    parent->SetActive(false);
    Object* child = scene.CreateObject("C", parent);
    // The child's own flag is on; the inactive parent alone holds back its hooks.
    child->AddComponent<Probe>(&journal);
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"C.Awake", "C.OnEnable"}));
}

TEST_F(CoreTest, DestroyTakesEffectAtEndOfFrameAndRefsReadEmpty) {
    Object* a = scene.CreateObject("A");
    Ref<Probe> ref = a->AddComponent<Probe>(&journal);
    Ref<Object> obj = a;
    Frame();
    journal.clear();
    scene.Destroy(a);
    EXPECT_TRUE(obj);  // still there until the frame ends
    Frame();
    EXPECT_FALSE(obj);
    EXPECT_FALSE(ref);
    // The object still takes its Update in the frame that destroys it; OnDisable and OnDestroy
    // follow at the end of that frame.
    EXPECT_EQ(journal, (Journal{"A.Update", "A.OnDisable", "A.OnDestroy"}));
    // Access through a reference to a destroyed component throws instead of touching its freed
    // memory.
    EXPECT_THROW(ref->Update(), MissingReference);
    EXPECT_EQ(scene.Find("A"), nullptr);
}

TEST_F(CoreTest, ExceptionInHookIsOneLogLineAndFrameGoesOn) {
    Object* a = scene.CreateObject("A");
    a->AddComponent<Probe>(&journal)->throwInUpdate = true;
    // Created after A, so its Update comes after the one that throws; finding it last in the
    // journal shows the loop went on.
    scene.CreateObject("B")->AddComponent<Probe>(&journal);
    Frame();
    EXPECT_EQ(journal.back(), "B.Update");
    ASSERT_EQ(engine.log().Lines().size(), 1u);
    EXPECT_EQ(engine.log().Lines()[0].text, "Probe.Update on 'A': boom");
    EXPECT_EQ(engine.log().Lines()[0].level, LogLevel::Error);
}

TEST_F(CoreTest, UsingAnUnsetRefInAHookIsReported) {
    struct User : Behaviour {
        Ref<Probe> target;
        // The arrow itself throws on an unset reference, so Note is never entered. The frame loop
        // catches this like any exception from a hook and puts the hook and object in front of its
        // message.
        void Update() override { target->Note("x"); }
    };
    scene.CreateObject("U")->AddComponent<User>();
    Frame();
    ASSERT_EQ(engine.log().Lines().size(), 1u);
    EXPECT_EQ(engine.log().Lines()[0].text, "User.Update on 'U': reference to Probe is not set");
}

TEST_F(CoreTest, SequencesWaitGameTimeRealTimeAndFrames) {
    auto* b = scene.CreateObject("S")->AddComponent<Probe>();
    Journal steps;
    // The lambda needs a name that lives through the test: a coroutine made from a lambda reads
    // the captures from the lambda object, so a temporary would leave it dangling after the first
    // wait.
    auto body = [&]() -> Sequence {
        steps.push_back("start");
        co_await Seconds(0);
        steps.push_back("after zero wait");
        co_await Seconds(0.5);
        steps.push_back("after game wait");
        co_await RealSeconds(1);
        steps.push_back("after real wait");
    };
    b->StartSequence(body());
    EXPECT_EQ(steps, (Journal{"start"}));  // runs at once up to the first wait
    Frame();
    EXPECT_EQ(steps.back(), "after zero wait");  // a zero wait resumes on a later frame
    engine.time().timeScale = 0;
    // Two seconds of real time pass, but no game time, so the half second wait does not advance.
    Frame(120);
    EXPECT_EQ(steps.back(), "after zero wait");  // game time is frozen
    engine.time().timeScale = 1;
    // The half second was counted from the first frame, at 1/60 s. Thirty more frames bring game
    // time to 31/60 s, just when it is due.
    Frame(30);
    EXPECT_EQ(steps.back(), "after game wait");
    engine.time().timeScale = 0;
    // The real wait began in the frame just run. After 59 frames 59/60 s have passed, and the next
    // one completes the second.
    Frame(59);
    EXPECT_EQ(steps.back(), "after game wait");
    Frame(1);
    EXPECT_EQ(steps.back(), "after real wait");  // real time runs at time scale 0
}

TEST_F(CoreTest, SequencesStopOnDeactivationNotOnDisable) {
    Object* o = scene.CreateObject("S");
    auto* b = o->AddComponent<Probe>();
    int resumed = 0;
    auto loop = [&]() -> Sequence {
        for (;;) {
            co_await NextFrame();
            resumed++;
        }
    };
    b->StartSequence(loop());
    b->SetEnabled(false);
    Frame(2);
    // Both frames resumed the loop although its behaviour was disabled.
    EXPECT_EQ(resumed, 2);
    o->SetActive(false);
    o->SetActive(true);
    Frame(2);
    // Still 2: deactivation ended the sequence, and activating the object again does not bring it
    // back.
    EXPECT_EQ(resumed, 2);
    o->SetActive(false);
    // A refused start returns a handle that is not running and logs an error; it does not throw.
    EXPECT_FALSE(b->StartSequence(loop()).Running());
    EXPECT_EQ(engine.log().Lines().back().text, "A sequence of Probe could not start: object 'S' is inactive");
}

TEST_F(CoreTest, ASequenceThatDeactivatesItsOwnObjectEndsCleanly) {
    Object* o = scene.CreateObject("S");
    auto* b = o->AddComponent<Probe>();
    int after = 0;
    auto body = [&]() -> Sequence {
        co_await NextFrame();
        // The stop arrives while the body is itself running, so the sequence cannot be torn down
        // until this step reaches its next wait.
        o->SetActive(false);
        after++;  // the rest of this step still runs; the sequence never resumes again
        co_await NextFrame();
        after++;
    };
    b->StartSequence(body());
    Frame(3);
    EXPECT_EQ(after, 1);
}

TEST_F(CoreTest, ScheduledCallsByName) {
    Object* o = scene.CreateObject("T");
    auto* t = o->AddComponent<TestTicker>();
    t->Invoke("Tick", 0);
    EXPECT_EQ(t->ticks, 0);
    Frame();
    EXPECT_EQ(t->ticks, 1);  // zero delay: the next frame
    t->InvokeRepeating("Tick", 0.5f, 0.25f);
    EXPECT_TRUE(t->IsInvoking("Tick"));
    o->SetActive(false);  // keeps firing while inactive
    engine.Run(1.0);
    EXPECT_EQ(t->ticks, 1 + 3);  // at 0.5, 0.75, 1.0
    t->CancelInvoke("Tick");
    // A further second would have brought four more calls at this rate; the count stays at 4.
    engine.Run(1.0);
    EXPECT_EQ(t->ticks, 4);
    t->Invoke("Nope", 0);
    Frame();
    EXPECT_EQ(engine.log().Lines().back().text, "Invoke: TestTicker has no operation named 'Nope'");
    // Due in one second, but the object goes at the end of the next frame, so the two seconds run
    // past the due time with no behaviour left to call.
    t->Invoke("Tick", 1);
    scene.Destroy(o);
    engine.Run(2.0);  // dies with the behaviour, no crash
    EXPECT_EQ(scene.Find("T"), nullptr);
}

TEST_F(CoreTest, SequenceByNameWithArgument) {
    auto* t = scene.CreateObject("T")->AddComponent<TestTicker>();
    t->StartSequence("Twice", Arg(5));
    // The first step has run inside StartSequence, adding 5; the next frame adds the other 5.
    EXPECT_EQ(t->ticks, 5);
    Frame();
    EXPECT_EQ(t->ticks, 10);
    t->StartSequence("Missing");
    EXPECT_EQ(engine.log().Lines().back().text, "StartSequence: TestTicker has no sequence named 'Missing'");
}

TEST_F(CoreTest, FindAndPaths) {
    Object* canvas = scene.CreateObject("Canvas");
    Object* bar = scene.CreateObject("Bar", canvas);
    Object* cerrar = scene.CreateObject("Cerrar", bar);
    EXPECT_EQ(cerrar->Path(), "Canvas/Bar/Cerrar");
    EXPECT_EQ(scene.FindPath("Canvas/Bar/Cerrar"), cerrar);
    // A path must name every level: this one leaves out Bar, so it finds nothing.
    EXPECT_EQ(scene.FindPath("Canvas/Cerrar"), nullptr);
    bar->SetActive(false);
    EXPECT_EQ(scene.Find("Cerrar"), nullptr);  // Find sees active objects only
    EXPECT_EQ(scene.FindPath("Canvas/Bar/Cerrar"), cerrar);
}

TEST_F(CoreTest, ReparentingKeepsWorldPose) {
    Object* a = scene.CreateObject("A");
    a->transform.SetLocalPosition({10, 0, 0});
    a->transform.SetLocalEulerAngles({0, 90, 0});
    Object* b = scene.CreateObject("B");
    b->transform.SetLocalPosition({10, 0, 5});
    b->transform.SetParent(&a->transform);
    EXPECT_EQ(b->transform.position(), Vector3(10, 0, 5));
    // B lies 5 along world Z from A. A is turned 90 about Y, which takes local (-5, 0, 0) to world
    // (0, 0, 5), so that is B's local position.
    EXPECT_EQ(b->transform.localPosition(), Vector3(-5, 0, 0));
    // With false the local pose is kept instead, so (-5, 0, 0) now reads as the world position.
    b->transform.SetParent(nullptr, false);
    EXPECT_EQ(b->transform.position(), Vector3(-5, 0, 0));
}

// What caches of world poses key on: a move of the transform or of any ancestor, a new
// parent or a new place among siblings changes it; a move elsewhere does not.
TEST_F(CoreTest, LastMovedChangesWithTheTransformAndItsAncestorsOnly) {
    Object* root = scene.CreateObject("Raiz");
    Object* mid = scene.CreateObject("Medio", root);
    Object* leaf = scene.CreateObject("Hoja", mid);
    Object* other = scene.CreateObject("Otra", root);
    uint64_t seen = leaf->transform.lastMoved();
    // Each call compares with the previous call and remembers the new value, so every check covers
    // only the moves made since the last one.
    auto changed = [&] {
        uint64_t now = leaf->transform.lastMoved();
        bool differs = now != seen;
        seen = now;
        return differs;
    };
    other->transform.SetLocalPosition({1, 0, 0});
    EXPECT_FALSE(changed());
    root->transform.SetLocalScale({2, 2, 2});
    EXPECT_TRUE(changed());
    mid->transform.Rotate({0, 0, 30});
    EXPECT_TRUE(changed());
    leaf->transform.SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(changed());
    leaf->transform.SetParent(&other->transform);
    EXPECT_TRUE(changed());
    mid->transform.SetLocalPosition({5, 0, 0});  // no longer above it
    EXPECT_FALSE(changed());
    // The leaf is the only child here and already at index 0, yet setting the index still counts
    // as a move.
    leaf->transform.SetSiblingIndex(0);
    EXPECT_TRUE(changed());
}

// The scene's transform counter: whatever moved since it was last read changes it, one move or
// several, and it stays while nothing moves.
TEST_F(CoreTest, TransformEpochChangesWithEveryMoveSinceItWasRead) {
    Object* a = scene.CreateObject("A");
    Object* b = scene.CreateObject("B");
    uint64_t seen = scene.transformEpoch();
    auto changed = [&] {
        uint64_t now = scene.transformEpoch();
        bool differs = now != seen;
        seen = now;
        return differs;
    };
    // Creating the objects came before the first read, so nothing has changed yet.
    EXPECT_FALSE(changed());
    a->transform.SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(changed());
    EXPECT_FALSE(changed());
    // Three moves between two reads need only leave a different value; the counter is not expected
    // to count them.
    a->transform.SetLocalPosition({2, 0, 0});
    b->transform.Rotate({0, 0, 10});
    a->transform.SetLocalPosition({3, 0, 0});
    EXPECT_TRUE(changed());
    b->transform.SetParent(&a->transform);
    EXPECT_TRUE(changed());
}

// The structure counter moves with every change of structure; the members counter with all but
// activation and enabling, which leave the objects and components there are as they were.
TEST_F(CoreTest, MembersEpochStaysWhileOnlyActivationOrEnablingChanges) {
    Object* a = scene.CreateObject("A");
    Object* b = scene.CreateObject("B", a);
    Probe* probe = b->AddComponent<Probe>();
    Frame();
    struct Change {
        const char* what;
        std::function<void()> make;
        bool members;
    };
    // The rows run in order on the same scene and lean on each other: "create" gives B a sibling,
    // so that "reorder" has a second place to move it to, and the probe is destroyed before B, the
    // object that holds it.
    const Change changes[] = {
        {"deactivate", [&] { b->SetActive(false); }, false},
        {"activate", [&] { b->SetActive(true); }, false},
        {"disable", [&] { probe->SetEnabled(false); }, false},
        {"enable", [&] { probe->SetEnabled(true); }, false},
        {"create", [&] { scene.CreateObject("C", a); }, true},
        {"add a component", [&] { a->AddComponent<Probe>(); }, true},
        {"reorder", [&] { b->transform.SetSiblingIndex(1); }, true},
        {"re-parent", [&] { b->transform.SetParent(nullptr); }, true},
        {"destroy a component", [&] { scene.DestroyImmediate(probe); }, true},
        {"destroy an object", [&] { scene.DestroyImmediate(b); }, true},
    };
    for (const Change& c : changes) {
        // Read again for each row, so a row is judged by its own change alone.
        const uint64_t structure = scene.structureEpoch(), members = scene.membersEpoch();
        c.make();
        EXPECT_NE(scene.structureEpoch(), structure) << c.what;
        EXPECT_EQ(scene.membersEpoch() != members, c.members) << c.what;
    }
}

namespace {
struct Shape : Component {};
struct Square : Shape {};
// Not a component; its virtual destructor makes it polymorphic, which a dynamic_cast to or from it
// needs.
struct Tagged {
    virtual ~Tagged() = default;
};
// Tagged is the second base, so its part does not start where the component does, and a look-up by
// Tagged must return an adjusted pointer.
struct TaggedSquare : Square, Tagged {};
struct Stamp final : Component {};
}  // namespace

// GetComponent answers as dynamic_cast does, whatever the component's own type: the exact type,
// a base class, an interface beside the component base, a final type; the first match in the
// order the components were added, destroyed ones left out.
TEST_F(CoreTest, GetComponentFindsTheFirstLiveComponentOfTheTypeOrDerivedFromIt) {
    Object* o = scene.CreateObject("O");
    Shape* shape = o->AddComponent<Shape>();
    Square* square = o->AddComponent<Square>();
    TaggedSquare* tagged = o->AddComponent<TaggedSquare>();
    Stamp* stamp = o->AddComponent<Stamp>();
    EXPECT_EQ(o->GetComponent<Shape>(), shape);
    EXPECT_EQ(o->GetComponent<Square>(), square);
    EXPECT_EQ(o->GetComponent<TaggedSquare>(), tagged);
    // The cast makes the same adjustment to the Tagged part, so the two addresses can be compared.
    EXPECT_EQ(o->GetComponent<Tagged>(), static_cast<Tagged*>(tagged));
    EXPECT_EQ(o->GetComponent<Stamp>(), stamp);
    EXPECT_EQ(o->GetComponents<Shape>(), (std::vector<Shape*>{shape, square, tagged}));
    EXPECT_EQ(o->GetComponents<Square>(), (std::vector<Square*>{square, tagged}));
    EXPECT_EQ(o->GetComponents<Stamp>(), std::vector<Stamp*>{stamp});
    Object* child = scene.CreateObject("Hijo", o);
    EXPECT_EQ(child->GetComponent<Stamp>(), nullptr);
    EXPECT_EQ(child->GetComponentInParent<Stamp>(), stamp);
    // The child has no components, so the search goes up to O and there takes the first match in
    // order: square, not tagged.
    EXPECT_EQ(child->GetComponentInParent<Square>(), square);
    scene.DestroyImmediate(square);
    scene.DestroyImmediate(stamp);
    // With square gone, the next match in order is tagged, which derives from Square.
    EXPECT_EQ(o->GetComponent<Square>(), tagged);
    EXPECT_EQ(o->GetComponent<Stamp>(), nullptr);
    EXPECT_EQ(child->GetComponentInParent<Stamp>(), nullptr);
}

TEST_F(CoreTest, EulerAnglesRoundTripInZXYOrder) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 200, 10}, {80, 270, 45}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        // Rotations are compared rather than angles, because several sets of Euler angles can give
        // the same rotation.
        EXPECT_EQ(Quaternion::Euler(q.EulerAngles()), q) << e.x << "," << e.y << "," << e.z;
        Vector3 back = q.EulerAngles();
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0);
            // 360 itself is excluded, so a full turn must read as 0.
            EXPECT_LT(v, 360);
        }
    }
    // Z first, then X, then Y: (1,0,0) turned 90 about Z is (0,1,0), then 90 about X is (0,0,1).
    EXPECT_EQ(Quaternion::Euler({90, 0, 90}) * Vector3(1, 0, 0), Vector3(0, 0, 1));
}
