#pragma once
// A scene's 2D physics on Box2D: scene.System<Physics2DWorld>(). Created on demand by the first
// collider or rigid body that joins it, with the gravity of the scene's settings. Each fixed
// step it pushes moved transforms into the bodies, steps, pulls the moving bodies' poses back
// into their transforms and sends trigger and collision hooks (Physics2DHandler.h). Queries see
// the transforms as they stand at the call. It lets the scene's event system find 2D colliders
// under the pointer through the main camera, after UI elements and 3D colliders.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

class b2World;
class b2Body;
class b2Fixture;

namespace aula {

class Collider2D;
class Rigidbody2D;
class Physics2DRaycaster;
struct Collision2D;

// Signed distance between two colliders. While apart: the gap, pointA and pointB the nearest
// points. While overlapping: minus the overlap depth (how far B must move along normal to come
// free), pointA and pointB the deepest points. Touching: 0. Always pointB = pointA + normal * distance.
struct ColliderDistance2D {
    bool isValid = false;  // false when either collider is out of the simulation or both are one
    float distance = 0;
    Vector2 pointA, pointB;
    Vector2 normal;  // unit, from A towards B
    bool isOverlapped = false;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // distance over the requested distance (0 when it is unlimited)
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2DWorld : public SceneSystem {
public:
    explicit Physics2DWorld(Scene& scene);
    ~Physics2DWorld() override;

    Vector2 gravity() const;
    void SetGravity(Vector2 g);

    void FixedStep(float dt) override;
    // The mouse hooks (MouseHandler, shared with the 3D physics) of the 2D collider the primary
    // pointer pressed through the main camera, unless a 3D collider lies under it: down in the
    // frame of the press, drag in every later frame while held, up at the release, then
    // up-as-button when released over the same collider.
    void PointerPhase() override;

    // Colliders containing p (edges included), triggers too. "First" is the collider that joined
    // the world first (creation order for colliders built in code, file order for a loaded
    // scene's active objects); the list is in that order.
    Collider2D* OverlapPoint(Vector2 p);
    std::vector<Collider2D*> OverlapPointAll(Vector2 p);
    ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);
    // The nearest collider along the ray (triggers too). A collider containing the origin is hit
    // at distance 0 with normal -direction; a zero direction makes it a point query.
    RaycastHit2D Raycast2D(Vector2 origin, Vector2 direction,
                           float distance = std::numeric_limits<float>::infinity());
    // The first collider a 3D ray meets, each collider taken in the plane z of its transform:
    // the nearest plane along the ray, within a plane the collider that joined first. distance is
    // along the ray.
    Collider2D* GetRayIntersection(const Ray& ray, float& distance);
    // Whether c takes part in the simulation now (enabled, active, with a usable shape).
    bool Simulates(const Collider2D& c);

    // Called by the components as they join and leave the simulation. Enroll gives a collider
    // its order once (at its creation hook); Remove ends its contacts at once.
    void Enroll(Collider2D& c);
    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    void Add(Rigidbody2D& rb);
    void Remove(Rigidbody2D& rb);
    // The live body of rb (null while it is out of the simulation).
    b2Body* BodyOf(const Rigidbody2D& rb) const;
    // Moves rb's body and transform at once.
    void Teleport(Rigidbody2D& rb, Vector2 position, float degrees);
    // Re-applies mass, type and rotation settings after a change.
    void Configure(Rigidbody2D& rb);

private:
    struct ColliderRec;
    struct BodyRec;
    struct Pose {
        Vector2 p;
        float degrees = 0;
        bool operator==(const Pose&) const = default;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;  // the two colliders' orders, lower first
    struct Pair {
        Ref<Collider2D> a, b;  // a joined first
        bool entered = false;  // its enter hooks have been sent
    };
    using Current = std::map<PairKey, std::pair<Collider2D*, Collider2D*>>;
    struct Events {
        std::vector<PairKey> enters, stays;
        std::vector<Pair> exits;
    };
    enum class Kind { Enter = 0, Stay = 1, Exit = 2 };

    void Sync();
    bool NothingToStep() const;
    bool SolverHasWork() const;
    void SyncBody(BodyRec& body);
    void SyncCollider(ColliderRec& rec);
    // Builds the collider's fixtures again when its shape, body or trigger flag really changed.
    void Rebuild(ColliderRec& rec);
    void DropFixtures(ColliderRec& rec);
    void ApplyMass(BodyRec& body);
    Pose ReadPose(const Rigidbody2D& rb) const;
    void WritePose(BodyRec& body);
    ColliderRec* Find(const Collider2D& c) const;
    BodyRec* Find(const Rigidbody2D& rb) const;

    Current TriggerOverlaps();
    Current TouchingContacts();
    static Events Diff(std::map<PairKey, Pair>& pairs, const Current& now);
    void Dispatch(std::map<PairKey, Pair>& pairs, const Events& events, bool trigger);
    void EndPairsOf(const Collider2D& c);
    // Both sides of a pair, unless it ends (pairs given) or a collider dies on the way.
    void Send(const Pair& pair, Kind kind, bool trigger, const std::map<PairKey, Pair>* pairs, PairKey key);
    void Deliver(Collider2D& self, Collider2D& other, Kind kind, bool trigger);
    enum class MouseHook { Down, Drag, Up, UpAsButton };
    Collider2D* UnderPointer(Vector2 screen);
    // The colliders containing p, in the order they joined, into pointHits_ (the world synced).
    void PointHits(Vector2 p);
    float PlaneOf(ColliderRec& rec);
    void SendMouse(Collider2D& c, MouseHook hook);
    Collision2D MakeCollision(Collider2D& self, Collider2D& other, Kind kind) const;

    Scene& scene_;
    ShapeValues2D shapeScratch_;  // a collider's shape values, compared with what was built
    std::vector<b2Fixture*> fixtureScratch_;  // what one trigger's query found, kept for reuse
    // Point and ray queries' buffers, kept for reuse.
    std::vector<b2Fixture*> pointFixtures_;
    std::vector<ColliderRec*> pointHits_;
    std::vector<float> rayPlanes_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Physics2DRaycaster> raycaster_;
    uint64_t nextOrder_ = 1;
    std::vector<std::unique_ptr<ColliderRec>> colliders_;  // by order
    std::vector<std::unique_ptr<BodyRec>> bodies_;
    std::unordered_map<const Collider2D*, ColliderRec*> colliderIndex_;
    std::unordered_map<const Rigidbody2D*, BodyRec*> bodyIndex_;
    uint64_t bodiesEpoch_ = 0;  // counts bodies joining and leaving
    // Box2D's world was written (a body, fixture, pose, type or mass) since its last step.
    bool writtenSinceStep_ = true;
    std::map<PairKey, Pair> triggers_, collisions_;
    std::set<PairKey> warnedStatic_;  // trigger overlaps without a body, reported once
    Ref<Collider2D> pressed_;         // by the primary pointer
};

}  // namespace aula
