// Contacts after a physics step and the trigger and collision hooks they raise.
#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsDetail.h"
#include "engine/physics/Rigidbody.h"

namespace aula::physics_detail {

namespace {

// Manifold points closer than this count as touching (Bullet keeps points a little apart too).
constexpr float kContactOffset = 0.01f;

enum class Phase { Enter, Stay, Exit };

const char* TriggerHook(Phase p) {
    return p == Phase::Enter ? "OnTriggerEnter" : p == Phase::Stay ? "OnTriggerStay" : "OnTriggerExit";
}
const char* CollisionHook(Phase p) {
    return p == Phase::Enter ? "OnCollisionEnter" : p == Phase::Stay ? "OnCollisionStay" : "OnCollisionExit";
}

PairKey KeyOf(const ColliderRec& x, const ColliderRec& y) {
    return x.id < y.id ? PairKey{x.id, y.id} : PairKey{y.id, x.id};
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    const btMatrix3x3 &x = a.getBasis(), &y = b.getBasis();
    for (int r = 0; r < 3; ++r)
        if (x[r].x() != y[r].x() || x[r].y() != y[r].y() || x[r].z() != y[r].z()) return false;
    const btVector3 &o = a.getOrigin(), &p = b.getOrigin();
    return o.x() == p.x() && o.y() == p.y() && o.z() == p.z();
}

uint64_t BuiltStamp(const btCollisionObject& o) {
    if (o.getUserIndex() == 1) return static_cast<const ColliderRec*>(o.getUserPointer())->built;
    if (o.getUserIndex() == 2) return static_cast<const Body*>(o.getUserPointer())->built;
    return 0;
}

// The trigger test of one trigger against everything in the world. What the trigger's last test
// found against an object is taken again, untested, while neither side was rebuilt or moved.
struct TriggerTest : btCollisionWorld::ContactResultCallback {
    TriggerTest(World& w, ColliderRec& s) : world(w), self(s) {
        world.triggerFound.clear();
        world.triggerSeeing.clear();
        world.triggerFoundNow.clear();
        const btTransform& pose = self.object->getWorldTransform();
        if (self.triggerSelfBuilt != self.built || !SameTransform(self.triggerSelfPose, pose)) self.triggerSeen.clear();
        self.triggerSelfBuilt = self.built;
        self.triggerSelfPose = pose;
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    ~TriggerTest() override {
        std::swap(self.triggerSeen, world.triggerSeeing);
        std::swap(self.triggerFoundBy, world.triggerFoundNow);
    }
    // Objects whose findings DetectTriggers would drop are not tested at all: for a trigger
    // without a rigid body every other collider without one (the ground, other triggers), for a
    // trigger on a body that body's own colliders. The narrow phase against them was most of the
    // step in a world of resting triggers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self.object.get()) return false;
        const Body* other = nullptr;
        if (o->getUserIndex() == 1) other = static_cast<const ColliderRec*>(o->getUserPointer())->body;
        else if (o->getUserIndex() == 2) other = static_cast<const Body*>(o->getUserPointer());
        else return true;
        if (self.body ? other == self.body : other == nullptr) return false;
        ColliderRec::TriggerSeen now{o, BuiltStamp(*o), o->getWorldTransform(), world.triggerFoundNow.size(), 0};
        for (const ColliderRec::TriggerSeen& seen : self.triggerSeen) {
            if (seen.other != o || seen.otherBuilt != now.otherBuilt || !SameTransform(seen.otherPose, now.otherPose))
                continue;
            for (size_t i = 0; i < seen.count; ++i) {
                world.triggerFoundNow.push_back(self.triggerFoundBy[seen.first + i]);
                Found(self.triggerFoundBy[seen.first + i]);
            }
            now.count = seen.count;
            world.triggerSeeing.push_back(now);
            return false;
        }
        world.triggerSeeing.push_back(now);
        return true;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        bool selfFirst = w0->getCollisionObject() == self.object.get();
        ColliderRec* other = world.RecOf(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                         selfFirst ? index1 : index0);
        if (!other) return 0;
        // Recorded for the object being tested (the last one needsCollision let through).
        ColliderRec::TriggerSeen& seen = world.triggerSeeing.back();
        auto first = world.triggerFoundNow.begin() + static_cast<long>(seen.first);
        if (std::find(first, world.triggerFoundNow.end(), other) == world.triggerFoundNow.end()) {
            world.triggerFoundNow.push_back(other);
            ++seen.count;
        }
        Found(other);
        return 0;
    }
    void Found(ColliderRec* other) const {
        if (std::find(world.triggerFound.begin(), world.triggerFound.end(), other) == world.triggerFound.end())
            world.triggerFound.push_back(other);
    }
    World& world;
    ColliderRec& self;
};

}  // namespace

ListenerObjects Listeners(const Collider& c) {
    ListenerObjects out;
    out.objects[0] = &c.gameObject();
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        out.objects[1] = &rb->gameObject();
    return out;
}

ColliderRec* World::RecOf(const btCollisionObject* o, int index) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == 1) return static_cast<ColliderRec*>(o->getUserPointer());
    if (o->getUserIndex() != 2) return nullptr;
    auto* b = static_cast<Body*>(o->getUserPointer());
    if (b->children.empty()) return nullptr;
    // Compound contacts and ray hits name the child shape; mesh children are always convex here.
    if (index >= 0 && index < static_cast<int>(b->children.size())) return b->children[static_cast<size_t>(index)];
    return b->children.front();
}

void World::DetectCollisions() {
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            if (cp.getDistance() > kContactOffset) continue;
            ColliderRec* a = RecOf(m->getBody0(), cp.m_index0);
            ColliderRec* b = RecOf(m->getBody1(), cp.m_index1);
            if (!a || !b || a == b || (a->body && a->body == b->body)) continue;
            // Collisions need a dynamic body on one side.
            if (!(a->body && a->body->Dynamic()) && !(b->body && b->body->Dynamic())) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = FromBt(cp.m_normalWorldOnB).Normalized();
            ContactPoint p;
            p.point = FromBt((cp.m_positionWorldOnA + cp.m_positionWorldOnB) * 0.5f);
            p.separation = cp.getDistance();
            bool aLower = a->id < b->id;
            ColliderRec* lower = aLower ? a : b;
            ColliderRec* higher = aLower ? b : a;
            p.normal = aLower ? normal : -normal;
            p.thisCollider = lower->collider;
            p.otherCollider = higher->collider;
            Contact& c = detected.Add(KeyOf(*a, *b));
            c.points.push_back(p);
            c.velocityA = lower->body ? lower->body->preStepVelocity : Vector3();
            c.velocityB = higher->body ? higher->body->preStepVelocity : Vector3();
        }
    }
}

void World::DetectTriggers() {
    for (auto& up : colliders) {
        ColliderRec& self = *up;
        if (!self.object || !self.key.trigger) continue;
        {
            TriggerTest test(*this, self);
            world.contactTest(self.object.get(), test);
        }
        for (ColliderRec* other : triggerFound) {
            if (other == &self || (self.body && self.body == other->body)) continue;
            if (!self.body && !other->body) continue;  // triggers need a rigid body on one side
            detected.Add(KeyOf(self, *other)).trigger = true;
        }
    }
}

void World::Detect() {
    detected.Clear();
    DetectCollisions();
    DetectTriggers();
    detected.Seal();
}

namespace {

// What a collision hook of `self` is handed about `other`: everything names the other side.
void Describe(Collision& out, const ColliderRec& other, const Contact& contact, Phase phase, bool selfLower) {
    out.collider = other.collider;
    out.gameObject = &other.collider->gameObject();
    out.rigidbody = other.body ? other.body->rb : nullptr;
    Vector3 otherMinusLower = contact.velocityB - contact.velocityA;
    out.relativeVelocity = selfLower ? otherMinusLower : -otherMinusLower;
    out.contacts.clear();  // keeps its capacity
    if (phase == Phase::Exit) return;
    for (ContactPoint p : contact.points) {
        if (!selfLower) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
        }
        out.contacts.push_back(p);
    }
}

// One side of a contact: the hooks of `self`'s listeners about `other`.
void Send(World& w, uint64_t selfId, uint64_t otherId, const Contact& contact, Phase phase, bool selfLower) {
    auto find = [&](uint64_t id) -> ColliderRec* {
        auto it = w.colliderById.find(id);
        return it == w.colliderById.end() || !it->second->Alive() ? nullptr : it->second;
    };
    ColliderRec* self = find(selfId);
    ColliderRec* other = find(otherId);
    if (!self || !other) return;
    // Described before any hook runs (a hook may take the other side's body away), and handed to
    // each handler as a copy of its own (a handler may change it).
    if (!contact.trigger) Describe(w.collision, *other, contact, phase, selfLower);
    // Listeners and their hook takers change only with the scene's structure (components,
    // enabling, activation, parents): a pair touching for many steps looks them up once. As
    // before, the listeners are taken once, and each one's hook takers when its turn comes.
    ColliderRec::HandlersFound& found = self->handlersFound;
    const uint64_t structure = w.scene.structureEpoch();
    if (found.objectsStructure != structure) {
        found.objects = Listeners(*self->collider);
        found.objectsStructure = structure;
        found.onStructure[0] = found.onStructure[1] = ~uint64_t{0};
    }
    const ListenerObjects listeners = found.objects;
    for (int i = 0; i < 2 && listeners.objects[i]; ++i) {
        // A hook may have taken this collider (and `found` with it) out of the world: no hook
        // would go to the second listener then.
        if (i > 0 && !find(selfId)) return;
        Object* o = listeners.objects[i];
        if (found.onStructure[i] != w.scene.structureEpoch()) {
            HandlersOn(*o, found.on[i]);
            found.onStructure[i] = w.scene.structureEpoch();
        }
        // Walked as a copy: a hook may change the structure, and with it the list.
        w.handlers = found.on[i];
        for (auto [b, h] : w.handlers) {
            // A hook before this one may have removed either collider or this behaviour.
            if (!TakesHooks(*b) || !find(selfId) || !find(otherId)) continue;
            if (contact.trigger) {
                Collider& c = *other->collider;
                w.scene.Guard(*b, TriggerHook(phase), [&] {
                    if (phase == Phase::Enter) h->OnTriggerEnter(c);
                    else if (phase == Phase::Stay) h->OnTriggerStay(c);
                    else h->OnTriggerExit(c);
                });
            } else {
                Collision& collision = w.handed;
                collision = w.collision;  // reuses the contacts' storage
                w.scene.Guard(*b, CollisionHook(phase), [&] {
                    if (phase == Phase::Enter) h->OnCollisionEnter(collision);
                    else if (phase == Phase::Stay) h->OnCollisionStay(collision);
                    else h->OnCollisionExit(collision);
                });
            }
        }
    }
}

void Fire(World& w, const PairKey& k, const Contact& c, Phase phase) {
    Send(w, k.a, k.b, c, phase, true);
    Send(w, k.b, k.a, c, phase, false);
}

}  // namespace

void World::Deliver() {
    // Hooks that remove a collider drop its pairs from `contacts` only: the two tables walked
    // here stay as they are until the next step.
    std::swap(previous, contacts);
    contacts.CopyFrom(detected);
    for (const auto& [k, c, added] : detected)
        if (!previous.Contains(k)) Fire(*this, k, c, Phase::Enter);
    for (const auto& [k, c, added] : detected) Fire(*this, k, c, Phase::Stay);
    // Pairs of colliders that left the world were dropped with them: no exit for those.
    for (const auto& [k, c, added] : previous)
        if (!detected.Contains(k)) Fire(*this, k, c, Phase::Exit);
}

}  // namespace aula::physics_detail
