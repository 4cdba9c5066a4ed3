#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"

using namespace aula;
using namespace aula::testing;
using Lines = std::vector<std::string>;

namespace {

enum BodyKind { None, Dynamic, Kinematic };

// A trigger box "Zona" at the origin and a ball "Bola" that starts outside it.
struct Pair : PhysicsScene {
    BoxCollider* zona;
    SphereCollider* bola;
    Pair(BodyKind mover, BodyKind zone) {
        zona = Box("Zona", {0, 0, 0}, {2, 2, 2}, true);
        bola = Ball("Bola", {-5, 0, 0});
        if (mover) Body(bola, mover == Kinematic, false);
        if (zone) Body(zona, zone == Kinematic, false);
        Record(zona);
        Record(bola);
        Steps(1);
    }
    void MoveBola(Vector3 p) { bola->transform().SetPosition(p); }
};

const Lines kEnterAndStay = {"Zona TriggerEnter Bola", "Bola TriggerEnter Zona", "Zona TriggerStay Bola",
                             "Bola TriggerStay Zona"};
const Lines kStay = {"Zona TriggerStay Bola", "Bola TriggerStay Zona"};
const Lines kExit = {"Zona TriggerExit Bola", "Bola TriggerExit Zona"};

Lines Times(const Lines& l, int n) {
    Lines out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), l.begin(), l.end());
    return out;
}

}  // namespace

TEST(Triggers, EnterStayExitNeedARigidBodyOnOneSide) {
    struct Case {
        const char* name;
        BodyKind mover, zone;
        bool events;
    } cases[] = {
        {"dynamic body into a static trigger", Dynamic, None, true},
        {"kinematic body into a static trigger", Kinematic, None, true},
        {"static collider into a trigger with a kinematic body", None, Kinematic, true},
        {"static collider into a static trigger", None, None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair p(c.mover, c.zone);
        EXPECT_EQ(p.Take(), Lines{});
        p.MoveBola({0.5f, 0, 0});
        p.Steps(1);
        EXPECT_EQ(p.Take(), c.events ? kEnterAndStay : Lines{});
        p.Steps(2);
        EXPECT_EQ(p.Take(), c.events ? Times(kStay, 2) : Lines{});
        p.MoveBola({5, 0, 0});
        p.Steps(1);
        EXPECT_EQ(p.Take(), c.events ? kExit : Lines{});
        p.Steps(1);
        EXPECT_EQ(p.Take(), Lines{});
    }
}

TEST(Triggers, StayComesOncePerFixedStep) {
    Pair p(Kinematic, None);
    p.MoveBola({0, 0, 0});
    p.Steps(1);
    p.Take();
    p.e.Step(3 * p.e.time().fixedDeltaTime);  // one frame, three fixed steps
    EXPECT_EQ(p.Take(), Times(kStay, 3));
    p.e.Step(0.001);  // a frame without a fixed step
    EXPECT_EQ(p.Take(), Lines{});
}

// Leaving the world inside a trigger sends no exit, whichever way it happens; coming back (or
// the other side alone) starts over with an enter.
TEST(Triggers, NoExitForAColliderThatLeavesTheWorldInside) {
    struct Case {
        const char* name;
        void (*leave)(Pair&);
        void (*back)(Pair&);
        Lines afterBack;
    } cases[] = {
        {"ball's collider disabled", [](Pair& p) { p.bola->SetEnabled(false); },
         [](Pair& p) { p.bola->SetEnabled(true); }, kEnterAndStay},
        {"ball's object deactivated", [](Pair& p) { p.bola->gameObject().SetActive(false); },
         [](Pair& p) { p.bola->gameObject().SetActive(true); }, kEnterAndStay},
        // Back in the world, the trigger joins after the ball: the ball hears first.
        {"trigger disabled", [](Pair& p) { p.zona->SetEnabled(false); },
         [](Pair& p) { p.zona->SetEnabled(true); },
         {"Bola TriggerEnter Zona", "Zona TriggerEnter Bola", "Bola TriggerStay Zona", "Zona TriggerStay Bola"}},
        {"ball destroyed at once", [](Pair& p) { p.s.DestroyImmediate(&p.bola->gameObject()); }, [](Pair&) {},
         Lines{}},
        {"ball destroyed at the end of the frame",
         [](Pair& p) {
             p.s.Destroy(&p.bola->gameObject());
             p.Steps(1);  // still there during this frame's step
             EXPECT_EQ(p.Take(), kStay);
         },
         [](Pair&) {}, Lines{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pair p(Dynamic, None);
        p.MoveBola({0, 0, 0});
        p.Steps(2);
        p.Take();
        c.leave(p);
        p.Steps(3);
        EXPECT_EQ(p.Take(), Lines{});
        c.back(p);
        p.Steps(1);
        EXPECT_EQ(p.Take(), c.afterBack);
    }
}

namespace {
// Destroys whatever enters it, at once.
struct Destroyer : Behaviour, PhysicsHandler {
    void OnTriggerEnter(Collider& other) override { scene().DestroyImmediate(&other.gameObject()); }
};
}  // namespace

TEST(Triggers, AnObjectDestroyedInAHookGetsNoMoreHooks) {
    Pair p(Dynamic, None);
    p.zona->gameObject().AddComponent<Destroyer>();
    p.MoveBola({0, 0, 0});
    p.Steps(3);
    // The trigger's own recorder came before the destroyer; the ball heard nothing after that.
    EXPECT_EQ(p.Take(), Lines{"Zona TriggerEnter Bola"});
    EXPECT_EQ(p.s.FindPath("Bola"), nullptr);
}

// A collider below its rigid body: its own object and the body's object hear about it.
TEST(Triggers, HooksReachTheRigidBodysObjectToo) {
    PhysicsScene w;
    w.Record(w.Box("Zona", {0, 0, 0}, {2, 2, 2}, true));
    Object* coche = w.At("Coche", {-5, 0, 0});
    auto* rb = coche->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    w.Record(rb);
    Object* chasis = w.At("Chasis", {-5, 1.5f, 0}, coche);
    w.Record(chasis->AddComponent<SphereCollider>());
    w.Steps(1);
    coche->transform.SetPosition({0, -1.2f, 0});  // Chasis at y 0.3, inside
    w.Steps(1);
    EXPECT_EQ(w.Take(), (Lines{"Zona TriggerEnter Chasis", "Chasis TriggerEnter Zona", "Coche TriggerEnter Zona",
                               "Zona TriggerStay Chasis", "Chasis TriggerStay Zona", "Coche TriggerStay Zona"}));
}

namespace {
struct Lazy : Behaviour, PhysicsHandler {
    int calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
};
}  // namespace

TEST(Triggers, DisabledBehavioursHearNothing) {
    Pair p(Dynamic, None);
    auto* lazy = p.bola->gameObject().AddComponent<Lazy>();
    lazy->SetEnabled(false);
    p.MoveBola({0, 0, 0});
    p.Steps(2);
    EXPECT_EQ(lazy->calls, 0);
    lazy->SetEnabled(true);
    p.Steps(1);  // its first update hook runs first, then a stay
    EXPECT_EQ(lazy->calls, 1);
}

namespace {
struct Thrower : Behaviour, PhysicsHandler {
    void OnTriggerEnter(Collider&) override { throw MissingReference("reference to ControlAudio is not set"); }
};
}  // namespace

// A hook that fails is one error line; the other hooks of the step still come.
TEST(Triggers, AFailingHookIsOneLogLine) {
    Pair p(Dynamic, None);
    p.zona->gameObject().AddComponent<Thrower>();
    p.MoveBola({0, 0, 0});
    p.Steps(1);
    EXPECT_EQ(p.Take(), kEnterAndStay);
    EXPECT_TRUE(p.e.log().Contains("Thrower.OnTriggerEnter on 'Zona': reference to ControlAudio is not set"));
}

// A floor made a trigger under a resting ball lets it fall through.
TEST_F(PhysicsFixture, AFloorMadeATriggerLetsWhatRestsOnItFall) {
    BoxCollider* floor = Box("Suelo", {0, 0, 0}, {10, 1, 10});
    SphereCollider* ball = Ball("Bola", {0, 1.5f, 0});
    Body(ball);
    Steps(100);
    EXPECT_NEAR(ball->transform().position().y, 1, 0.05f);
    floor->isTrigger = true;
    Steps(25);
    EXPECT_LT(ball->transform().position().y, 0);
}
