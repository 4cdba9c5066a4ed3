/*
 * Keeps a Bullet world in step with the scene's colliders and rigid bodies, and writes the
 * simulated motion back to their transforms. World holds a record per collider and a Body per
 * rigid body; joining just makes the record, and the next Sync builds the Bullet side. Sync
 * reattaches colliders whose shape key changed, then rebuilds dirty bodies, then pushes moved
 * poses. FixedStep syncs first, applies settings and queued forces, simulates, pulls the results
 * back, and ends with contact detection and delivery. The changes counter tells cached pointer
 * hits when to cast again.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/PhysicsPointer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Render.h"
#include "engine/ui/EventSystem.h"
#include "engine/storage/Settings.h"

namespace aula {

using namespace physics_detail;

// ---- the public face ------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : world_(std::make_unique<World>(scene)) {}
// Defined here because the unique_ptr needs the complete World type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(const Component& c) { return c.scene().System<PhysicsWorld>(); }

// Bodies opt out of Bullet's own gravity in Rebuild; they get this field from ApplyBodySettings in
// the next step, and sleeping ones have to wake to feel it.
void PhysicsWorld::SetGravity(Vector3 g) {
    world_->gravity = g;
    world_->world.setGravity(ToBt(g));
    world_->WakeAll();
}
Vector3 PhysicsWorld::gravity() const { return world_->gravity; }

void PhysicsWorld::Add(Collider& c) { world_->AddCollider(c); }
void PhysicsWorld::Remove(Collider& c) { world_->RemoveCollider(c); }
void PhysicsWorld::Add(Rigidbody& rb) { world_->AddBody(rb); }
void PhysicsWorld::Remove(Rigidbody& rb) { world_->RemoveBody(rb); }
void PhysicsWorld::SyncTransforms() { world_->Sync(); }

void PhysicsWorld::FixedStep(float dt) {
    World& w = *world_;
    w.Sync();
    // Taken after Sync, so that a flag raised by its rebuilds counts in this step; one raised
    // later in the step stays for the next.
    const bool wakeAll = std::exchange(w.wakeAll, false);
    for (auto& b : w.bodies) {
        if (!b->body) continue;
        if (wakeAll) w.Wake(*b);
        w.ApplyBodySettings(*b, dt);
        w.ApplyPending(*b, dt);
        // Queued impulses are already in this velocity, but not forces, gravity or the contact
        // response, which Bullet works out during the step.
        b->preStepVelocity = FromBt(b->body->getLinearVelocity());
    }
    w.SimulateWheels(dt);
    // With zero substeps Bullet advances by exactly dt in one go, instead of keeping its own clock
    // and interpolating.
    w.world.stepSimulation(dt, 0);
    w.NoteRest(dt);
    w.Pull();
    // Static colliders and triggers that hang below a moved object follow it here, before contacts
    // are looked for.
    w.SyncPoses();
    // Bullet computes its boxes before it integrates the poses, so without this they would lag
    // behind the step just made.
    w.world.updateAabbs();
    w.Detect();
    w.Deliver();
}

void PhysicsWorld::PointerPhase() { world_->MousePhase(); }

// The body's transform wins over the collider's: a hit on a child collider gives the object that
// carries the rigid body. Null when nothing was hit.
Transform* RaycastHit::transform() const {
    if (rigidbody) return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

namespace physics_detail {

namespace {

constexpr float kMinSize = 1e-4f;
// Bullet takes a mass of zero for an immovable body, so a dynamic one must stay above it.
constexpr float kMinMass = 1e-4f;

// sqrt(kContactFriction): Bullet multiplies the two sides' friction, so every contact gets 0.6.
constexpr float kFriction = 0.7745967f;

// Exact comparison, so even the smallest move or resize counts as a change.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxAxis(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Capsule radius and total height after scaling.
void CapsuleSize(const ColliderGeometry& g, Vector3 scale, float& radius, float& height) {
    Vector3 s = Abs(scale);
    float along = g.direction == 0 ? s.x : g.direction == 1 ? s.y : s.z;
    // The radius grows with the larger scale across the axis. Along y with scale (2, 3, 1), radius
    // 0.5 and height 2 become 1 and 6.
    float across = g.direction == 0 ? std::max(s.y, s.z) : g.direction == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    radius = std::max(std::fabs(g.radius) * across, kMinSize);
    height = std::fabs(g.height) * along;
}

// Used to share a body's mass among its shapes, so only the ratios between the results matter.
float Volume(const ShapeKey& k) {
    const ColliderGeometry& g = k.geometry;
    constexpr float pi = 3.14159265f;
    switch (g.shape) {
        case ColliderShape::Box: {
            Vector3 s = Abs(Vector3::Scale(g.size, k.scale));
            return s.x * s.y * s.z;
        }
        case ColliderShape::Sphere: {
            float r = std::fabs(g.radius) * MaxAxis(k.scale);
            return 4.0f / 3.0f * pi * r * r * r;
        }
        case ColliderShape::Capsule: {
            float r, h;
            CapsuleSize(g, k.scale, r, h);
            // A cylinder plus one ball for the two caps. Radius 0.5 and height 2 give 0.785 +
            // 0.524 = 1.309; a height below the diameter leaves just the ball.
            return pi * r * r * std::max(0.0f, h - 2 * r) + 4.0f / 3.0f * pi * r * r * r;
        }
        case ColliderShape::Mesh: {
            if (!g.mesh) return 0;
            // The bounding box stands in for the mesh, so a mesh weighs more against other shapes
            // than its real volume would.
            Vector3 s = Abs(Vector3::Scale(g.mesh->boundsSize(), k.scale));
            return s.x * s.y * s.z;
        }
        case ColliderShape::Wheel: return 0;
    }
    return 0;
}

// Counts the ancestors, 0 for a root; Pull uses it to handle parents before their children.
int Depth(const Object& o) {
    int d = 0;
    for (Transform* p = o.transform.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

// Meshes are compared by address only. Edits inside one show in the vertex and triangle counts and
// the change number that ShapeKey compares as well.
static bool SameGeometry(const ColliderGeometry& g, const ColliderGeometry& h) {
    return g.shape == h.shape && physics_detail::Same(g.size, h.size) && g.radius == h.radius && g.height == h.height &&
           g.direction == h.direction && g.mesh == h.mesh && g.convex == h.convex;
}

// The local pose is filled in only for solid colliders on a body, so moving a static collider or a
// trigger leaves its key equal and its shape in place.
bool ShapeKey::Same(const ShapeKey& o) const {
    return SameGeometry(geometry, o.geometry) && physics_detail::Same(scale, o.scale) && local.Same(o.local) && meshVertices == o.meshVertices &&
           meshTriangles == o.meshTriangles && meshChanges == o.meshChanges && trigger == o.trigger;
}

// ---- membership -----------------------------------------------------------------------------

World::World(Scene& s) : scene(s), gravity(s.settings().gravity) {
    world.setGravity(ToBt(gravity));
    // Bounding boxes of sleeping bodies and of static colliders stay as they are; the static ones
    // are updated by hand when they move (SyncPoses).
    world.setForceUpdateAllAabbs(false);
    pointer = std::make_unique<PointerCaster>(*this);
    events = &scene.System<EventSystem>();
    events->AddRaycaster(pointer.get());
}

World::~World() {
    // The event system was made before this world, so it is still there.
    if (events) events->RemoveRaycaster(pointer.get());
    // Bullet holds plain pointers to these objects, so they leave its world before they are freed.
    // Components that are still alive drop their pointer to the Body.
    for (auto& b : bodies) {
        // The broadphase handle is set only while the body is in the world, which guards against
        // removing it twice.
        if (b->body && b->body->getBroadphaseHandle()) world.removeRigidBody(b->body.get());
        if (b->Alive()) b->rb->body_ = nullptr;
    }
    for (auto& c : colliders)
        if (c->object) world.removeCollisionObject(c->object.get());
}

// Makes the record only; shape and Bullet object come with the next Sync, which the membership
// flag makes the next query run.
void World::AddCollider(Collider& c) {
    membershipChanged = true;
    if (colliderOf.count(&c)) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = &c;
    rec->wheel = dynamic_cast<WheelCollider*>(&c);
    rec->alive = c.Token();
    // One counter numbers colliders, bodies and builds, so no id repeats. A lower id joined
    // earlier, which orders the shapes of a compound and breaks ties in queries.
    rec->id = nextId++;
    colliderOf[&c] = rec.get();
    colliderById[rec->id] = rec.get();
    colliders.push_back(std::move(rec));
}

void World::RemoveCollider(Collider& c) {
    membershipChanged = true;
    auto it = colliderOf.find(&c);
    if (it == colliderOf.end()) return;
    ColliderRec* rec = it->second;
    Detach(*rec);
    DropContactsOf(rec->id);
    colliderById.erase(rec->id);
    colliderOf.erase(it);
    // Comes last, as it frees the record that the lines above still use.
    std::erase_if(colliders, [&](const auto& r) { return r.get() == rec; });
}

void World::AddBody(Rigidbody& rb) {
    membershipChanged = true;
    // Makes every collider look up its body again, as the cached answer in BodyFor goes by this
    // number.
    ++bodyMembers;
    if (bodyOf.count(&rb)) return;
    auto b = std::make_unique<Body>();
    b->rb = &rb;
    b->alive = rb.Token();
    b->id = nextId++;
    bodyOf[&rb] = b.get();
    rb.body_ = b.get();
    bodies.push_back(std::move(b));
}

void World::RemoveBody(Rigidbody& rb) {
    membershipChanged = true;
    ++changes;
    ++bodyMembers;
    WakeAll();
    auto it = bodyOf.find(&rb);
    if (it == bodyOf.end()) return;
    Body* b = it->second;
    // Its colliders fall back to another body or become static at the next sync.
    for (auto& c : colliders)
        if (c->body == b) {
            Detach(*c);
            // Detach leaves the collider with no body, which is also what the next lookup may
            // find. Still marked as keyed, it could then pass for unchanged in Sync and stay
            // without a shape.
            c->keyed = false;
        }
    if (b->body && b->body->getBroadphaseHandle()) world.removeRigidBody(b->body.get());
    if (b->Alive()) {
        if (b->body) {
            // Hands the motion back to the component; if it joins again, Rebuild starts from these
            // values.
            rb.velocity_ = FromBt(b->body->getLinearVelocity());
            rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
        }
        rb.body_ = nullptr;
    }
    bodyOf.erase(it);
    std::erase_if(bodies, [&](const auto& x) { return x.get() == b; });
}

void World::DropContactsOf(uint64_t id) {
    contacts.DropPairsOf(id);
}

void World::Warn(ColliderRec& rec, const std::string& why) {
    // One warning per record, whatever the reason; a collider that leaves and joins again has a
    // new record and may warn anew.
    if (rec.warned) return;
    rec.warned = true;
    scene.engine().log().Warning(rec.collider->TypeName() + " on '" + rec.collider->gameObject().Path() + "': " + why);
}

// ---- keeping Bullet in step -----------------------------------------------------------------

Pose World::PoseOf(const Transform& t) const { return {t.position(), t.rotation()}; }

// Position and rotation only; the scale is built into the shape, though it does move the centre.
Pose World::ColliderPose(const ColliderRec& rec) const {
    const Transform& t = rec.collider->transform();
    return {t.TransformPoint(rec.collider->center), t.rotation()};
}

Body* World::BodyFor(const Collider& c) const {
    Rigidbody* rb = c.attachedRigidbody();
    if (!rb) return nullptr;
    auto it = bodyOf.find(rb);
    // A rigid body that has not joined this world counts as none, which makes its colliders
    // static.
    return it == bodyOf.end() ? nullptr : it->second;
}

Body* World::BodyFor(ColliderRec& rec) {
    uint64_t structure = scene.structureEpoch();
    // The search for a body is repeated only after the hierarchy changed or a body joined or left,
    // so most syncs cost two comparisons here.
    if (rec.bodyStructure != structure || rec.bodyMembers != bodyMembers) {
        rec.bodyFound = BodyFor(*rec.collider);
        rec.bodyStructure = structure;
        rec.bodyMembers = bodyMembers;
    }
    return rec.bodyFound;
}

ShapeKey World::KeyFor(const ColliderRec& rec, Body* body) const {
    const Collider& c = *rec.collider;
    ShapeKey k;
    k.geometry = c.Geometry();
    k.scale = c.transform().lossyScale();
    k.trigger = c.isTrigger && !rec.wheel;
    if (k.geometry.mesh) {
        k.meshVertices = k.geometry.mesh->vertices().size();
        k.meshTriangles = k.geometry.mesh->triangles().size();
        k.meshChanges = k.geometry.mesh->changes();
    }
    // Triggers and static colliders get a Bullet object with a world pose of its own, so their
    // local pose keeps its default.
    if (body && !k.trigger) {
        // The pose in the body's frame, from local values only, so that a moving body does not
        // make it look changed.
        Vector3 p = c.center;
        Quaternion q;
        const Object* top = &body->rb->gameObject();
        for (const Object* o = &c.gameObject(); o && o != top; o = ParentOf(*o)) {
            const Transform& t = o->transform;
            // One level up per turn: scale, rotate, then shift. A centre of (0, 1, 0) on a child
            // with scale 2 at (1, 0, 0) becomes (1, 2, 0).
            p = t.localRotation() * Vector3::Scale(t.localScale(), p) + t.localPosition();
            q = t.localRotation() * q;
        }
        // The body's pose holds its position and rotation but no scale, so that goes into the
        // offset: with a scale of 2 on the body's object, (1, 2, 0) becomes (2, 4, 0).
        k.local = {Vector3::Scale(top->transform.lossyScale(), p), q};
    }
    return k;
}

// Working the key out walks the hierarchy twice (the scale, the pose in the body's frame); what it
// reads besides the geometry changes only with the chain's moves, the centre and the structure.
// A mesh may change in place, so its key is always worked out.
bool World::KeyStands(const ColliderRec& rec) const {
    const Collider& c = *rec.collider;
    if (!rec.keyed || rec.key.geometry.mesh) return false;
    if (c.transform().lastMoved() != rec.keyMoved || scene.structureEpoch() != rec.keyStructure ||
        !Same(c.center, rec.keyCenter) || (c.isTrigger && !rec.wheel) != rec.key.trigger)
        return false;
    // The shape's sizes are compared by value every time, since the numbers checked above tell
    // only of moves and structure.
    return SameGeometry(c.Geometry(), rec.key.geometry);
}

bool World::BuildShape(ColliderRec& rec) {
    const ColliderGeometry& g = rec.key.geometry;
    Vector3 scale = rec.key.scale;
    switch (g.shape) {
        case ColliderShape::Box: {
            Vector3 h = Abs(Vector3::Scale(g.size, scale)) * 0.5f;
            // Keeps a flat or zero-sized box from having no thickness at all.
            h = {std::max(h.x, kMinSize), std::max(h.y, kMinSize), std::max(h.z, kMinSize)};
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // Bullet takes a box's margin out of its inside, so it must stay well below the
            // thinnest half extent: 0.05 gets a margin of 0.01, and from 0.2 on it stays at 0.04.
            box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
            rec.shape = std::move(box);
            return true;
        }
        case ColliderShape::Sphere:
            // The largest axis decides, so an uneven scale still gives a ball.
            rec.shape = std::make_unique<btSphereShape>(std::max(std::fabs(g.radius) * MaxAxis(scale), kMinSize));
            return true;
        case ColliderShape::Capsule: {
            float r, h;
            CapsuleSize(g, scale, r, h);
            // Bullet counts a capsule's height without its caps: radius 0.5 and height 2 give a
            // cylinder of 1. A height up to the diameter gives 0, a ball.
            float cylinder = std::max(0.0f, h - 2 * r);
            if (g.direction == 0) rec.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (g.direction == 2) rec.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else rec.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            return true;
        }
        case ColliderShape::Mesh: {
            const Mesh* m = g.mesh;
            if (!m || m->vertices().empty()) {
                Warn(rec, "no mesh with vertices; the collider takes no part");
                return false;
            }
            // Bullet's triangle mesh shape is for things that do not move, so a body, kinematic
            // ones included, gets the hull.
            bool hull = g.convex || rec.body || rec.key.trigger;
            if (hull && !g.convex) Warn(rec, "a mesh on a rigid body or a trigger uses its convex hull");
            if (hull) {
                auto shape = std::make_unique<btConvexHullShape>();
                // The false puts off the bounds, which are then computed once after the last point
                // instead of for each.
                for (const Vector3& v : m->vertices()) shape->addPoint(ToBt(Vector3::Scale(v, scale)), false);
                shape->recalcLocalAabb();
                // A hull's margin lies outside its points, so a small one keeps the visible gap
                // small.
                shape->setMargin(0.01f);
                rec.shape = std::move(shape);
                return true;
            }
            // Negative scale turns the triangles inside out; keep their front.
            bool flip = scale.x * scale.y * scale.z < 0;
            auto tris = std::make_unique<btTriangleMesh>();
            const auto& idx = m->triangles();
            const int n = static_cast<int>(m->vertices().size());
            // An incomplete last triple is ignored, and a triangle with an index outside the
            // vertices is skipped.
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                int a = idx[i], b = idx[i + 1], c = idx[i + 2];
                if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
                if (flip) std::swap(b, c);
                auto at = [&](int v) { return ToBt(Vector3::Scale(m->vertices()[static_cast<size_t>(v)], scale)); };
                tris->addTriangle(at(a), at(b), at(c));
            }
            if (tris->getNumTriangles() == 0) {
                Warn(rec, "the mesh has no triangles; the collider takes no part");
                return false;
            }
            rec.shape = std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
            // The shape only points to the triangles, so the record must keep them for as long as
            // the shape lives.
            rec.mesh = std::move(tris);
            return true;
        }
        case ColliderShape::Wheel: return false;
    }
    return false;
}

void World::Attach(ColliderRec& rec, Body* body) {
    rec.body = body;
    if (rec.wheel) {
        // A wheel gets no shape or Bullet object; the count is what keeps its body awake in
        // ApplyBodySettings.
        if (body) body->wheels++;
        else Warn(rec, "a wheel needs a rigid body on its object or an ancestor; it does nothing");
        return;
    }
    ++changes;
    if (!BuildShape(rec)) return;
    rec.built = nextId++;
    if (!rec.key.trigger) WakeAll();
    if (body && !rec.key.trigger) {
        // A solid collider on a body becomes part of its compound. Marking the body dirty is
        // enough, as Sync rebuilds bodies after it has gone through all colliders.
        body->children.push_back(&rec);
        body->dirty = true;
        return;
    }
    // Static colliders and all triggers, even those below a body, get an object of their own.
    rec.object = std::make_unique<btCollisionObject>();
    rec.object->setCollisionShape(rec.shape.get());
    rec.object->setUserPointer(&rec);
    // The index tells what the user pointer is: 1 for a collider record, 2 for a Body, as set in
    // Rebuild.
    rec.object->setUserIndex(1);
    rec.object->setFriction(kFriction);
    rec.pose = ColliderPose(rec);
    // Meant to match no move number, so the next SyncPoses compares the pose once and notes the
    // number and centre.
    rec.poseMoved = ~uint64_t{0};
    rec.object->setWorldTransform(rec.pose.ToBt());
    // As Bullet does with static bodies: only an awake body next to it gets the narrow phase.
    rec.object->setActivationState(ISLAND_SLEEPING);
    if (rec.key.trigger) {
        rec.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // The mask lets in only the query group, which ray casts and overlap probes use, so a
        // trigger makes no contact pairs with the simulated bodies.
        world.addCollisionObject(rec.object.get(), kTriggerGroup, kQueryGroup);
    } else {
        rec.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Static objects pair with everything except each other.
        world.addCollisionObject(rec.object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
}

void World::Detach(ColliderRec& rec) {
    ++changes;
    rec.triggerSeen.clear();
    rec.triggerFoundBy.clear();
    // Bodies asleep on a solid shape have to wake when it goes, or they would hang in the air.
    if (rec.shape && !rec.key.trigger) WakeAll();
    if (rec.object) {
        world.removeCollisionObject(rec.object.get());
        rec.object.reset();
    }
    if (Body* b = rec.body) {
        if (rec.wheel) {
            b->wheels--;
        } else if (std::find(b->children.begin(), b->children.end(), &rec) != b->children.end()) {
            // Out of the simulation before its compound loses this shape; rebuilt at the next sync.
            if (b->body && b->body->getBroadphaseHandle()) world.removeRigidBody(b->body.get());
            std::erase(b->children, &rec);
            b->dirty = true;
        }
    }
    rec.body = nullptr;
    rec.child = -1;
    // Freed before the triangles, which the shape points to.
    rec.shape.reset();
    rec.mesh.reset();
}

void World::Rebuild(Body& b) {
    Rigidbody& rb = *b.rb;
    // A rebuild must not stop a moving body: the velocity comes from the old Bullet body, or from
    // the component when there is none yet.
    Vector3 v = b.body ? FromBt(b.body->getLinearVelocity()) : rb.velocity_;
    Vector3 w = b.body ? FromBt(b.body->getAngularVelocity()) : rb.angularVelocity_;
    if (b.body && b.body->getBroadphaseHandle()) world.removeRigidBody(b.body.get());
    b.body.reset();
    b.compound.reset();

    // Sorting by id gives each collider the same place in the compound, whatever order the shapes
    // were attached in.
    std::sort(b.children.begin(), b.children.end(), [](auto* x, auto* y) { return x->id < y->id; });
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (size_t i = 0; i < b.children.size(); ++i) {
        b.children[i]->child = static_cast<int>(i);
        b.compound->addChildShape(b.children[i]->key.local.ToBt(), b.children[i]->shape.get());
    }

    b.kinematic = rb.isKinematic;
    b.mass = std::max(rb.mass, kMinMass);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        if (b.children.empty()) {
            inertia = btVector3(1, 1, 1) * (0.1f * b.mass);  // a ball of radius 0.5
        } else {
            float total = 0;
            for (auto* c : b.children) total += Volume(c->key);
            for (auto* c : b.children) {
                // Mass is shared by volume: 8 over volumes 1 and 3 gives 2 and 6. With no volume
                // at all, each shape gets an equal part.
                float share = total > 0 ? b.mass * Volume(c->key) / total : b.mass / b.children.size();
                btVector3 local(0, 0, 0);
                c->shape->calculateLocalInertia(share, local);
                Vector3 d = c->key.local.position;
                float dd = Vector3::Dot(d, d);
                // Parallel axis rule, diagonal only: a share of 2 at offset (1, 0, 0) adds (0, 2,
                // 2). The centre of mass stays at the object's origin, wherever the shapes sit.
                inertia += local + btVector3(dd - d.x * d.x, dd - d.y * d.y, dd - d.z * d.z) * share;
            }
        }
    }
    // Bullet expects mass 0 for a kinematic body. There is no motion state, as Pull and SyncPoses
    // carry the poses by hand.
    btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0 : b.mass, nullptr, b.compound.get(), inertia);
    info.m_friction = kFriction;
    b.body = std::make_unique<btRigidBody>(info);
    if (b.kinematic) b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Without this flag Bullet would overwrite the body's gravity with the world's, and useGravity
    // could not turn it off.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    b.built = nextId++;
    ++changes;
    WakeAll();
    b.body->setUserPointer(&b);
    b.body->setUserIndex(2);
    b.pose = PoseOf(rb.transform());
    b.body->setWorldTransform(b.pose.ToBt());
    // Bullet derives a kinematic body's velocity from the gap between this pose and the current
    // one, so both must start equal.
    b.body->setInterpolationWorldTransform(b.pose.ToBt());
    world.addRigidBody(b.body.get());
    if (!b.kinematic) {
        b.body->setLinearVelocity(ToBt(v));
        b.body->setAngularVelocity(ToBt(w));
    }
    b.dirty = false;
}

void World::Teleport(Body& b, const Pose& pose) {
    ++changes;
    // Noted even without a Bullet body, so that SyncPoses does not take the same move for a new
    // one.
    b.pose = pose;
    if (!b.body) return;
    Wake(b);
    b.body->setWorldTransform(pose.ToBt());
    // Setting both poses makes it a jump: no sweep, and no velocity for a kinematic body.
    b.body->setInterpolationWorldTransform(pose.ToBt());
    if (b.body->getBroadphaseHandle()) world.updateSingleAabb(b.body.get());
}

void World::Sync() {
    // Anything that died without leaving (it should not happen) goes quietly.
    for (size_t i = colliders.size(); i-- > 0;)
        if (!colliders[i]->Alive()) {
            ColliderRec* rec = colliders[i].get();
            Detach(*rec);
            DropContactsOf(rec->id);
            colliderById.erase(rec->id);
            // The component is gone; its address serves only as a key here and is not followed.
            colliderOf.erase(rec->collider);
            colliders.erase(colliders.begin() + static_cast<long>(i));
        }
    for (size_t i = bodies.size(); i-- > 0;)
        if (!bodies[i]->Alive()) {
            Body* b = bodies[i].get();
            for (auto& c : colliders)
                if (c->body == b) Detach(*c), c->keyed = false;
            if (b->body && b->body->getBroadphaseHandle()) world.removeRigidBody(b->body.get());
            bodyOf.erase(b->rb);
            ++bodyMembers;
            WakeAll();
            bodies.erase(bodies.begin() + static_cast<long>(i));
        }

    for (auto& up : colliders) {
        ColliderRec& rec = *up;
        Body* body = BodyFor(rec);
        // The cheap way out for colliders that stayed as they were; KeyFor has to walk the
        // hierarchy.
        if (body == rec.body && KeyStands(rec)) continue;
        ShapeKey key = KeyFor(rec, body);
        rec.keyMoved = rec.collider->transform().lastMoved();
        rec.keyStructure = scene.structureEpoch();
        rec.keyCenter = rec.collider->center;
        // A moved static collider or trigger ends here with an equal key; SyncPoses moves it
        // without rebuilding the shape.
        if (rec.keyed && body == rec.body && key.Same(rec.key)) continue;
        // A collider that turns into a trigger (or back) starts its contacts afresh.
        if (rec.keyed && key.trigger != rec.key.trigger) DropContactsOf(rec.id);
        // Must run before the new key goes in, as it tells by the old one whether a solid shape or
        // a trigger is leaving.
        Detach(rec);
        rec.key = key;
        rec.keyed = true;
        Attach(rec, body);
    }
    for (auto& b : bodies) {
        // Compares the clamped mass, as Rebuild stored it; a raw mass of 0 would otherwise differ
        // every time and rebuild the body in each sync.
        bool changed = b->rb->isKinematic != b->kinematic || std::max(b->rb->mass, kMinMass) != b->mass;
        if (b->body && changed) b->dirty = true;
        if (b->dirty) Rebuild(*b);
    }
    SyncPoses();
}

void World::SyncForQueries() {
    int64_t frame = scene.engine().time().frameCount;
    // The first query of a frame syncs; later ones in that frame do so again only after a move, a
    // change of structure, or a collider or body joining or leaving.
    if (!membershipChanged && frame == queriesSyncedFrame && scene.transformEpoch() == queriesSyncedEpoch &&
        scene.structureEpoch() == queriesSyncedStructure)
        return;
    Sync();
    queriesSyncedFrame = frame;
    queriesSyncedEpoch = scene.transformEpoch();
    queriesSyncedStructure = scene.structureEpoch();
    membershipChanged = false;
}

void World::SyncPoses() {
    for (auto& b : bodies) {
        Pose now = PoseOf(b->rb->transform());
        // The stored pose is the last one that Bullet and the transform agreed on, so a difference
        // means something outside the simulation moved the object.
        if (!now.Same(b->pose)) Teleport(*b, now);
    }
    for (auto& rec : colliders) {
        if (!rec->object) continue;
        const uint64_t moved = rec->collider->transform().lastMoved();
        const Vector3 center = rec->collider->center;
        if (moved == rec->poseMoved && Same(center, rec->poseCenter)) continue;
        rec->poseMoved = moved;
        rec->poseCenter = center;
        Pose now = ColliderPose(*rec);
        if (now.Same(rec->pose)) continue;
        // A solid collider that moves may push or drop sleeping bodies; a trigger cannot.
        if (!rec->key.trigger) WakeAll();
        ++changes;
        rec->pose = now;
        rec->object->setWorldTransform(now.ToBt());
        world.updateSingleAabb(rec->object.get());
    }
}

void World::ApplyBodySettings(Body& b, float dt) {
    if (!b.Dynamic()) return;
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // Wheels push their vehicle in every step they touch the ground: such a body stays awake.
    if (b.wheels > 0) body.forceActivationState(DISABLE_DEACTIVATION);
    else if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    const btVector3 g = rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0);
    // Bullet keeps (1 - d)^dt of the velocity each step; drag keeps 1 / (1 + drag * dt).
    auto damping = [dt](float drag) {
        if (drag <= 0 || dt <= 0) return 0.0f;
        // Solves (1 - d)^dt = 1 / (1 + drag * dt) for d. Drag 1 with dt 0.02 gives d = 1 -
        // 1.02^-50, about 0.63, and keeps 0.98 of the speed per step.
        return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
    };
    const float linearDamping = damping(rb.drag), angularDamping = damping(rb.angularDrag);
    btVector3 lin(rb.freezePositionX ? 0 : 1, rb.freezePositionY ? 0 : 1, rb.freezePositionZ ? 0 : 1);
    btVector3 ang(rb.freezeRotationX ? 0 : 1, rb.freezeRotationY ? 0 : 1, rb.freezeRotationZ ? 0 : 1);
    auto same = [](const btVector3& x, const btVector3& y) { return x.x() == y.x() && x.y() == y.y() && x.z() == y.z(); };
    // Only a real difference wakes the body; waking it in every step would never let it rest.
    if (!same(body.getGravity(), g) || body.getLinearDamping() != linearDamping ||
        body.getAngularDamping() != angularDamping || !same(body.getLinearFactor(), lin) ||
        !same(body.getAngularFactor(), ang))
        Wake(b);
    body.setGravity(g);
    body.setDamping(linearDamping, angularDamping);
    body.setLinearFactor(lin);
    body.setAngularFactor(ang);
    // The factors hold back new forces and impulses, not speed the body already has, so that is
    // removed on frozen axes here.
    body.setLinearVelocity(body.getLinearVelocity() * lin);
    body.setAngularVelocity(body.getAngularVelocity() * ang);
}

void World::ApplyPending(Body& b, float dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    if (rb.movePosition_ || rb.moveRotation_ || !rb.pending_.empty()) Wake(b);
    if (rb.movePosition_ || rb.moveRotation_) {
        // Whichever half was not asked for keeps its present value.
        Pose target{rb.movePosition_.value_or(b.pose.position), rb.moveRotation_.value_or(b.pose.rotation)};
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        if (b.kinematic) {
            // Only the new pose: Bullet derives the sweep's velocity from the old one.
            body.setWorldTransform(target.ToBt());
            // Pull writes this target to the transform once the step is done.
            b.moveTarget = target;
        } else {
            Teleport(b, target);
            rb.transform().SetPosition(target.position);
            rb.transform().SetRotation(target.rotation);
            // Read back from the transform, whose arithmetic may round; storing the target itself
            // could look like another move in SyncPoses.
            b.pose = PoseOf(rb.transform());
        }
    }
    auto pending = std::move(rb.pending_);
    rb.pending_.clear();
    // The queue is already emptied, so forces given to a kinematic body are dropped, not saved for
    // when it turns dynamic.
    if (b.kinematic) return;
    const btVector3 origin = body.getWorldTransform().getOrigin();
    for (const auto& f : pending) {
        btVector3 v = ToBt(f.value);
        if (f.torque) {
            switch (f.mode) {
                case ForceMode::Force: body.applyTorque(v); break;
                case ForceMode::Impulse: body.applyTorqueImpulse(v); break;
                case ForceMode::Acceleration:
                    // Changes the spin directly, so the inertia plays no part; the angular factor
                    // has to be applied by hand to respect frozen axes.
                    body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor() * dt);
                    break;
                case ForceMode::VelocityChange:
                    body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor());
                    break;
            }
            continue;
        }
        btVector3 rel = f.atPoint ? ToBt(f.point) - origin : btVector3(0, 0, 0);
        bool instant = f.mode == ForceMode::Impulse || f.mode == ForceMode::VelocityChange;
        // Bullet will divide by the mass, so multiplying first cancels it: a velocity change of 2
        // on mass 3 becomes an impulse of 6 and adds 2.
        if (f.mode == ForceMode::Acceleration || f.mode == ForceMode::VelocityChange) v *= b.mass;
        if (instant) {
            if (f.atPoint) body.applyImpulse(v, rel);
            else body.applyCentralImpulse(v);
        } else {
            if (f.atPoint) body.applyForce(v, rel);
            else body.applyCentralForce(v);
        }
    }
}

void World::NoteRest(float dt) {
    for (auto& b : bodies) {
        if (!b->Dynamic() || b->body->getActivationState() != ACTIVE_TAG) {
            // Sleeping, kinematic and wheeled bodies are not timed; they start from zero when they
            // become plainly active again.
            b->restingFor = 0;
            continue;
        }
        const bool still = b->body->getLinearVelocity().length() < kSleepLinear &&
                           b->body->getAngularVelocity().length() < kSleepAngular;
        // A single step above either threshold starts the count over.
        b->restingFor = still ? b->restingFor + dt : 0;
        // Bullet puts its island to sleep in the next step, when every body in it is as still.
        if (b->restingFor >= kSleepAfter) b->body->setActivationState(WANTS_DEACTIVATION);
    }
}

void World::Pull() {
    // Parents first, so that a body below another keeps its own pose.
    // (Depth, place) pairs are all different, so the in-place sort keeps the places' order.
    pullOrder.clear();
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->body) pullOrder.emplace_back(Depth(bodies[i]->rb->gameObject()), i);
    std::sort(pullOrder.begin(), pullOrder.end());
    for (auto [depth, place] : pullOrder) {
        Body* b = bodies[place].get();
        Transform& t = b->rb->transform();
        // Skipping sleepers saves the transform writes and leaves the changes counter alone, so
        // cached pointer hits stay good over a scene at rest.
        if (b->Dynamic() && !b->body->isActive()) {
            // Asleep: Bullet left it where it was, and so is its transform.
            b->rb->velocity_ = FromBt(b->body->getLinearVelocity());
            b->rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
            continue;
        }
        if (b->Dynamic()) {
            const btTransform& bt = b->body->getWorldTransform();
            t.SetPosition(FromBt(bt.getOrigin()));
            t.SetRotation(FromBt(bt.getRotation()));
            b->rb->velocity_ = FromBt(b->body->getLinearVelocity());
            b->rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
        } else if (b->moveTarget) {
            t.SetPosition(b->moveTarget->position);
            t.SetRotation(b->moveTarget->rotation);
            b->moveTarget.reset();
        } else {
            // A kinematic body with no move asked for has nothing to bring back.
            continue;
        }
        // Read back after the write, so that SyncPoses does not mistake the simulated motion for a
        // move from outside and teleport the body.
        b->pose = PoseOf(t);
        ++changes;
    }
    // What a parent's move did to bodies below it is pushed at the next sync.
}

}  // namespace physics_detail
}  // namespace aula
