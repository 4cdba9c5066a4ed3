#pragma once
// Inside the physics world: the Bullet objects behind colliders and rigid bodies. Only the
// physics module's sources include this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTable.h"
#include "engine/physics/PhysicsHandler.h"
#include "engine/physics/PhysicsWorld.h"

namespace aula {
class Mesh;
class EventSystem;
class Rigidbody;
class WheelCollider;
}  // namespace aula

namespace aula::physics_detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline const Object* ParentOf(const Object& o) {
    Transform* p = o.transform.parent();
    return p ? &p->gameObject() : nullptr;
}

// Exact comparison: a pose that was not touched compares equal bit for bit.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    bool Same(const Pose& o) const {
        return position.x == o.position.x && position.y == o.position.y && position.z == o.position.z &&
               rotation.x == o.rotation.x && rotation.y == o.rotation.y && rotation.z == o.rotation.z &&
               rotation.w == o.rotation.w;
    }
    btTransform ToBt() const { return btTransform(physics_detail::ToBt(rotation), physics_detail::ToBt(position)); }
};

// Everything the Bullet shape of a collider depends on; a change rebuilds it.
struct ShapeKey {
    ColliderGeometry geometry;
    Vector3 scale;
    Pose local;  // relative to the rigid body (attached colliders) or the collider's centre pose
    size_t meshVertices = 0, meshTriangles = 0;
    uint64_t meshChanges = 0;  // the mesh changed in place (turned inside out)
    bool trigger = false;
    bool Same(const ShapeKey& o) const;
};

// Collision-filter groups: triggers never pair with anything in the simulation; queries (rays,
// overlaps, trigger tests) use kQueryGroup to see every object, triggers included.
constexpr int kTriggerGroup = 64;
constexpr int kQueryGroup = 128;

// A body sleeps once it has moved slower than these for kSleepAfter: a body at rest creeps by
// rounding errors (about 1e-6 m/s), and nothing that still moves is that slow for so long.
constexpr float kSleepLinear = 1e-4f;   // m/s
constexpr float kSleepAngular = 1e-4f;  // rad/s
constexpr float kSleepAfter = 0.25f;    // s

struct Body;

// The objects that hear about a collider: its own, and its rigid body's when that is another.
struct ListenerObjects {
    Object* objects[2] = {nullptr, nullptr};
    Object* const* begin() const { return objects; }
    Object* const* end() const { return objects + (objects[1] ? 2 : 1); }
};
ListenerObjects Listeners(const Collider& c);

struct ColliderRec {
    Collider* collider = nullptr;
    WheelCollider* wheel = nullptr;  // wheels have no Bullet object
    std::weak_ptr<char> alive;
    uint64_t id = 0;
    ShapeKey key;
    bool keyed = false;
    // What `key` was last worked out from besides the collider's own geometry: it holds while the
    // transform chain has not moved (scale, the pose in the body's frame), the centre and the
    // scene's structure are the same.
    uint64_t keyMoved = ~uint64_t{0}, keyStructure = ~uint64_t{0};
    Vector3 keyCenter;
    Body* body = nullptr;  // attached rigid body; null: static
    int child = -1;        // index in the body's compound shape
    uint64_t built = 0;    // a stamp of its own each time its Bullet object or shape is made
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;  // static solid colliders and every trigger
    Pose pose;                                   // of `object`
    // `pose` holds while the collider's transform chain has not moved (Transform::lastMoved) and
    // its centre is the same.
    uint64_t poseMoved = ~uint64_t{0};
    Vector3 poseCenter;
    // The rigid body it belongs to, as last looked up: holds while neither the scene's structure
    // (activation, components, enabling, parents) nor the world's bodies changed.
    Body* bodyFound = nullptr;
    uint64_t bodyStructure = ~uint64_t{0}, bodyMembers = 0;
    bool warned = false;
    // A trigger's last test, object by object: what each object it was tested against was found
    // to overlap, with the poses and stamps both sides had then. An object whose stamp and pose
    // and the trigger's own are all unchanged overlaps exactly what it did (the test is a function
    // of shapes and poses alone), so it is not tested again.
    struct TriggerSeen {
        const btCollisionObject* other = nullptr;
        uint64_t otherBuilt = 0;
        btTransform otherPose;
        size_t first = 0, count = 0;  // in triggerFoundBy
    };
    std::vector<TriggerSeen> triggerSeen;
    std::vector<ColliderRec*> triggerFoundBy;
    btTransform triggerSelfPose;
    uint64_t triggerSelfBuilt = 0;
    // Its listener objects (Listeners) and the physics hook takers on each, as found when the
    // scene's structure stood at the stamps beside them (they change only with it).
    struct HandlersFound {
        ListenerObjects objects;
        uint64_t objectsStructure = ~uint64_t{0};
        std::vector<std::pair<Behaviour*, PhysicsHandler*>> on[2];
        uint64_t onStructure[2] = {~uint64_t{0}, ~uint64_t{0}};
    } handlersFound;

    bool Alive() const { return !alive.expired(); }
};

struct Body {
    Rigidbody* rb = nullptr;
    std::weak_ptr<char> alive;
    uint64_t id = 0;
    std::unique_ptr<btRigidBody> body;
    uint64_t built = 0;  // a stamp of its own each time `body` is made
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRec*> children;  // solid colliders, compound order
    int wheels = 0;
    bool dirty = true;
    // What the Bullet body was built with.
    float mass = 0;
    bool kinematic = false;
    Pose pose;  // the object's pose as last pushed or pulled
    Vector3 preStepVelocity;
    float restingFor = 0;  // seconds it has been slower than the sleeping thresholds
    std::optional<Pose> moveTarget;

    bool Alive() const { return !alive.expired(); }
    bool Dynamic() const { return body && !kinematic; }
    // Out of its sleep, if it sleeps (World::Wake).
    void Wake() {
        if (body && body->getActivationState() != DISABLE_DEACTIVATION) body->activate(true);
    }
};

class PointerCaster;

struct World {
    explicit World(Scene& scene);
    ~World();

    Scene& scene;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Vector3 gravity;
    uint64_t nextId = 1;

    std::vector<std::unique_ptr<ColliderRec>> colliders;  // in the order they joined
    std::vector<std::unique_ptr<Body>> bodies;
    std::unordered_map<const Collider*, ColliderRec*> colliderOf;
    std::unordered_map<uint64_t, ColliderRec*> colliderById;
    std::unordered_map<const Rigidbody*, Body*> bodyOf;
    uint64_t bodyMembers = 0;  // bumped whenever a body joins or leaves
    ContactTable contacts;  // touching as of the last step
    // The step's own buffers, kept from step to step so that a steady world allocates nothing.
    ContactTable detected, previous;            // this step's pairs, and the last step's
    std::vector<ColliderRec*> triggerFound;     // what one trigger overlaps
    // The trigger test's scratch: the objects tested now, and what they were found to overlap.
    std::vector<ColliderRec::TriggerSeen> triggerSeeing;
    std::vector<ColliderRec*> triggerFoundNow;
    std::vector<std::pair<int, size_t>> pullOrder;  // bodies by depth, then place
    std::vector<std::pair<Behaviour*, PhysicsHandler*>> handlers;
    std::vector<std::pair<Behaviour*, MouseHandler*>> mouseHandlers;
    Collision collision, handed;                // a collision as one side sees it; a handler's copy

    std::unique_ptr<PointerCaster> pointer;
    EventSystem* events = nullptr;
    Ref<Collider> pressed;  // the collider the primary pointer pressed

    // Membership.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void DropContactsOf(uint64_t id);

    // Keeping Bullet in step with the scene.
    void Sync();
    // Queries sync again only when a frame has begun, a transform moved or a collider or body came
    // or went since the last one: many queries in a row pay for one sync. Collider settings changed
    // by code (a size, a trigger flag) are seen from the next frame, or at once after SyncTransforms.
    void SyncForQueries();
    int64_t queriesSyncedFrame = -1;
    uint64_t queriesSyncedEpoch = 0, queriesSyncedStructure = 0;
    bool membershipChanged = true;
    void SyncPoses();
    Body* BodyFor(const Collider& c) const;
    Body* BodyFor(ColliderRec& rec);  // the same, looked up again only when it may have changed
    ShapeKey KeyFor(const ColliderRec& rec, Body* body) const;
    // The key of a collider still attached to `body` stands without being worked out again.
    bool KeyStands(const ColliderRec& rec) const;
    void Attach(ColliderRec& rec, Body* body);
    void Detach(ColliderRec& rec);
    bool BuildShape(ColliderRec& rec);
    void Rebuild(Body& b);
    void Teleport(Body& b, const Pose& pose);
    // Sleeping: a dynamic body that has stayed (nearly) still for a while sleeps, and Bullet
    // leaves it and its resting contacts as they are until something wakes it. Whatever could set
    // it moving wakes it: its pose written by code, a force, a move, a velocity set, a change of
    // its settings or shape; and whatever could take a support away or push it (a solid
    // collider or body that comes, goes, moves or changes, the gravity) wakes every body.
    void Wake(Body& b) { b.Wake(); }
    void WakeAll() { wakeAll = true; }
    bool wakeAll = false;
    // Counts every change to what is in Bullet's world or where (a collider or body built, taken
    // out or moved): a query's answer holds while it stays the same.
    uint64_t changes = 0;
    Pose PoseOf(const Transform& t) const;
    Pose ColliderPose(const ColliderRec& rec) const;
    void ApplyBodySettings(Body& b, float dt);
    void ApplyPending(Body& b, float dt);
    // Bodies that have been still long enough are offered to Bullet's sleep.
    void NoteRest(float dt);
    void Pull();
    void Warn(ColliderRec& rec, const std::string& why);

    // Wheels.
    void SimulateWheels(float dt);
    void SimulateWheel(ColliderRec& rec, float dt);

    // Contacts and hooks.
    ColliderRec* RecOf(const btCollisionObject* o, int index) const;
    // Fills `detected` with the pairs touching after the step.
    void Detect();
    void DetectCollisions();
    void DetectTriggers();
    // The hooks of `detected` against the last step's pairs; `contacts` becomes `detected`.
    void Deliver();

    // Queries.
    std::vector<RaycastHit> CastAll(const Ray& ray, float maxDistance, int layerMask);
    std::optional<RaycastHit> CastClosest(const Ray& ray, float maxDistance, int layerMask);
    // The part of a ray Bullet is asked about: empty when nothing can be hit.
    bool RaySegment(const Ray& ray, float maxDistance, int layerMask, Vector3& dir, float& length);
    RaycastHit MakeHit(ColliderRec& rec, Vector3 point, Vector3 normal, float distance) const;
    std::vector<Collider*> Overlap(btCollisionObject& probe, int layerMask);

    // The primary pointer's hooks.
    void MousePhase();
    // The last collider found under the pointer, and what it was found with.
    struct PointerHit {
        bool valid = false, found = false;
        Ray ray;
        float reach = 0;
        uint64_t changes = 0;
        RaycastHit hit;
    } pointerHit;
};

// The behaviours of an object that inherit the mixin H, as they are now, into out (cleared first;
// callers keep it to reuse its storage).
template <class H>
void HandlersOn(const Object& o, std::vector<std::pair<Behaviour*, H*>>& out) {
    out.clear();
    for (const auto& c : o.components()) {
        if (c->Destroyed()) continue;
        auto* b = dynamic_cast<Behaviour*>(c.get());
        auto* h = dynamic_cast<H*>(c.get());
        if (b && h) out.emplace_back(b, h);
    }
}

// Whether a hook may go to b now (a hook before it may have changed that).
inline bool TakesHooks(const Behaviour& b) { return !b.Destroyed() && b.started() && b.isActiveAndEnabled(); }


}  // namespace aula::physics_detail
