/*
 * Mirrors the scene's 2D colliders and rigid bodies in a Box2D world and carries results back. Add
 * and Remove keep one record per component; Sync then copies changed transforms and shapes into
 * Box2D, bodies before colliders and masses last. FixedStep synchronises, applies requested moves,
 * runs the solver, writes poses back to the transforms, and finally compares pairs and sends
 * hooks. The records remember what was last read or written, so unchanged things cost little and
 * the world's own writes are not mistaken for outside moves. Code that alters the Box2D world
 * outside the step sets `writtenSinceStep_`, or the solver could be skipped.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2DDetail.h"
#include "engine/physics2d/Physics2DRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/storage/Settings.h"

namespace aula {

using namespace physics2d_detail;

namespace {

constexpr float kFriction = 0.4f;

b2BodyType B2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// Box2D refuses polygons whose points nearly coincide or whose area is nil.
bool UsablePolygon(const std::vector<b2Vec2>& p) {
    // The vertex limit and the welding distance match those of Box2D's own polygon setup, which
    // would merge closer points.
    if (p.size() < 3 || p.size() > b2_maxPolygonVertices) return false;
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j)
            if (b2DistanceSquared(p[i], p[j]) < weld * weld) return false;
    // Twice the signed area, positive for counter-clockwise points. The unit square (0,0), (1,0),
    // (1,1), (0,1) sums to 2, an area of 1; listed clockwise it gives -1 and is refused.
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) area += b2Cross(p[i], p[(i + 1) % p.size()]);
    return area * 0.5f > 4 * b2_epsilon;
}

bool Near(Vector2 a, Vector2 b) {
    // The tolerance grows with the coordinates, as float rounding does: about 0.00001 near the
    // origin and 0.001 at 100.
    float tol = 1e-5f * (1 + std::max(std::fabs(a.x), std::fabs(a.y)));
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// Compares part by part in list order, with tolerance, because converting a shape from world to
// body space on a moving body brings small rounding differences.
bool SameShape(const std::vector<ShapePart2D>& a, const std::vector<ShapePart2D>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].circle != b[i].circle || a[i].points.size() != b[i].points.size()) return false;
        if (a[i].circle && (!Near(a[i].center, b[i].center) || !Near({a[i].radius, 0}, {b[i].radius, 0})))
            return false;
        for (size_t k = 0; k < a[i].points.size(); ++k)
            if (!Near(a[i].points[k], b[i].points[k])) return false;
    }
    return true;
}


}  // namespace

// Gravity is taken from the scene's settings here; SetGravity changes it afterwards.
Physics2DWorld::Physics2DWorld(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(B2(scene.settings().gravity2d))),
      raycaster_(std::make_unique<Physics2DRaycaster>(scene, *this)) {
    // Bodies never sleep: scenes are small, and a sleeping body would miss a static collider
    // moved onto it.
    world_->SetAllowSleeping(false);
    // The event system and this world live and die with the scene; neither calls the other
    // while the scene is being destroyed.
    scene.System<EventSystem>().AddRaycaster(raycaster_.get());
}

Physics2DWorld::~Physics2DWorld() = default;

Vector2 Physics2DWorld::gravity() const { return V2(world_->GetGravity()); }
void Physics2DWorld::SetGravity(Vector2 g) { world_->SetGravity(B2(g)); }

// ---- membership ------------------------------------------------------------------------------

Physics2DWorld::ColliderRec* Physics2DWorld::Find(const Collider2D& c) const {
    // The index is keyed by address. Checking the reference as well keeps an entry left by a dead
    // collider from answering for a new one at the same address.
    auto it = colliderIndex_.find(&c);
    return it != colliderIndex_.end() && it->second->ref.Get() == &c ? it->second : nullptr;
}

Physics2DWorld::BodyRec* Physics2DWorld::Find(const Rigidbody2D& rb) const {
    auto it = bodyIndex_.find(&rb);
    return it != bodyIndex_.end() && it->second->ref.Get() == &rb ? it->second : nullptr;
}

b2Body* Physics2DWorld::BodyOf(const Rigidbody2D& rb) const {
    BodyRec* b = Find(rb);
    return b ? b->body : nullptr;
}

void Physics2DWorld::Enroll(Collider2D& c) {
    // Order 0 means not yet numbered. A collider keeps its number when it leaves and returns, so
    // it goes back to its old place in the order.
    if (!c.order_) c.order_ = nextOrder_++;
}

void Physics2DWorld::Add(Collider2D& c) {
    if (Find(c)) return;
    Enroll(c);
    auto rec = std::make_unique<ColliderRec>();
    rec->c = &c;
    rec->ref.Reset(&c);
    colliderIndex_[&c] = rec.get();
    // Appending would not do, since a returning collider brings its old number: order 2 goes back
    // between 1 and 3. The fixtures are made at the next Sync.
    auto at = std::upper_bound(colliders_.begin(), colliders_.end(), c.order_,
                               [](uint64_t o, const auto& r) { return o < r->c->order_; });
    colliders_.insert(at, std::move(rec));
}

void Physics2DWorld::Remove(Collider2D& c) {
    ColliderRec* rec = Find(c);
    if (!rec) return;
    // The fixtures carry a pointer to this record, so they must go before the record is erased.
    DropFixtures(*rec);
    colliderIndex_.erase(&c);
    std::erase_if(colliders_, [&](const auto& r) { return r.get() == rec; });
    // Its contacts end now, while it still exists: exit hooks run inside this call.
    EndPairsOf(c);
}

void Physics2DWorld::Add(Rigidbody2D& rb) {
    if (Find(rb)) return;
    auto rec = std::make_unique<BodyRec>();
    rec->rb = &rb;
    rec->ref.Reset(&rb);
    // The body is created at this pose, so recording it keeps the next Sync from treating it as a
    // move.
    rec->lastPose = ReadPose(rb);
    rec->lastPoseMoved = rb.transform().lastMoved();
    b2BodyDef def;
    def.type = B2(rb.bodyType_);
    def.position = B2(rec->lastPose.p);
    def.angle = rec->lastPose.degrees / kDegrees;
    def.linearVelocity = B2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ / kDegrees;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    rec->body = world_->CreateBody(&def);
    writtenSinceStep_ = true;
    bodyIndex_[&rb] = rec.get();
    // Makes colliders look up their body again at the next Sync, which attaches those that belong
    // to this one.
    ++bodiesEpoch_;
    bodies_.push_back(std::move(rec));
    ApplyMass(*bodies_.back());
}

void Physics2DWorld::Remove(Rigidbody2D& rb) {
    BodyRec* rec = Find(rb);
    if (!rec) return;
    // Saved back into the component, because Add starts the new Box2D body from these fields; a
    // body that leaves and returns keeps its speed.
    rb.velocity_ = V2(rec->body->GetLinearVelocity());
    rb.angularVelocity_ = rec->body->GetAngularVelocity() * kDegrees;
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    // Its colliders become static at the next synchronisation.
    for (auto& c : colliders_)
        if (c->owner == rec) {
            // Destroying the body also destroys its fixtures, so the pointers are just forgotten.
            // The owner is cleared too, or DropFixtures would later reach into a freed body.
            c->fixtures.clear();
            c->owner = nullptr;
            c->built = false;
        }
    world_->DestroyBody(rec->body);
    writtenSinceStep_ = true;
    bodyIndex_.erase(&rb);
    // Colliders may still hold this record in `attached`; the new epoch makes them look it up
    // again before using it.
    ++bodiesEpoch_;
    std::erase_if(bodies_, [&](const auto& b) { return b.get() == rec; });
}

// ---- transforms and bodies -------------------------------------------------------------------

Physics2DWorld::Pose Physics2DWorld::ReadPose(const Rigidbody2D& rb) const {
    const Transform& t = rb.transform();
    return {static_cast<Vector2>(t.position()), t.eulerAngles().z};
}

// Copies the body's pose to the transform, leaving z and the other two angles alone.
void Physics2DWorld::WritePose(BodyRec& b) {
    Transform& t = b.rb->transform();
    Vector2 p = V2(b.body->GetPosition());
    float degrees = b.body->GetAngle() * kDegrees;
    Vector3 now = t.position();
    t.SetPosition({p.x, p.y, now.z});
    float was = b.lastPose.degrees;
    // The difference is taken modulo a full turn, as Box2D's angle keeps growing: 360 against 0
    // leaves 0, and the rotation is not rewritten.
    if (std::fabs(std::remainder(degrees - was, 360.0f)) > 1e-6f) {
        Vector3 e = t.eulerAngles();
        t.SetEulerAngles({e.x, e.y, degrees});
    }
    // Read back from the transform instead of reusing p and degrees, so that SyncBody compares
    // with what the transform really returns and does not take this write for an outside move.
    b.lastPose = ReadPose(*b.rb);
    b.lastPoseMoved = t.lastMoved();
}

// Sets the body first and lets WritePose carry the pose to the transform, so both agree at once.
// Velocities are kept.
void Physics2DWorld::Teleport(Rigidbody2D& rb, Vector2 position, float degrees) {
    BodyRec* b = Find(rb);
    if (!b) return;
    b->body->SetTransform(B2(position), degrees / kDegrees);
    writtenSinceStep_ = true;
    WritePose(*b);
}

void Physics2DWorld::Configure(Rigidbody2D& rb) {
    BodyRec* b = Find(rb);
    if (!b) return;
    b->body->SetType(B2(rb.bodyType_));
    b->body->SetGravityScale(rb.gravityScale_);
    b->body->SetFixedRotation(rb.freezeRotation_);
    // Comes after the type and rotation settings, because Box2D recomputes the mass from the
    // fixtures when those change.
    ApplyMass(*b);
    b->body->SetAwake(true);
    writtenSinceStep_ = true;
}

void Physics2DWorld::ApplyMass(BodyRec& b) {
    b.massDirty = false;
    writtenSinceStep_ = true;
    // Returns to the mass by area first. Otherwise the scaling below would start from values this
    // method had set earlier.
    b.body->ResetMassData();
    if (b.body->GetType() != b2_dynamicBody) return;
    // Box2D gives mass by area; the body's mass field wins, with the inertia scaled to match.
    b2MassData md;
    b.body->GetMassData(&md);
    float mass = b.rb->mass_;
    // Fixtures have density 1, so an area of 4 gives mass 4; with a mass field of 2 the inertia is
    // halved. Without any area the inertia is 0 and torque cannot turn the body.
    if (md.mass > 0) md.I *= mass / md.mass;
    else md.I = 0, md.center = b2Vec2_zero;
    md.mass = mass;
    b.body->SetMassData(&md);
}

// The counter is a cheap first test. It also changes for moves that 2D does not see, such as a new
// z, so the pose is compared before the body is touched.
void Physics2DWorld::SyncBody(BodyRec& b) {
    const uint64_t moved = b.rb->transform().lastMoved();
    if (moved == b.lastPoseMoved) return;
    b.lastPoseMoved = moved;
    Pose now = ReadPose(*b.rb);
    if (now == b.lastPose) return;
    b.body->SetTransform(B2(now.p), now.degrees / kDegrees);
    writtenSinceStep_ = true;
    b.lastPose = now;
}

// Returns the record to its unbuilt state. On a rigid body the fixtures are removed one by one,
// since the body lives on; a collider's own static body takes its fixtures along. The owner's mass
// is redone at the end of Sync.
void Physics2DWorld::DropFixtures(ColliderRec& rec) {
    writtenSinceStep_ = true;
    if (rec.owner) {
        for (b2Fixture* f : rec.fixtures) rec.owner->body->DestroyFixture(f);
        rec.owner->massDirty = true;
    }
    if (rec.staticBody) world_->DestroyBody(rec.staticBody);
    rec.staticBody = nullptr;
    rec.owner = nullptr;
    rec.fixtures.clear();
    rec.local.clear();
    rec.built = false;
}

void Physics2DWorld::SyncCollider(ColliderRec& rec) {
    Collider2D& c = *rec.c;
    const std::pair now{scene_.structureEpoch(), bodiesEpoch_};
    // Finding the attached body is repeated only when the scene's structure or the set of bodies
    // has changed since the last lookup.
    if (rec.attachedAt != now) [[unlikely]] {
        Rigidbody2D* rb = bodies_.empty() ? nullptr : c.attachedRigidbody();
        rec.attached = rb ? Find(*rb) : nullptr;
        rec.attachedAt = now;
    }
    // Nothing above the collider moved and its own values are the same: so is its shape.
    ShapeValues2D& fields = shapeScratch_;
    fields.Clear();
    c.ShapeFields(fields);
    const uint64_t moved = c.transform().lastMoved();
    if (rec.built && rec.attached == rec.owner && rec.builtMoved == moved && fields == rec.builtFields) [[likely]]
        return;
    // Noted before Rebuild, which may return early on finding the same shape. On a moving body
    // that is the usual case: the world shape changes each step but the shape relative to the body
    // does not.
    rec.builtMoved = moved;
    rec.builtFields = fields;
    Rebuild(rec);
}

void Physics2DWorld::Rebuild(ColliderRec& rec) {
    Collider2D& c = *rec.c;
    BodyRec* owner = rec.attached;
    // World points are turned into the body's own space, so the body's transform must be up to
    // date. For an unrotated body at (10, 0), a centre at (12, 1) becomes (2, 1). Without a body
    // the transform is the identity and world coordinates stay as they are.
    b2Transform xf = owner ? owner->body->GetTransform() : b2Transform(b2Vec2_zero, b2Rot(0));
    std::vector<ShapePart2D> local = c.WorldShape();
    for (auto& part : local) {
        part.center = V2(b2MulT(xf, B2(part.center)));
        for (Vector2& p : part.points) p = V2(b2MulT(xf, B2(p)));
    }
    if (rec.built && owner == rec.owner && rec.sensor == c.isTrigger && SameShape(local, rec.local)) return;

    // A first build does not count as a move. This has to come before DropFixtures, which clears
    // `built`.
    rec.moved = rec.moved || rec.built;
    DropFixtures(rec);
    b2Body* body = owner ? owner->body : nullptr;
    if (!body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        // A collider without a rigid body gets a static body of its own at the origin.
        body = rec.staticBody = world_->CreateBody(&def);
    }
    b2FixtureDef def;
    def.density = 1;
    def.friction = kFriction;
    def.isSensor = c.isTrigger;
    // The way back from a Box2D fixture to its collider. Records are held through unique_ptr, so
    // their addresses stay put when `colliders_` shifts.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
    bool unusable = false;
    for (const ShapePart2D& part : local) {
        if (part.circle) {
            b2CircleShape circle;
            circle.m_p = B2(part.center);
            circle.m_radius = part.radius;
            def.shape = &circle;
            rec.fixtures.push_back(body->CreateFixture(&def));
            continue;
        }
        std::vector<b2Vec2> pts;
        for (Vector2 p : part.points) pts.push_back(B2(p));
        if (!UsablePolygon(pts)) {
            // Only this part is left out; the others still become fixtures. The warning below
            // comes once per record, not at each rebuild.
            unusable = true;
            continue;
        }
        b2PolygonShape poly;
        poly.Set(pts.data(), static_cast<int32>(pts.size()));
        def.shape = &poly;
        rec.fixtures.push_back(body->CreateFixture(&def));
    }
    if (unusable && !rec.unusableReported) {
        rec.unusableReported = true;
        scene_.engine().log().Warning(c.TypeName() + " on '" + c.gameObject().Path() +
                                      "': part of its shape is too small or thin to simulate and is left out");
    }
    rec.owner = owner;
    rec.local = std::move(local);
    rec.sensor = c.isTrigger;
    // Set even if no fixture came out, so a hopeless shape is not tried again until something
    // about it changes.
    rec.built = true;
    writtenSinceStep_ = true;
    if (owner) owner->massDirty = true;
}

// Bodies come first because Rebuild converts shapes with their transforms, and masses last because
// rebuilt or dropped fixtures mark their owner's mass as out of date.
void Physics2DWorld::Sync() {
    for (auto& b : bodies_) SyncBody(*b);
    for (auto& c : colliders_) SyncCollider(*c);
    for (auto& b : bodies_)
        if (b->massDirty) ApplyMass(*b);
}

// ---- the step --------------------------------------------------------------------------------

// Without bodies nothing moves by itself: static colliders never touch one another, and an
// overlap with a trigger sends hooks only when a body is on one side. Once every collider has been
// built, and unless a trigger is about (an overlap without a body is worth a warning) or a pair
// is still open, the step has nothing to do; queries bring the world up to date when asked.
bool Physics2DWorld::NothingToStep() const {
    if (!bodies_.empty() || !triggers_.empty() || !collisions_.empty()) return false;
    for (auto& rec : colliders_)
        if (!rec->built || rec->c->isTrigger) return false;
    return true;
}

// Box2D's step with no dynamic body, every kinematic one still and nothing written since the
// last step changes nothing: kinematic and static bodies never touch one another, and a still
// body's pose and boxes stay as they are. It is skipped, as it costs a clock reading per island.
bool Physics2DWorld::SolverHasWork() const {
    if (writtenSinceStep_) return true;
    for (auto& b : bodies_) {
        const b2Body& body = *b->body;
        if (body.GetType() == b2_dynamicBody) return true;
        if (body.GetType() == b2_kinematicBody &&
            (body.GetLinearVelocity().x != 0 || body.GetLinearVelocity().y != 0 || body.GetAngularVelocity() != 0))
            return true;
    }
    return false;
}

void Physics2DWorld::FixedStep(float dt) {
    if (dt <= 0 || NothingToStep()) return;
    Sync();
    struct Move {
        BodyRec* body;
        bool position, rotation;
        b2Vec2 target, velocity;
        float targetAngle, angularVelocity;
    };
    std::vector<Move> moves;
    for (auto& b : bodies_) {
        Rigidbody2D& rb = *b->rb;
        if (!rb.hasMovePosition_ && !rb.hasMoveRotation_) continue;
        b2Body* body = b->body;
        Move m{b.get(), rb.hasMovePosition_, rb.hasMoveRotation_, B2(rb.movePosition_), body->GetLinearVelocity(),
               rb.moveRotation_ / kDegrees, body->GetAngularVelocity()};
        // A request lasts for one step. It is used up here even on a static body, where it has no
        // effect.
        rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
        if (body->GetType() == b2_staticBody) continue;
        // Travel through the step so that the body sweeps what lies on the way.
        if (m.position) body->SetLinearVelocity((1.0f / dt) * (m.target - body->GetPosition()));
        if (m.rotation) body->SetAngularVelocity((m.targetAngle - body->GetAngle()) / dt);
        moves.push_back(m);
    }

    if (SolverHasWork()) {
        world_->Step(dt, 8, 3);
        writtenSinceStep_ = false;
    }

    // Moves end exactly on their targets (Box2D caps travel per step), velocities as they were.
    for (const Move& m : moves) {
        b2Body* body = m.body->body;
        body->SetTransform(m.position ? m.target : body->GetPosition(), m.rotation ? m.targetAngle : body->GetAngle());
        if (m.position) body->SetLinearVelocity(m.velocity);
        if (m.rotation) body->SetAngularVelocity(m.angularVelocity);
    }
    for (auto& b : bodies_) {
        if (b->body->GetType() == b2_staticBody) continue;
        Pose p{V2(b->body->GetPosition()), b->body->GetAngle() * kDegrees};
        Pose was = b->lastPose;
        // Only real changes are written, so a resting body does not mark its transform as moved
        // and its colliders need no rebuild.
        if (p.p.x != was.p.x || p.p.y != was.p.y || std::fabs(std::remainder(p.degrees - was.degrees, 360.0f)) > 1e-6f)
            WritePose(*b);
    }

    // Both sets are found and compared before the first hook runs. They hold plain pointers, which
    // a hook could leave dangling; Diff turns them into references, and Dispatch then skips pairs
    // that have ended meanwhile.
    auto triggerNow = TriggerOverlaps();
    auto touchingNow = TouchingContacts();
    Events triggers = Diff(triggers_, triggerNow);
    Events collisions = Diff(collisions_, touchingNow);
    Dispatch(triggers_, triggers, true);
    Dispatch(collisions_, collisions, false);
}


}  // namespace aula
