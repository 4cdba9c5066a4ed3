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

// The trigger test of one trigger against everything in the world.
struct TriggerTest : btCollisionWorld::ContactResultCallback {
    TriggerTest(const World& w, const ColliderRec& s) : world(w), self(s) {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        bool selfFirst = w0->getCollisionObject() == self.object.get();
        ColliderRec* other = world.RecOf(selfFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                         selfFirst ? index1 : index0);
        if (other && std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }
    const World& world;
    const ColliderRec& self;
    std::vector<ColliderRec*> found;
};

}  // namespace

std::vector<Object*> Listeners(const Collider& c) {
    std::vector<Object*> out{&c.gameObject()};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        out.push_back(&rb->gameObject());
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

void World::DetectCollisions(std::map<PairKey, Contact>& out) {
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
            Contact& c = out[KeyOf(*a, *b)];
            c.points.push_back(p);
            c.velocityA = lower->body ? lower->body->preStepVelocity : Vector3();
            c.velocityB = higher->body ? higher->body->preStepVelocity : Vector3();
        }
    }
}

void World::DetectTriggers(std::map<PairKey, Contact>& out) {
    for (auto& up : colliders) {
        ColliderRec& self = *up;
        if (!self.object || !self.key.trigger) continue;
        TriggerTest test(*this, self);
        world.contactTest(self.object.get(), test);
        for (ColliderRec* other : test.found) {
            if (other == &self || (self.body && self.body == other->body)) continue;
            if (!self.body && !other->body) continue;  // triggers need a rigid body on one side
            out[KeyOf(self, *other)].trigger = true;
        }
    }
}

std::map<PairKey, Contact> World::Detect() {
    std::map<PairKey, Contact> now;
    DetectCollisions(now);
    DetectTriggers(now);
    return now;
}

namespace {

// One side of a contact: the hooks of `self`'s listeners about `other`.
void Send(World& w, uint64_t selfId, uint64_t otherId, const Contact& contact, Phase phase, bool selfLower) {
    auto find = [&](uint64_t id) -> ColliderRec* {
        auto it = w.colliderById.find(id);
        return it == w.colliderById.end() || !it->second->Alive() ? nullptr : it->second;
    };
    ColliderRec* self = find(selfId);
    ColliderRec* other = find(otherId);
    if (!self || !other) return;
    Collision collision;
    if (!contact.trigger) {
        collision.collider = other->collider;
        collision.gameObject = &other->collider->gameObject();
        collision.rigidbody = other->body ? other->body->rb : nullptr;
        Vector3 otherMinusLower = contact.velocityB - contact.velocityA;
        collision.relativeVelocity = selfLower ? otherMinusLower : -otherMinusLower;
        if (phase != Phase::Exit)
            for (ContactPoint p : contact.points) {
                if (!selfLower) {
                    p.normal = -p.normal;
                    std::swap(p.thisCollider, p.otherCollider);
                }
                collision.contacts.push_back(p);
            }
    }
    for (Object* o : Listeners(*self->collider)) {
        for (auto [b, h] : HandlersOn<PhysicsHandler>(*o)) {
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
                Collision copy = collision;  // a handler may change its copy
                w.scene.Guard(*b, CollisionHook(phase), [&] {
                    if (phase == Phase::Enter) h->OnCollisionEnter(copy);
                    else if (phase == Phase::Stay) h->OnCollisionStay(copy);
                    else h->OnCollisionExit(copy);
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

void World::Deliver(const std::map<PairKey, Contact>& now) {
    std::map<PairKey, Contact> before = std::move(contacts);
    contacts = now;
    std::vector<PairKey> enters, exits;
    for (const auto& [k, c] : now)
        if (!before.count(k)) enters.push_back(k);
    // Pairs of colliders that left the world were dropped with them: no exit for those.
    for (const auto& [k, c] : before)
        if (!now.count(k)) exits.push_back(k);
    for (const auto& k : enters) Fire(*this, k, now.at(k), Phase::Enter);
    for (const auto& [k, c] : now) Fire(*this, k, c, Phase::Stay);
    for (const auto& k : exits) Fire(*this, k, before.at(k), Phase::Exit);
}

}  // namespace aula::physics_detail
