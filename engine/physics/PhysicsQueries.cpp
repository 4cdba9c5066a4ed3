// Ray casts and overlap tests.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/Rigidbody.h"

namespace aula {

using namespace physics_detail;

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto closest = world_->CastClosest(ray, maxDistance, layerMask);
    if (!closest) return false;
    hit = *closest;
    return true;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    return world_->CastClosest(ray, maxDistance, layerMask).has_value();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return world_->CastAll(ray, maxDistance, layerMask);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask) {
    world_->SyncForQueries();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    return world_->Overlap(probe, layerMask);
}

namespace physics_detail {

namespace {

struct RawHit {
    const btCollisionObject* object;
    int index;
    float fraction;
    btVector3 normal;
};

struct AllHits : btCollisionWorld::RayResultCallback {
    AllHits() {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
        // Mesh triangles are hit from their front only; convex shapes exactly.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        m_collisionObject = r.m_collisionObject;
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_collisionObject, index, static_cast<float>(r.m_hitFraction), n});
        return m_closestHitFraction;  // keep going: every hit is wanted
    }
    std::vector<RawHit> hits;
};

// The nearest hit on a collider of this world (wheels and probes are passed over).
struct ClosestHit : btCollisionWorld::RayResultCallback {
    explicit ClosestHit(const World& w) : world(w) {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* rec = world.RecOf(r.m_collisionObject, index);
        if (!rec) return m_closestHitFraction;
        // Equal fractions keep the collider that joined the world first, as the full cast does;
        // Bullet only reports what is nearer than the fraction returned, so a little is added to it.
        bool nearer = !best || r.m_hitFraction < bestFraction ||
                      (r.m_hitFraction == bestFraction && rec->id < best->id);
        if (nearer) {
            best = rec;
            bestFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        }
        m_closestHitFraction = std::min<btScalar>(1, bestFraction + 1e-6f);
        return m_closestHitFraction;
    }
    const World& world;
    ColliderRec* best = nullptr;
    btScalar bestFraction = 1;
    btVector3 normal;
};

// Where a ray leaves the box [lo, hi], or -1 when it misses it.
float ExitDistance(Vector3 o, Vector3 d, btVector3 lo, btVector3 hi) {
    float tNear = 0, tFar = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    for (int i = 0; i < 3; ++i) {
        float l = lo[i], h = hi[i];
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < l || os[i] > h) return -1;
            continue;
        }
        float t0 = (l - os[i]) / ds[i], t1 = (h - os[i]) / ds[i];
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return -1;
    }
    return tFar;
}

struct OverlapTest : btCollisionWorld::ContactResultCallback {
    explicit OverlapTest(const World& w) : world(w) {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        // The probe is not in the world: the side that maps to a collider is the other one.
        ColliderRec* r = world.RecOf(w1->getCollisionObject(), index1);
        if (!r) r = world.RecOf(w0->getCollisionObject(), index0);
        if (r && std::find(found.begin(), found.end(), r) == found.end()) found.push_back(r);
        return 0;
    }
    const World& world;
    std::vector<ColliderRec*> found;
};

}  // namespace

RaycastHit World::MakeHit(ColliderRec& rec, Vector3 point, Vector3 normal, float distance) const {
    RaycastHit h;
    h.collider = rec.collider;
    h.gameObject = &rec.collider->gameObject();
    h.rigidbody = rec.body ? rec.body->rb : nullptr;
    h.point = point;
    h.normal = normal.Normalized();
    h.distance = distance;
    return h;
}

bool World::RaySegment(const Ray& ray, float maxDistance, int layerMask, Vector3& dir, float& length) {
    SyncForQueries();
    // Every collider is on layer 0.
    if (!(layerMask & 1) || !(maxDistance > 0)) return false;
    dir = ray.direction.Normalized();
    if (dir.SqrMagnitude() == 0) return false;
    // An endless ray ends just past the world's bounds (a finite ray keeps Bullet's fractions exact).
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    float exit = ExitDistance(ray.origin, dir, lo, hi);
    if (exit < 0) return false;
    length = std::min(maxDistance, exit + 1.0f);
    return true;
}

std::optional<RaycastHit> World::CastClosest(const Ray& ray, float maxDistance, int layerMask) {
    Vector3 dir;
    float length = 0;
    if (!RaySegment(ray, maxDistance, layerMask, dir, length)) return std::nullopt;
    ClosestHit cb(*this);
    world.rayTest(ToBt(ray.origin), ToBt(ray.origin + dir * length), cb);
    if (!cb.best) return std::nullopt;
    float distance = cb.bestFraction * length;
    if (distance > maxDistance) return std::nullopt;
    return MakeHit(*cb.best, ray.origin + dir * distance, FromBt(cb.normal), distance);
}

std::vector<RaycastHit> World::CastAll(const Ray& ray, float maxDistance, int layerMask) {
    Vector3 dir;
    float length = 0;
    if (!RaySegment(ray, maxDistance, layerMask, dir, length)) return {};
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    AllHits cb;
    world.rayTest(from, to, cb);

    // Nearest hit of each collider. Bullet reports no hit on a convex shape for a ray that starts
    // inside it; mesh triangles are hit from the front only, so the far side of a closed mesh is
    // not hit from within either.
    std::vector<std::pair<ColliderRec*, RawHit>> best;
    for (const RawHit& h : cb.hits) {
        ColliderRec* rec = RecOf(h.object, h.index);
        if (!rec) continue;
        auto it = std::find_if(best.begin(), best.end(), [&](auto& x) { return x.first == rec; });
        if (it == best.end()) best.emplace_back(rec, h);
        else if (h.fraction < it->second.fraction) it->second = h;
    }
    std::vector<std::pair<RaycastHit, uint64_t>> out;
    for (auto& [rec, h] : best) {
        float distance = h.fraction * length;
        if (distance > maxDistance) continue;
        out.emplace_back(MakeHit(*rec, ray.origin + dir * distance, FromBt(h.normal), distance), rec->id);
    }
    std::sort(out.begin(), out.end(), [](auto& x, auto& y) {
        return x.first.distance != y.first.distance ? x.first.distance < y.first.distance : x.second < y.second;
    });
    std::vector<RaycastHit> hits;
    for (auto& [h, id] : out) hits.push_back(h);
    return hits;
}

std::vector<Collider*> World::Overlap(btCollisionObject& probe, int layerMask) {
    if (!(layerMask & 1)) return {};
    OverlapTest test(*this);
    world.contactTest(&probe, test);
    std::sort(test.found.begin(), test.found.end(), [](auto* x, auto* y) { return x->id < y->id; });
    std::vector<Collider*> out;
    for (ColliderRec* r : test.found) out.push_back(r->collider);
    return out;
}

}  // namespace physics_detail
}  // namespace aula
