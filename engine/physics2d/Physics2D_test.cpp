/*
 * Drives the 2D physics world through a real engine and scene and checks what reaches game code:
 * trigger and collision hooks, body motion, point, ray and distance queries, pointer and mouse
 * events, loading from scene text. Tests build colliders first, then bodies and recorders on the
 * same objects, then advance time in frames of 0.02 s, which give one fixed step apiece. Recorders
 * turn hooks into strings, so one comparison checks both which hooks came and their order.
 * Creation order matters throughout, because the world sorts pairs and point hits by the order in
 * which colliders joined.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsHandler.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DHandler.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/EventSystem.h"
#include "engine/storage/Settings.h"

using namespace aula;

namespace {

// Writes every 2D hook it gets as "<hook> <other object's name>".
struct Recorder : Behaviour, Physics2DHandler {
    std::vector<std::string> events;
    // Optional reaction to a stay. It lets a test add or destroy things while the world is in the
    // middle of sending hooks.
    std::function<void(Collider2D&)> onStay;
    void OnTriggerEnter2D(Collider2D& o) override { events.push_back("enter " + o.gameObject().name); }
    void OnTriggerStay2D(Collider2D& o) override {
        // Recorded before the callback runs, so the line is there even when the callback destroys
        // one of the objects involved.
        events.push_back("stay " + o.gameObject().name);
        if (onStay) onStay(o);
    }
    void OnTriggerExit2D(Collider2D& o) override { events.push_back("exit " + o.gameObject().name); }
    void OnCollisionEnter2D(Collision2D& c) override {
        events.push_back("collision enter " + c.gameObject().name);
        // Copied out because the collision is only lent to the hook; a later enter overwrites it.
        lastContacts = c.contacts;
    }
    void OnCollisionExit2D(Collision2D& c) override { events.push_back("collision exit " + c.gameObject().name); }
    std::vector<ContactPoint2D> lastContacts;
};

// Gives each test its own engine with an empty scene. The engine has to be declared before the
// scene reference, which is initialised from it.
struct Physics2D : ::testing::Test {
    Engine e{Registry::Builtin()};
    Scene& s = e.NewScene();

    // Makes an object with one collider, a box unless the test names another type. The position is
    // a world position even under a parent, and z is 0.
    template <class C = BoxCollider2D>
    C* Add(const char* name, Vector2 at, bool trigger = false, Object* parent = nullptr) {
        Object* o = s.CreateObject(name, parent);
        o->transform.SetPosition({at.x, at.y, 0});
        auto* c = o->AddComponent<C>();
        c->isTrigger = trigger;
        return c;
    }
    // Puts the body on the collider's own object. A test that wants the body on a parent adds it
    // there by hand instead.
    Rigidbody2D* Body(Component* c, RigidbodyType2D type, float gravityScale = 1) {
        auto* rb = c->gameObject().AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        rb->SetGravityScale(gravityScale);
        return rb;
    }
    Recorder* Rec(Component* c) { return c->gameObject().AddComponent<Recorder>(); }
    // Runs n frames of 0.02 s with one fixed step in each. That differs from a single long frame:
    // e.Step(0.1) runs five fixed steps but starts new components and carries out deferred
    // destroys once.
    void FixedSteps(int n) {
        for (int i = 0; i < n; ++i) e.Step(0.02);
    }
    // Writes the transform, not the body, so the physics learns of it at the next step or query.
    // It also resets z to 0.
    void MoveTo(Component* c, Vector2 p) { c->transform().SetPosition({p.x, p.y, 0}); }
    Physics2DWorld& world() { return s.System<Physics2DWorld>(); }
    // Counts log lines that hold the text, each at most once, since the comparison adds 0 or 1.
    int LogLinesContaining(const std::string& text) {
        int n = 0;
        for (auto& l : e.log().Lines()) n += l.text.find(text) != std::string::npos;
        return n;
    }
};

using Events = std::vector<std::string>;

// ---- triggers --------------------------------------------------------------------------------

struct TriggerCase {
    const char* name;
    // Exactly one side is the trigger: when this is false, the standing collider is.
    bool moverTrigger;
    bool moverHasBody;  // otherwise the standing side carries the body
    RigidbodyType2D bodyType;
};

class TriggerPairs : public Physics2D, public ::testing::WithParamInterface<TriggerCase> {};

// Follows one pair through its whole life and checks that both sides are told the same story,
// wherever the trigger flag and the body sit.
TEST_P(TriggerPairs, EnterOnceStayEveryFixedStepExitOnce) {
    const TriggerCase& k = GetParam();
    auto* mover = Add("Mover", {5, 0}, k.moverTrigger);
    auto* stand = Add("Stand", {0, 0}, !k.moverTrigger);
    // Gravity scale 0 keeps a dynamic body where it was put, so only the moves below change the
    // overlap.
    Body(k.moverHasBody ? static_cast<Component*>(mover) : stand, k.bodyType, 0);
    Recorder* rm = Rec(mover);
    Recorder* rs = Rec(stand);

    FixedSteps(2);
    EXPECT_TRUE(rm->events.empty());
    // The unit boxes now overlap by 0.5 in x and 0.8 in y; before, a gap of 4 lay between them.
    MoveTo(mover, {0.5f, 0.2f});
    FixedSteps(1);
    // The first stay comes in the same step as the enter, not one step later.
    EXPECT_EQ(rm->events, (Events{"enter Stand", "stay Stand"}));
    EXPECT_EQ(rs->events, (Events{"enter Mover", "stay Mover"}));

    e.Step(0.1);  // one frame, five fixed steps
    EXPECT_EQ(rm->events, (Events{"enter Stand", "stay Stand", "stay Stand", "stay Stand", "stay Stand", "stay Stand",
                                  "stay Stand"}));
    // One enter, the stay of the first step and five more stays: 1 + 1 + 5 = 7.
    EXPECT_EQ(rs->events.size(), 7u);

    MoveTo(mover, {5, 0});
    // The second step shows that the exit is not repeated. The total grows from 7 to 8, so the
    // step that ends the pair sends no stay either.
    FixedSteps(2);
    EXPECT_EQ(rm->events.back(), "exit Stand");
    EXPECT_EQ(rs->events.back(), "exit Mover");
    EXPECT_EQ(rm->events.size(), 8u);
}

// The body stands on the trigger in two rows and on the solid collider in the other two.
// GoogleTest builds the test names from the lambda, so a row's name may hold only letters, digits
// and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, TriggerPairs,
    ::testing::Values(TriggerCase{"KinematicBodyIntoStaticTrigger", false, true, RigidbodyType2D::Kinematic},
                      TriggerCase{"KinematicTriggerOverStaticCollider", true, true, RigidbodyType2D::Kinematic},
                      TriggerCase{"StaticTriggerOverDynamicBody", true, false, RigidbodyType2D::Dynamic},
                      TriggerCase{"DynamicBodyIntoStaticTrigger", false, true, RigidbodyType2D::Dynamic}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2D, TriggerWithoutAnyBodySendsNothingAndSaysWhyOnceWhenMovedOntoIt) {
    auto* piece = Add("Pieza", {5, 0}, true);
    auto* zone = Add("Zona", {0, 0});
    Add("Vecina", {1, 0}, true);  // touches Zona from the start: a layout, not a mistake
    Recorder* rp = Rec(piece);
    Recorder* rz = Rec(zone);
    FixedSteps(2);
    EXPECT_EQ(LogLinesContaining("neither has a Rigidbody2D"), 0);
    // The piece now covers x from -1 to 0 and overlaps the zone, which starts at -0.5, but not the
    // neighbour, which starts at 0.5. One pair is therefore new.
    MoveTo(piece, {-0.5f, 0});
    FixedSteps(5);
    EXPECT_TRUE(rp->events.empty());
    EXPECT_TRUE(rz->events.empty());
    // The overlap lasts for five steps, yet the pair is reported once.
    EXPECT_EQ(LogLinesContaining("neither has a Rigidbody2D"), 1);
}

// Within one step the world sends the enters first, then the stays, then the exits, and inside
// each group the triggers come in the order they were created.
TEST_F(Physics2D, EntersThenStaysThenExitsWithinOneStep) {
    auto* t1 = Add("T1", {-1, 0}, true);
    auto* t2 = Add("T2", {0, 0}, true);
    auto* t3 = Add("T3", {1, 0}, true);
    auto* k = Add("K", {0.5f, 0});
    // K covers x from -0.25 to 1.25: it reaches T2 (-0.5 to 0.5) and T3 (0.5 to 1.5) but not T1,
    // which ends at -0.5.
    k->size = {1.5f, 1};
    Body(k, RigidbodyType2D::Kinematic);
    Recorder* r = Rec(k);
    FixedSteps(1);
    EXPECT_EQ(r->events, (Events{"enter T2", "enter T3", "stay T2", "stay T3"}));
    r->events.clear();
    // K now covers -1.25 to 0.25. T1 is new, T2 goes on and T3 is left behind, so one step holds
    // all three kinds of hook.
    MoveTo(k, {-0.5f, 0});
    FixedSteps(1);
    EXPECT_EQ(r->events, (Events{"enter T1", "stay T1", "stay T2", "exit T3"}));
    (void)t1, (void)t2, (void)t3;
}

// A collider without a body of its own belongs to the body above it. Its hooks go to handlers on
// the collider's object and on the body's object.
TEST_F(Physics2D, HooksReachTheBodysObjectForAChildCollider) {
    Object* piece = s.CreateObject("Pieza");
    piece->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    Recorder* onBody = piece->AddComponent<Recorder>();
    auto* child = Add("Borde", {0, 0}, false, piece);
    Recorder* onChild = Rec(child);
    // Sits on the same object as the enabled recorder, so the disabled state alone accounts for
    // its silence.
    Recorder* disabled = child->gameObject().AddComponent<Recorder>();
    disabled->SetEnabled(false);
    Add("Ranura", {0.2f, 0}, true);
    FixedSteps(1);
    EXPECT_EQ(onBody->events, (Events{"enter Ranura", "stay Ranura"}));
    EXPECT_EQ(onChild->events, (Events{"enter Ranura", "stay Ranura"}));
    EXPECT_TRUE(disabled->events.empty());
}

// A handler added in the middle of a frame gets no hooks for the rest of that frame, even though
// more fixed steps follow in it.
TEST_F(Physics2D, HandlersAddedDuringAFrameWaitForTheirStart) {
    auto* zone = Add("Zona", {0, 0}, true);
    Body(Add("Pieza", {0.3f, 0}), RigidbodyType2D::Kinematic);
    Recorder* rz = Rec(zone);
    Recorder* late = nullptr;
    rz->onStay = [&](Collider2D&) {
        // The guard adds a single recorder, in the first of the five steps; the other four run
        // with it present but not yet started.
        if (!late) late = zone->gameObject().AddComponent<Recorder>();
    };
    e.Step(0.1);  // five fixed steps in one frame
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->events.empty());
    FixedSteps(1);
    // It starts with a stay: the pair entered before the recorder existed, and the enter is not
    // sent again for a newcomer.
    EXPECT_EQ(late->events, Events{"stay Pieza"});
}

// Taking a collider out of the simulation sends the exits before the call returns, without waiting
// for a step.
TEST_F(Physics2D, DisablingAColliderInsideATriggerEndsThePairAtOnce) {
    auto* zone = Add("Zona", {0, 0}, true);
    auto* piece = Add("Pieza", {0.3f, 0});
    Body(piece, RigidbodyType2D::Kinematic);
    Recorder* rz = Rec(zone);
    Recorder* rp = Rec(piece);
    FixedSteps(1);
    ASSERT_EQ(rz->events, (Events{"enter Pieza", "stay Pieza"}));

    piece->SetEnabled(false);  // the exits run inside this call
    EXPECT_EQ(rz->events.back(), "exit Pieza");
    EXPECT_EQ(rp->events.back(), "exit Zona");
    FixedSteps(3);
    // Enter, stay and exit make three. The steps that follow must not send the exit a second time.
    EXPECT_EQ(rz->events.size(), 3u);
    EXPECT_EQ(world().OverlapPoint({0.3f, 0}), zone);

    piece->SetEnabled(true);
    FixedSteps(1);
    // Enabling it again makes a new pair with its own enter, although nothing moved.
    EXPECT_EQ(rz->events, (Events{"enter Pieza", "stay Pieza", "exit Pieza", "enter Pieza", "stay Pieza"}));

    // Deactivating the whole object ends the pair in the same way as disabling the collider.
    piece->gameObject().SetActive(false);
    EXPECT_EQ(rz->events.back(), "exit Pieza");
}

// Covers both ways of destroying a collider while it is inside a trigger, including from within
// the hook being delivered.
TEST_F(Physics2D, DestroyedCollidersEndTheirPairsWithoutCrashing) {
    auto* zone = Add("Zona", {0, 0}, true);
    auto* a = Add("A", {0.3f, 0});
    auto* b = Add("B", {-0.3f, 0});
    Body(a, RigidbodyType2D::Kinematic);
    Body(b, RigidbodyType2D::Kinematic);
    Recorder* rz = Rec(zone);
    FixedSteps(1);
    ASSERT_EQ(rz->events, (Events{"enter A", "enter B", "stay A", "stay B"}));

    // Deferred: the exit comes with the end-of-frame destroy.
    s.Destroy(&a->gameObject());
    FixedSteps(1);
    // The step still runs with A alive, and the destroy at the end of the frame comes after its
    // stays, which makes the exit the last line.
    EXPECT_EQ(rz->events.back(), "exit A");

    // At once, from inside a hook of the other side.
    Recorder* rb = Rec(b);
    // B destroys its own object while its stay hook is running, so the world must cope with a pair
    // that vanishes during delivery.
    rb->onStay = [&](Collider2D& other) { s.DestroyImmediate(&b->gameObject()); };
    rz->events.clear();
    FixedSteps(3);
    // The zone got its stay before B's hook ran, then the exit from the destroy. The other two
    // steps add nothing.
    EXPECT_EQ(rz->events, (Events{"stay B", "exit B"}));
    // A covered x from -0.2 to 0.8 and B from -0.8 to 0.2, so both would contain the origin if
    // they were still in the world.
    EXPECT_EQ(world().OverlapPointAll({0, 0}), std::vector<Collider2D*>{zone});
}

// ---- collisions ------------------------------------------------------------------------------

TEST_F(Physics2D, BoxFallsOntoTheGroundAndCollides) {
    auto* ground = Add("Suelo", {0, 0});
    // The ground's top edge is at y = 0.5, so a unit box rests with its centre at 1. Falling the 2
    // units from 3 takes about 0.64 s, well within the 2 s run.
    ground->size = {10, 1};
    auto* box = Add("Caja", {0, 3});
    Body(box, RigidbodyType2D::Dynamic);
    Recorder* r = Rec(box);
    e.Run(2);
    // The recorder writes no collision stays, so a box that lands and keeps resting leaves a
    // single line.
    ASSERT_EQ(r->events, Events{"collision enter Suelo"});
    ASSERT_FALSE(r->lastContacts.empty());
    EXPECT_NEAR(r->lastContacts[0].normal.x, 0, 1e-4);
    EXPECT_NEAR(r->lastContacts[0].normal.y, 1, 1e-4);  // from the ground towards the box
    // The tolerance is loose because Box2D lets resting shapes settle with a small gap or overlap.
    EXPECT_NEAR(box->transform().position().y, 1.0f, 0.03f);  // resting on top

    // Lifting the box by its transform is enough to break the contact; the next step reports the
    // exit.
    MoveTo(box, {0, 5});
    FixedSteps(1);
    EXPECT_EQ(r->events.back(), "collision exit Suelo");
}

// ---- bodies and transforms -------------------------------------------------------------------

TEST_F(Physics2D, DynamicBodyFallsUnderGravityAndItsTransformFollows) {
    // The body is on the parent and its only collider on a child, so the fall has to move the
    // parent and carry the child along.
    Object* parent = s.CreateObject("Pieza");
    parent->transform.SetPosition({2, 10, 5});
    auto* rb = parent->AddComponent<Rigidbody2D>();
    Add<CircleCollider2D>("Borde", {2, 10}, false, parent);
    e.Run(1);
    Vector3 p = parent->transform.position();
    // Semi-implicit Euler over 50 steps of 0.02 s: 9.81 * 0.02^2 * 50 * 51 / 2.
    EXPECT_NEAR(p.y, 10 - 5.0031f, 1e-3);
    EXPECT_NEAR(p.x, 2, 1e-6);
    // The simulation is flat: it writes x and y back and must leave the depth as it was.
    EXPECT_EQ(p.z, 5);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3);
    EXPECT_EQ(world().OverlapPoint({2, p.y}), parent->transform.GetChild(0)->gameObject().GetComponent<Collider2D>());

    world().SetGravity({0, 0});
    // Turning gravity off is not enough, since the body would go on falling at the 9.81 units a
    // second it has reached.
    rb->SetVelocity({0, 0});
    e.Run(1);
    EXPECT_NEAR(parent->transform.position().y, p.y, 1e-5);
}

// A kinematic body is where its transform is, also when what moved it was an object above it or a
// write to the transform between steps, however long it rested before.
TEST_F(Physics2D, AKinematicBodyFollowsItsTransformAndItsParents) {
    Object* holder = s.CreateObject("Soporte");
    auto* piece = Add("Pieza", {0, 0}, false, holder);
    Body(piece, RigidbodyType2D::Kinematic);
    // A long rest gives the world the chance to treat the body as still, which must not make it
    // miss the moves that follow.
    FixedSteps(10);
    EXPECT_EQ(world().OverlapPoint({0, 0}), piece);
    // Only the holder's transform is written. The piece's local position stays the same, so the
    // change shows in its world pose alone.
    holder->transform.SetPosition({3, 0, 0});
    FixedSteps(1);
    EXPECT_EQ(world().OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(world().OverlapPoint({3, 0}), piece);
    holder->transform.SetEulerAngles({0, 0, 90});  // turns about the holder's origin, at (3, 0)
    MoveTo(piece, {3, 2});
    FixedSteps(1);
    EXPECT_EQ(world().OverlapPoint({3, 0}), nullptr);
    EXPECT_EQ(world().OverlapPoint({3, 2}), piece);
}

// A move is a request: it waits for the next step, is carried out there in full, and is then used
// up.
TEST_F(Physics2D, KinematicMovePositionMovesTheTransformAfterTheStep) {
    auto* piece = Add("Pieza", {0, 0});
    auto* rb = Body(piece, RigidbodyType2D::Kinematic);
    rb->MovePosition({30, -40});
    rb->MoveRotation(90);
    EXPECT_EQ(piece->transform().position(), Vector3(0, 0, 0));
    FixedSteps(1);
    // The target is 50 units away and is reached exactly within one step of 0.02 s.
    EXPECT_EQ(piece->transform().position(), Vector3(30, -40, 0));
    EXPECT_NEAR(piece->transform().eulerAngles().z, 90, 1e-3);
    // The jump leaves no velocity behind; otherwise the body would drift in the two steps that
    // follow.
    EXPECT_EQ(rb->velocity(), Vector2(0, 0));
    FixedSteps(2);  // the move is spent
    EXPECT_EQ(rb->position(), Vector2(30, -40));

    // A moved transform moves the body before the next step.
    MoveTo(piece, {1, 1});
    FixedSteps(1);
    EXPECT_EQ(rb->position(), Vector2(1, 1));

    // A move of the position leaves the turning alone.
    rb->SetAngularVelocity(90);
    rb->MovePosition({2, 2});
    FixedSteps(1);
    EXPECT_EQ(rb->position(), Vector2(2, 2));
    // The turn starts from the 90 degrees reached earlier, and 90 degrees a second for 0.02 s adds
    // 1.8.
    EXPECT_NEAR(rb->rotation(), 90 + 1.8f, 1e-3);
    EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3);
}

// Moves of frames with no step between them build on the pending target; the last call wins and
// a teleport after a move drops it.
TEST_F(Physics2D, MovesOfFramesWithoutAStepCompose) {
    auto* rb = Body(Add("Pieza", {0, 0}), RigidbodyType2D::Kinematic);
    FixedSteps(1);
    for (int i = 0; i < 40; ++i) {
        // Reading the position gives the pending target, not the last stepped pose. If it gave the
        // stepped pose, four frames between steps would count as one and x would end near 10
        // instead of 40.
        rb->MovePosition(rb->position() + Vector2{1, 0});
        rb->MoveRotation(rb->rotation() + 2);
        e.Step(1.0 / 200);  // a step every fourth frame
    }
    // One more full step carries out whatever target is still pending after the last short frame.
    FixedSteps(1);
    EXPECT_NEAR(rb->transform().position().x, 40, 1e-3);
    EXPECT_NEAR(rb->transform().eulerAngles().z, 80, 1e-2);

    rb->MovePosition({7, 7});
    EXPECT_EQ(rb->position(), Vector2(7, 7));
    // Setting the position takes effect at once and cancels the pending move to (7, 7), which the
    // next step would otherwise carry out.
    rb->SetPosition({-3, 0});
    EXPECT_EQ(rb->position(), Vector2(-3, 0));
    FixedSteps(1);
    EXPECT_EQ(rb->transform().position(), Vector3(-3, 0, 0));
}

TEST_F(Physics2D, StaticBodiesRefuseMovesWithOneLogLine) {
    auto* rb = Body(Add("Muro", {0, 0}), RigidbodyType2D::Static);
    rb->MovePosition({5, 5});
    rb->MovePosition({6, 6});
    FixedSteps(1);
    EXPECT_EQ(rb->transform().position(), Vector3(0, 0, 0));
    // Two refused moves, one line: the message is not repeated for every call.
    EXPECT_EQ(LogLinesContaining("does not move: it is static"), 1);
}

// ---- queries ---------------------------------------------------------------------------------

TEST_F(Physics2D, PointQueriesPreferTheColliderThatJoinedFirst) {
    // No step runs in this test, so the answers show that queries bring the world up to date by
    // themselves.
    auto* under = Add("Carta", {0, 0});
    auto* over = Add<CircleCollider2D>("Tapa", {0.5f, 0}, true);
    auto* turned = Add("Girada", {10, 0});
    turned->transform().SetEulerAngles({0, 0, 45});
    // Turned by 45 degrees, the 2x2 square reaches about 1.41 along the axes. That puts 1.3 along
    // x inside and (0.9, 0.9) outside, the reverse of what an unturned square would give.
    turned->transform().SetLocalScale({2, 2, 1});
    auto* notch = Add<PolygonCollider2D>("L", {20, 0});
    notch->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // concave

    EXPECT_EQ(world().OverlapPoint({0.4f, 0}), under);
    EXPECT_EQ(world().OverlapPointAll({0.4f, 0}), (std::vector<Collider2D*>{under, over}));
    // The box ends at x = 0.5, so only the circle around 0.5 holds this point.
    EXPECT_EQ(world().OverlapPoint({0.9f, 0}), over);
    EXPECT_EQ(world().OverlapPoint({0.5f, 0.5f}), under);  // corner: edges count
    EXPECT_EQ(world().OverlapPoint({3, 3}), nullptr);

    under->SetEnabled(false);
    EXPECT_EQ(world().OverlapPoint({0.4f, 0}), over);
    under->SetEnabled(true);  // keeps its place in the order
    EXPECT_EQ(world().OverlapPoint({0.4f, 0}), under);

    EXPECT_EQ(world().OverlapPoint({11.3f, 0}), turned);   // a 2x2 square turned 45 degrees
    EXPECT_EQ(world().OverlapPoint({10.9f, 0.9f}), nullptr);
    EXPECT_EQ(world().OverlapPoint({21.5f, 0.5f}), notch);
    EXPECT_EQ(world().OverlapPoint({21.5f, 1.5f}), nullptr);  // inside the notch
    EXPECT_EQ(world().OverlapPoint({20.5f, 1.5f}), notch);

    // Moved between steps: the query sees the transform as it stands.
    MoveTo(over, {-5, 0});
    EXPECT_EQ(world().OverlapPoint({-5, 0}), over);
}

TEST_F(Physics2D, RaycastHitsTheNearestAndAZeroDirectionIsAPointQuery) {
    auto* near = Add("Cerca", {5, 0});
    Add("Lejos", {9, 0});
    // The direction has length 2, yet the distance below is 4.5: it is measured in world units,
    // not in multiples of the direction.
    RaycastHit2D hit = world().Raycast2D({0, 0}, {2, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.point, Vector2(4.5f, 0));
    EXPECT_EQ(hit.normal, Vector2(-1, 0));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5);
    // The near box begins at 4.5, beyond the limit of 4.
    EXPECT_FALSE(world().Raycast2D({0, 0}, {1, 0}, 4));
    // The hit at 4.5 is half of the requested 9.
    EXPECT_NEAR(world().Raycast2D({0, 0}, {1, 0}, 9).fraction, 0.5f, 1e-5);
    EXPECT_EQ(world().Raycast2D({5.2f, 0.1f}, {0, 0}).collider, near);
    EXPECT_FALSE(world().Raycast2D({0, 0}, {0, 0}));
    // The ray starts in the middle of the box, so the hit is at the origin itself, not where the
    // ray leaves.
    RaycastHit2D inside = world().Raycast2D({5, 0}, {0, 1});
    EXPECT_EQ(inside.collider, near);
    EXPECT_EQ(inside.distance, 0);
}

// ---- signed distance -------------------------------------------------------------------------

struct DistanceCase {
    const char* name;
    bool circleA;
    Vector2 sizeA;  // box size, or (radius, _) for a circle
    bool circleB;
    Vector2 sizeB;
    Vector2 atB;  // A stands at the origin
    float distance;
    // Not compared when the expected distance is 0, because two shapes that just touch need not
    // have a single normal.
    Vector2 normal;
};

class SignedDistance : public Physics2D, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(SignedDistance, GapWhileApartMinusDepthWhileOverlapping) {
    const DistanceCase& k = GetParam();
    // The return type is spelled out because the two branches return pointers to different
    // collider types.
    auto make = [&](const char* name, bool circle, Vector2 size, Vector2 at) -> Collider2D* {
        if (circle) {
            auto* c = Add<CircleCollider2D>(name, at);
            c->radius = size.x;
            return c;
        }
        auto* b = Add(name, at);
        b->size = size;
        return b;
    };
    Collider2D* a = make("A", k.circleA, k.sizeA, {0, 0});
    Collider2D* b = make("B", k.circleB, k.sizeB, k.atB);
    ColliderDistance2D d = world().Distance(*a, *b);
    ASSERT_TRUE(d.isValid);
    EXPECT_NEAR(d.distance, k.distance, 1e-4);
    // Shapes that merely touch do not count as overlapped; the small margin keeps rounding out of
    // the decision.
    EXPECT_EQ(d.isOverlapped, k.distance < -1e-4);
    if (k.distance != 0) {
        EXPECT_NEAR(d.normal.x, k.normal.x, 1e-4);
        EXPECT_NEAR(d.normal.y, k.normal.y, 1e-4);
    }
    // Checks that the two points, the normal and the distance agree for both signs. With a
    // negative distance the step from A goes against the normal.
    Vector2 reached = d.pointA + d.normal * d.distance;
    EXPECT_NEAR(reached.x, d.pointB.x, 1e-4);
    EXPECT_NEAR(reached.y, d.pointB.y, 1e-4);
}

// While boxes overlap, the depth is the shortest way out. For the small box in the large one that
// is 2 + 0.5 - 1.5 = 1 along x but 1 + 0.5 - 0.8 = 0.7 along y, hence -0.7 with normal (0, 1). For
// the pixel-sized pair it is 90 along x against 95 along y.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, SignedDistance,
    ::testing::Values(
        DistanceCase{"BoxesApart", false, {1, 1}, false, {1, 1}, {3, 0}, 2, {1, 0}},
        DistanceCase{"BoxesApartAcrossCorners", false, {1, 1}, false, {1, 1}, {2, 2}, std::sqrt(2.0f), {0.70710678f, 0.70710678f}},
        DistanceCase{"BoxesTouching", false, {1, 1}, false, {1, 1}, {1, 0}, 0, {}},
        DistanceCase{"BoxesOverlapping", false, {1, 1}, false, {1, 1}, {0.75f, 0}, -0.25f, {1, 0}},
        DistanceCase{"SmallBoxDeepInsideALargeOne", false, {4, 2}, false, {1, 1}, {1.5f, 0.8f}, -0.7f, {0, 1}},
        DistanceCase{"PixelSizedPieceOnItsSlot", false, {100, 100}, false, {100, 100}, {10, 5}, -90, {1, 0}},
        DistanceCase{"BoxAndCircleApart", false, {1, 1}, true, {0.5f, 0}, {2, 0}, 1, {1, 0}},
        DistanceCase{"BoxAndCircleOverlapping", false, {1, 1}, true, {0.5f, 0}, {0.8f, 0}, -0.2f, {1, 0}},
        DistanceCase{"CircleAndBoxOverlapping", true, {0.5f, 0}, false, {1, 1}, {0.8f, 0}, -0.2f, {1, 0}},
        DistanceCase{"CirclesOverlapping", true, {0.5f, 0}, true, {0.5f, 0}, {0, 0.6f}, -0.4f, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics2D, DistanceToAPolygonSlotAndInvalidPairs) {
    auto* slot = Add<PolygonCollider2D>("Ranura_3", {500, 300}, true);
    slot->points = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
    auto* piece = Add("Pieza_3", {530, 300});
    piece->size = {100, 100};
    // Both shapes are 100 wide with centres 30 apart, so 70 are left to move. Being a trigger
    // makes no difference to the distance.
    EXPECT_NEAR(world().Distance(*slot, *piece).distance, -70, 1e-3);

    EXPECT_FALSE(world().Distance(*slot, *slot).isValid);
    piece->SetEnabled(false);
    EXPECT_FALSE(world().Distance(*slot, *piece).isValid);
}

// ---- the pointer -----------------------------------------------------------------------------

struct Clicks : Behaviour, PointerHandler {
    int clicks = 0;
    uint32_t PointerEvents() const override { return PointerClick; }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// Stands in for the 3D physics: it reports the same object at distance 500 for any screen point.
struct Fixed3DHit : PointerRaycaster {
    Object* target;
    explicit Fixed3DHit(Object* t) : target(t) {}
    // The comma expression stores the distance first and then returns the target.
    Object* Raycast(Vector2, float& distance) override { return distance = 500, target; }
};

TEST_F(Physics2D, PointerEventsReachCollidersThroughTheMainCamera) {
    Object* eye = s.CreateObject("Camara");
    eye->tag = "MainCamera";
    eye->transform.SetPosition({0, 0, -10});
    eye->AddComponent<Camera>()->orthographic = true;  // 72 pixels a unit on 1280 x 720
    auto* behind = Add("Detras", {2, 1});
    // Add places objects at z = 0, so the depth is set afterwards. This collider joined first but
    // lies farther from the camera at z = -10, which sets plane order against joining order.
    behind->transform().SetPosition({2, 1, 3});
    auto* card = Add("Carta", {2, 1});
    Clicks* clicks = card->gameObject().AddComponent<Clicks>();
    EventSystem& events = s.System<EventSystem>();

    // The screen centre is (640, 360), so world (2, 1) falls at 640 + 2 * 72 = 784 and 360 + 1 *
    // 72 = 432.
    EXPECT_EQ(events.Raycast({784, 432}), &card->gameObject());  // the nearer plane wins
    EXPECT_EQ(events.Raycast({100, 100}), nullptr);
    Vector2 at;
    ASSERT_TRUE(events.TryScreenPointOf(card->gameObject(), at));
    EXPECT_NEAR(at.x, 784, 1e-3);
    EXPECT_NEAR(at.y, 432, 1e-3);

    // A few pixels off the centre, still well within the card. Press and release come in separate
    // frames and make one click.
    e.input().PointerPress({790, 430});
    e.Step(1.0 / 60);
    e.input().PointerRelease();
    e.Step(1.0 / 60);
    EXPECT_EQ(clicks->clicks, 1);

    Fixed3DHit solid(s.CreateObject("Cubo"));
    // The event system is given a pointer to a local object, so it has to be removed again before
    // the test ends. Its distance of 500 is far greater than the card's 10, so it wins by kind and
    // not by nearness.
    events.AddRaycaster(&solid);
    EXPECT_EQ(events.Raycast({784, 432}), solid.target);  // 3D hits come before 2D ones
    events.RemoveRaycaster(&solid);
    (void)behind;
}

// Writes down the mouse hooks in the order they arrive, so the tests can compare a whole press at
// once.
struct Mouse : Behaviour, MouseHandler {
    std::vector<std::string> seen;
    void OnMouseDown() override { seen.push_back("down"); }
    void OnMouseDrag() override { seen.push_back("drag"); }
    void OnMouseUp() override { seen.push_back("up"); }
    void OnMouseUpAsButton() override { seen.push_back("upAsButton"); }
};

TEST_F(Physics2D, MouseHooksFollowThePressOfA2DCollider) {
    Object* eye = s.CreateObject("Camara");
    eye->tag = "MainCamera";
    eye->transform.SetPosition({0, 0, -10});
    eye->AddComponent<Camera>()->orthographic = true;
    auto* piece = Add("Pieza", {2, 1});
    Mouse* m = piece->gameObject().AddComponent<Mouse>();
    auto frame = [&] { e.Step(1.0 / 60); };
    frame();

    // A press that begins on nothing belongs to no collider, and its release must stay silent too.
    e.input().PointerPress({100, 100});  // on nothing
    frame();
    e.input().PointerRelease();
    frame();
    EXPECT_TRUE(m->seen.empty());

    e.input().PointerPress({784, 432});
    frame();
    frame();  // held
    e.input().PointerMove({100, 100});
    frame();  // held away from it: still its drag
    e.input().PointerRelease();
    frame();
    // The frame of the press gives the down, the two held frames a drag each, and the release the
    // up. It was let go away from the piece, so there is no up-as-button.
    EXPECT_EQ(m->seen, (Events{"down", "drag", "drag", "up"}));

    m->seen.clear();
    e.input().PointerPress({784, 432});
    frame();
    e.input().PointerRelease();
    frame();
    // The release comes in the very next frame, so no held frame lies between and no drag is sent.
    EXPECT_EQ(m->seen, (Events{"down", "up", "upAsButton"}));

    // A 3D collider in front takes the press.
    Object* cube = s.CreateObject("Cubo");
    // At z = -5 the cube lies between the camera at -10 and the piece at 0.
    cube->transform.SetPosition({2, 1, -5});
    cube->AddComponent<BoxCollider>();
    m->seen.clear();
    e.input().PointerPress({784, 432});
    frame();
    EXPECT_TRUE(m->seen.empty());
}

TEST_F(Physics2D, GravityComesFromTheSceneSettings) {
    // Has to come before the first collider is added: that creates the world, which takes its
    // gravity from the settings at that moment.
    s.settings().gravity2d = {0, -2};
    auto* rb = Body(Add("Pieza", {0, 0}), RigidbodyType2D::Dynamic);
    EXPECT_EQ(world().gravity(), Vector2(0, -2));
    e.Run(1);
    // One second at 2 units per second squared.
    EXPECT_NEAR(rb->velocity().y, -2, 1e-4);
}

TEST(Physics2DScene, ASceneFileSetsUpSlotsAndPieces) {
    Engine e(Registry::Builtin());
    FileError error;
    auto s = LoadSceneText(e, R"({"aula": 1, "objects": [
        {"name": "Ranura_1", "components": [{"type": "PolygonCollider2D",
            "fields": {"isTrigger": true, "points": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}}]},
        {"name": "Pieza_1", "position": [0.5, 0, 0], "components": [
            {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 0}},
            {"type": "BoxCollider2D", "enabled": true, "fields": {"size": [1, 1], "offset": [0, 0]}}]}]})",
                           "t.json", -1, error);
    ASSERT_TRUE(s) << error.Message();
    // The scene is driven by hand here, without engine frames: it has to begin before its first
    // fixed step.
    s->Begin();
    s->RunFixedStep(0.02f);
    auto* slot = s->FindPath("Ranura_1")->GetComponent<Collider2D>();
    auto* piece = s->FindPath("Pieza_1")->GetComponent<Collider2D>();
    EXPECT_EQ(piece->attachedRigidbody()->bodyType(), RigidbodyType2D::Kinematic);
    // The slot reaches x = 1 and the piece starts at 0, so 1 unit along x frees it, against 1.5
    // along y.
    EXPECT_NEAR(s->System<Physics2DWorld>().Distance(*slot, *piece).distance, -1, 1e-4);
}

// A large concave outline on a moving body is split once; moving it only moves its parts, and
// a mirrored one still answers point queries where its outline is.
TEST_F(Physics2D, AMovingPolygonIsSplitOnceAndAgainOnlyWhenItsPointsChange) {
    auto* comb = Add<PolygonCollider2D>("Peine", {0, 0});
    comb->points.clear();
    for (int i = 0; i < 200; ++i) {  // teeth along the bottom, then the back
        comb->points.push_back({i * 0.1f, 0});
        // Teeth of alternating height make the outline concave nearly everywhere, which forces a
        // real split. With the three points of the back it has 403 points.
        comb->points.push_back({i * 0.1f + 0.05f, i % 2 ? 1.0f : 0.5f});
    }
    comb->points.push_back({20, 0});
    comb->points.push_back({20, 2});
    comb->points.push_back({0, 2});
    auto* rb = Body(comb, RigidbodyType2D::Kinematic, 0);
    rb->SetVelocity({1, 0});
    // Neighbouring triangles are joined into convex parts of up to eight points: a round outline
    // of 100 points is 98 triangles, joined into a few parts.
    auto* round = Add<PolygonCollider2D>("Rueda", {0, -10});
    round->points.clear();
    // The angle step is a hundredth of a full turn, so the points go once around a circle of
    // radius 1.
    for (int i = 0; i < 100; ++i) round->points.push_back({std::cos(i * 0.0628318f), std::sin(i * 0.0628318f)});
    const auto parts = round->WorldShape();
    EXPECT_LE(parts.size(), 20u);
    for (const auto& part : parts) EXPECT_LE(part.points.size(), 8u);
    EXPECT_EQ(world().OverlapPoint({0.5f, -10.5f}), round);
    FixedSteps(50);
    // Fifty steps of motion reuse the first split; only the pose of the parts changes.
    EXPECT_EQ(comb->splits(), 1);
    EXPECT_NEAR(comb->transform().position().x, 1, 1e-3);
    // The comb has moved by 1, and the point lies above the tallest tooth gap (1) and below the
    // back (2), so it is in solid material.
    EXPECT_EQ(world().OverlapPoint({1 + 10, 1.8f}), comb);
    // Edits a point in place without telling the collider. The next step has to notice it by
    // comparing values.
    comb->points.back() = {0, 3};
    FixedSteps(1);
    EXPECT_EQ(comb->splits(), 2);

    auto* notch = Add<PolygonCollider2D>("L", {40, 0});
    notch->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // A negative scale mirrors the shape and reverses the winding of its points. The L now covers
    // x from 38 to 40, with its notch on the left.
    notch->transform().SetLocalScale({-1, 1, 1});
    EXPECT_EQ(world().OverlapPoint({38.5f, 0.5f}), notch);
    EXPECT_EQ(world().OverlapPoint({38.5f, 1.5f}), nullptr);  // inside the notch
    EXPECT_EQ(world().OverlapPoint({39.5f, 1.5f}), notch);
}

// More points than a polygon may have is an error at load, at the field's JSON pointer.
TEST(Physics2DScene, APolygonWithTooManyPointsIsALoadError) {
    std::string points;
    // The bound is inclusive, so this writes one point more than the limit: 1001 distinct points
    // along an arc.
    for (size_t i = 0; i <= PolygonCollider2D::kMaxPoints; ++i)
        points += (i ? ", [" : "[") + std::to_string(std::cos(i * 0.001)) + ", " + std::to_string(std::sin(i * 0.001)) + "]";
    Engine e(Registry::Builtin());
    FileError error;
    auto s = LoadSceneText(e, R"({"aula": 1, "objects": [{"name": "Forma", "components": [{"type": "PolygonCollider2D",
        "fields": {"points": [)" + points + "]}}]}]}",
                           "forma.json", -1, error);
    EXPECT_FALSE(s);
    EXPECT_EQ(error.Message(), "forma.json: /objects/0/components/0/fields/points: expected at most 1000 points (there are 1001)");
}

TEST(Physics2DRegistry, ComponentsAreRegisteredWithTheirFields) {
    const Registry& r = Registry::Builtin();
    // Scene files refer to fields by these strings, so renaming one here breaks files already
    // saved. The streamed name tells which field failed.
    for (const char* f : {"isTrigger", "offset", "size"}) EXPECT_TRUE(r.Find("BoxCollider2D")->FindField(f)) << f;
    EXPECT_TRUE(r.Find("CircleCollider2D")->FindField("radius"));
    EXPECT_TRUE(r.Find("PolygonCollider2D")->FindField("points"));
    for (const char* f : {"bodyType", "mass", "gravityScale", "velocity", "angularVelocity", "freezeRotation"})
        EXPECT_TRUE(r.Find("Rigidbody2D")->FindField(f)) << f;
    EXPECT_TRUE(r.FindEnum("RigidbodyType2D"));
}

}  // namespace

// The world skips rebuilding shapes while nothing moved; a size or trigger flag changed by code
// must still reach the next step.
TEST_F(Physics2D, ShapeValuesChangedByCodeAreSeenWithoutAnyMove) {
    auto* zone = Add("Zona", {0, 0}, true);
    auto* piece = Add("Pieza", {3, 0});
    Body(piece, RigidbodyType2D::Kinematic);
    Recorder* rz = Rec(zone);
    FixedSteps(2);
    EXPECT_TRUE(rz->events.empty());
    // The zone grows to cover x from -4 to 4 while the piece sits between 2.5 and 3.5. No
    // transform is written, so only the size can reveal the change.
    zone->size = {8, 1};  // now reaches the piece
    FixedSteps(1);
    EXPECT_EQ(rz->events, (Events{"enter Pieza", "stay Pieza"}));
    zone->size = {1, 1};
    FixedSteps(1);
    EXPECT_EQ(rz->events.back(), "exit Pieza");
}

// A world of colliders without bodies, or of still kinematic bodies, has nothing to step and
// leaves them as they are; a dynamic body that joins later meets them where they are now. The
// parameter: the floor has a kinematic body, else none.
struct Physics2DNothingToSimulate : Physics2D, ::testing::WithParamInterface<bool> {};

TEST_P(Physics2DNothingToSimulate, AJoiningBodyMeetsTheCollidersWhereTheyAreNow) {
    const bool kinematic = GetParam();
    const char* name = kinematic ? "Repisa" : "Suelo";
    auto* floor = Add(name, {0, 0});
    floor->size = {10, 1};
    if (kinematic) Body(floor, RigidbodyType2D::Kinematic);
    FixedSteps(3);
    // If the world kept the floor at its old place, the ball created below at y = -3 would start
    // underneath it and fall without end.
    MoveTo(floor, {0, -5});  // moved while there was nothing to simulate
    FixedSteps(3);
    // The ball is a unit box whose lower edge is 1 unit above the floor's top. The fall takes
    // about 0.45 s of the 1.2 s simulated.
    auto* ball = Add("Bola", {0, -3});
    Body(ball, RigidbodyType2D::Dynamic);
    Recorder* rb = Rec(ball);
    FixedSteps(60);
    ASSERT_FALSE(rb->events.empty());
    EXPECT_EQ(rb->events.front(), std::string("collision enter ") + name);
    EXPECT_NEAR(ball->transform().position().y, -4.0f, 0.05f);  // on the floor's top edge at -4.5
}

INSTANTIATE_TEST_SUITE_P(FloorWithoutOrWithAKinematicBody, Physics2DNothingToSimulate, ::testing::Bool());

TEST_F(Physics2D, AShapeTooThinIsReportedInTheFirstStepEvenWithNothingToSimulate) {
    // No body exists, so there is nothing to simulate, but the shape still has to be built and its
    // refusal logged, once for both steps.
    Add("Linea", {0, 0})->size = {1, 0.001f};
    FixedSteps(2);
    EXPECT_EQ(LogLinesContaining("too small or thin"), 1);
}

// A world of still kinematic bodies skips the solver; whatever sets one of them going, or brings
// a dynamic body, is simulated from the next step.
TEST_F(Physics2D, StillKinematicBodiesStartMovingAtTheFirstStepAfterTheyAreSetGoing) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody2D&)> setGoing;
        // Judges the body after exactly one step: 1 unit a second gives 0.02, 90 degrees a second
        // gives 1.8, and a body made dynamic has begun to fall.
        std::function<bool(Rigidbody2D&)> moved;
    };
    const Case cases[] = {
        {"velocity", [](Rigidbody2D& rb) { rb.SetVelocity({1, 0}); },
         [](Rigidbody2D& rb) { return std::fabs(rb.position().x - 0.02f) < 1e-5f; }},
        {"spin", [](Rigidbody2D& rb) { rb.SetAngularVelocity(90); },
         [](Rigidbody2D& rb) { return std::fabs(rb.rotation() - 1.8f) < 1e-3f; }},
        {"made dynamic", [](Rigidbody2D& rb) { rb.SetBodyType(RigidbodyType2D::Dynamic); },
         [](Rigidbody2D& rb) { return rb.position().y < 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine, so a body set going in one cannot keep the solver busy in
        // the next.
        Engine engine{Registry::Builtin()};
        Scene& scene = engine.NewScene();
        Object* o = scene.CreateObject("Pieza");
        o->AddComponent<BoxCollider2D>();
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        // Rests long enough for the world to be skipping its solver when the body is set going.
        for (int i = 0; i < 5; ++i) engine.Step(0.02);
        ASSERT_EQ(rb->position(), Vector2(0, 0));
        c.setGoing(*rb);
        engine.Step(0.02);
        EXPECT_TRUE(c.moved(*rb)) << rb->position().x << ", " << rb->position().y << ", " << rb->rotation();
    }
}

