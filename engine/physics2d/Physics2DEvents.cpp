// After each step: which pairs overlap or touch, and the hooks they get. Also the mouse hooks.
#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsHandler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics2d/Physics2DDetail.h"
#include "engine/physics2d/Physics2DHandler.h"

namespace aula {

using namespace physics2d_detail;

// Finds the pairs in two passes: Box2D's bounding boxes give candidates around each trigger, then
// an exact test on the convex parts decides. Keys put the lower `order_` first, and the map sorts
// by key, which gives the hooks their order. It also clears the `moved` flags, so a second call in
// the same step would miss the bodiless pairs.
Physics2DWorld::Current Physics2DWorld::TriggerOverlaps() {
    Current now;
    std::set<PairKey> checked;
    for (auto& t : colliders_) {
        if (!t->c->isTrigger || t->fixtures.empty()) continue;
        CollectFixtures query(fixtureScratch_);
        for (b2Fixture* f : t->fixtures) world_->QueryAABB(&query, f->GetAABB(0));
        for (b2Fixture* g : query.found) {
            auto* o = reinterpret_cast<ColliderRec*>(g->GetUserData().pointer);
            // Colliders of one body never trigger each other. A null owner means no body, so two
            // bodiless colliders are let through here and dealt with below.
            if (o == t.get() || (o->owner && o->owner == t->owner)) continue;
            // The pair gets one key whichever side found it: a trigger with order 7 that meets
            // order 3 gives {3, 7}, and so does the search from the other side.
            ColliderRec* first = t->c->order_ < o->c->order_ ? t.get() : o;
            ColliderRec* second = first == t.get() ? o : t.get();
            PairKey key{first->c->order_, second->c->order_};
            // The key is entered before the exact test, so a collider met through several parts,
            // or two triggers that find each other, are measured once.
            if (!checked.insert(key).second) continue;
            bool bodiless = !t->owner && !o->owner;
            // `moved` is set when a collider that was already built gets rebuilt, so bodiless
            // colliders that have overlapped since they were first built are passed over without
            // the exact test.
            if (bodiless && !t->moved && !o->moved) continue;
            bool overlap = false;
            // One overlapping pair of parts is enough; after the first, the `||` skips the
            // remaining distance tests.
            for (b2Fixture* fa : first->fixtures)
                for (b2Fixture* fb : second->fixtures)
                    overlap = overlap || FixturesOverlap(fa, fb);
            if (!overlap) continue;
            if (bodiless) {
                // Said once, when one of them was moved onto the other: likely a missing body.
                if (warnedStatic_.insert(key).second)
                    scene_.engine().log().Warning(
                        "2D trigger '" + t->c->gameObject().Path() + "' overlaps '" + o->c->gameObject().Path() +
                        "' but neither has a Rigidbody2D: trigger hooks need a body on one side");
                continue;
            }
            now[key] = {first->c, second->c};
        }
    }
    // Cleared after the whole loop, because a collider's flag is read from both sides of its
    // pairs.
    for (auto& rec : colliders_) rec->moved = false;
    return now;
}

// Box2D keeps a contact per pair of fixtures, so colliders made of several parts may show up
// repeatedly; writing to the same key folds them into one entry.
Physics2DWorld::Current Physics2DWorld::TouchingContacts() {
    Current now;
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        // Box2D lists a contact as soon as the bounding boxes meet, so being in the list does not
        // yet mean touching.
        if (!k->IsTouching() || !k->IsEnabled() || fa->IsSensor() || fb->IsSensor()) continue;
        auto* a = reinterpret_cast<ColliderRec*>(fa->GetUserData().pointer);
        auto* b = reinterpret_cast<ColliderRec*>(fb->GetUserData().pointer);
        if (a->c->order_ > b->c->order_) std::swap(a, b);
        now[{a->c->order_, b->c->order_}] = {a->c, b->c};
    }
    return now;
}

// Brings the stored pairs in line with this step's. With {1,2} and {1,3} stored and {1,3} and
// {2,3} found now, enters is {2,3}, stays is {1,3} and {2,3}, and exits is {1,2}. Enters and stays
// are returned as keys to be looked up again later, exits as copies because their entries are
// gone.
Physics2DWorld::Events Physics2DWorld::Diff(std::map<PairKey, Pair>& pairs, const Current& now) {
    Events e;
    for (auto& [key, ab] : now) {
        auto it = pairs.find(key);
        if (it == pairs.end()) {
            // `entered` stays false until Dispatch reaches the pair, so a pair that an earlier
            // hook ends before its own enter sends no exit either.
            pairs.emplace(key, Pair{Ref<Collider2D>(ab.first), Ref<Collider2D>(ab.second), false});
            e.enters.push_back(key);
        }
        e.stays.push_back(key);  // also in the step of the enter
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (now.count(it->first)) {
            ++it;
            continue;
        }
        e.exits.push_back(it->second);
        it = pairs.erase(it);
    }
    return e;
}

void Physics2DWorld::Dispatch(std::map<PairKey, Pair>& pairs, const Events& e, bool trigger) {
    // Hooks may end pairs (disabling a collider ends its pairs at once); a pair that ended is
    // skipped from then on.
    for (const PairKey& key : e.enters) {
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;
        // Set before sending, so that if the enter hook itself disables a collider, EndPairsOf
        // sees an entered pair and sends its exit.
        it->second.entered = true;
        Send(it->second, Kind::Enter, trigger, &pairs, key);
    }
    for (const PairKey& key : e.stays) {
        auto it = pairs.find(key);
        if (it == pairs.end() || !it->second.entered) continue;
        Send(it->second, Kind::Stay, trigger, &pairs, key);
    }
    // These pairs have already left the map, so Send gets no map to check and relies on the
    // references alone.
    for (const Pair& pair : e.exits)
        if (pair.entered) Send(pair, Kind::Exit, trigger, nullptr, {});
}

// Takes the pairs out of both maps first and sends the exits afterwards. An exit hook may end
// further pairs and come back into this method, which would upset an iteration still under way
// over the maps.
void Physics2DWorld::EndPairsOf(const Collider2D& c) {
    std::vector<std::pair<Pair, bool>> ended;
    for (auto* pairs : {&triggers_, &collisions_})
        for (auto it = pairs->begin(); it != pairs->end();) {
            if (it->first.first == c.order_ || it->first.second == c.order_) {
                ended.emplace_back(it->second, pairs == &triggers_);
                it = pairs->erase(it);
            } else {
                ++it;
            }
        }
    for (auto& [pair, trigger] : ended)
        if (pair.entered) Send(pair, Kind::Exit, trigger, nullptr, {});
}

// ---- hooks -----------------------------------------------------------------------------------

void Physics2DWorld::Send(const Pair& pair, Kind kind, bool trigger, const std::map<PairKey, Pair>* pairs,
                          PairKey key) {
    // A pair is live while both colliders exist and, if a map was given, while its key is still in
    // it. The map catches a collider that was disabled but not destroyed.
    auto live = [&] { return pair.a && pair.b && (!pairs || pairs->count(key)); };
    if (!live()) return;
    Ref<Collider2D> a = pair.a, b = pair.b;  // the pair may be erased by a hook
    Deliver(*a, *b, kind, trigger);
    // Checked on the local references, since `pair` may be an entry that the first side's hook
    // erased. If that hook ended the pair, the second side does not get this hook.
    if (!a || !b || (pairs && !pairs->count(key))) return;
    Deliver(*b, *a, kind, trigger);
}

// Sends one hook to the handlers on one side of the pair; Send calls it again with the sides
// swapped. The name tables are indexed by `kind`, so they must keep the order of its values.
void Physics2DWorld::Deliver(Collider2D& self, Collider2D& other, Kind kind, bool trigger) {
    static constexpr const char* kTriggerHooks[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
    static constexpr const char* kCollisionHooks[] = {"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"};
    const char* hook = (trigger ? kTriggerHooks : kCollisionHooks)[static_cast<int>(kind)];
    Ref<Collider2D> selfRef(&self), otherRef(&other);
    Collision2D collision;
    // Built once, before the first handler runs, so a hook that changes velocities or contacts
    // does not alter what the later handlers are told.
    if (!trigger) collision = MakeCollision(self, other, kind);
    for (auto& [ref, handler] : HandlersOf<Physics2DHandler>(self)) {
        // A handler may destroy either collider; the remaining ones are then skipped, as `other`
        // would no longer be valid.
        if (!selfRef || !otherRef) return;
        // Asked right before each call and not when the list is made, so a handler switched off by
        // an earlier hook is left out.
        if (!TakesHooks(ref)) continue;
        scene_.Guard(*ref, hook, [&] {
            if (trigger) {
                if (kind == Kind::Enter) handler->OnTriggerEnter2D(other);
                else if (kind == Kind::Stay) handler->OnTriggerStay2D(other);
                else handler->OnTriggerExit2D(other);
                return;
            }
            Collision2D col = collision;  // each handler gets its own copy
            if (kind == Kind::Enter) handler->OnCollisionEnter2D(col);
            else if (kind == Kind::Stay) handler->OnCollisionStay2D(col);
            else handler->OnCollisionExit2D(col);
        });
    }
}

Collision2D Physics2DWorld::MakeCollision(Collider2D& self, Collider2D& other, Kind kind) const {
    Collision2D col;
    col.collider = &other;
    col.otherCollider = &self;
    col.rigidbody = other.attachedRigidbody();
    col.otherRigidbody = self.attachedRigidbody();
    // A missing body, or one not in this world, counts as standing still. With the other side at
    // (3, 0) and this side at (1, 0), the relative velocity is (2, 0).
    auto velocityOf = [&](Rigidbody2D* rb) { return rb && BodyOf(*rb) ? rb->velocity() : Vector2{}; };
    col.relativeVelocity = velocityOf(col.rigidbody) - velocityOf(col.otherRigidbody);
    if (kind == Kind::Exit) return col;
    // Gathers the points of all touching contacts between the two colliders, one contact per pair
    // of parts. Which fixture is A is Box2D's choice, so both arrangements are tried and `selfIsA`
    // settles the sign of the normal.
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching()) continue;
        auto* a = reinterpret_cast<ColliderRec*>(k->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<ColliderRec*>(k->GetFixtureB()->GetUserData().pointer);
        bool selfIsA = a->c == &self && b->c == &other;
        if (!selfIsA && !(a->c == &other && b->c == &self)) continue;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B; ours from the other side to this one.
        Vector2 n = selfIsA ? -V2(wm.normal) : V2(wm.normal);
        for (int i = 0; i < k->GetManifold()->pointCount; ++i)
            col.contacts.push_back({V2(wm.points[i]), n, wm.separations[i]});
    }
    return col;
}


// ---- the pointer -----------------------------------------------------------------------------

Collider2D* Physics2DWorld::UnderPointer(Vector2 screen) {
    Camera* camera = Camera::main(scene_);
    if (!camera) return nullptr;
    Ray ray = camera->ScreenPointToRay(screen);
    // The depth between the clip planes limits both the 3D ray and the 2D result: with near 0.5
    // and far 100, hits beyond 99.5 are ignored.
    float reach = camera->farClipPlane - camera->nearClipPlane;
    // A 3D hit within reach hides the 2D colliders, even those nearer to the camera.
    if (auto* solid = scene_.FindSystem<PhysicsWorld>(); solid && solid->Raycast(ray, reach)) return nullptr;
    float along = 0;
    Collider2D* c = GetRayIntersection(ray, along);
    return c && along <= reach ? c : nullptr;
}

void Physics2DWorld::SendMouse(Collider2D& c, MouseHook hook) {
    static constexpr const char* kNames[] = {"OnMouseDown", "OnMouseDrag", "OnMouseUp", "OnMouseUpAsButton"};
    // Lets the loop stop as soon as a hook destroys the collider.
    Ref<Collider2D> alive(&c);
    for (auto& [ref, handler] : HandlersOf<MouseHandler>(c)) {
        if (!alive) return;
        if (!TakesHooks(ref)) continue;
        scene_.Guard(*ref, kNames[static_cast<int>(hook)], [&, h = handler] {
            switch (hook) {
                case MouseHook::Down: h->OnMouseDown(); break;
                case MouseHook::Drag: h->OnMouseDrag(); break;
                case MouseHook::Up: h->OnMouseUp(); break;
                case MouseHook::UpAsButton: h->OnMouseUpAsButton(); break;
            }
        });
    }
}

// `pressed_` remembers the collider from press to release, so drag and up go to the one that was
// pressed, wherever the pointer has moved since. It is a reference that reads as null once the
// collider is gone, which ends the sequence.
void Physics2DWorld::PointerPhase() {
    const Input& in = scene_.engine().input();
    if (in.GetMouseButtonDown(0)) {
        pressed_.Reset(UnderPointer(in.mousePosition()));
        if (Collider2D* c = pressed_.Get()) SendMouse(*c, MouseHook::Down);
    } else if (in.GetMouseButton(0)) {
        if (Collider2D* c = pressed_.Get()) SendMouse(*c, MouseHook::Drag);
    }
    // Tested apart from the press above, so a press and release within one frame send both down
    // and up. The pointer is looked up again for the last hook, which needs the release to be over
    // the pressed collider.
    if (in.GetMouseButtonUp(0)) {
        Collider2D* c = pressed_.Get();
        pressed_.Reset();
        if (!c) return;
        SendMouse(*c, MouseHook::Up);
        if (Ref<Collider2D>(c) && UnderPointer(in.mousePosition()) == c) SendMouse(*c, MouseHook::UpAsButton);
    }
}

// Needs `collider` to be set, as MakeCollision does; a default-made Collision2D has none.
Object& Collision2D::gameObject() const { return collider->gameObject(); }

}  // namespace aula
