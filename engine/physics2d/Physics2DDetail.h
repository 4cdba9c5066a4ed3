#pragma once
// Inside the 2D physics world: the records behind colliders and bodies, and the helpers its
// source files share. Not for use outside engine/physics2d.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <numbers>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace aula {

struct Physics2DWorld::BodyRec {
    Rigidbody2D* rb = nullptr;
    Ref<Rigidbody2D> ref;
    b2Body* body = nullptr;
    Pose lastPose;  // the transform's pose as of the last exchange with the body
    // The transform's Transform::lastMoved when lastPose was read from it: while it stays the
    // same, so does the pose.
    uint64_t lastPoseMoved = ~uint64_t{0};
    bool massDirty = true;
};

struct Physics2DWorld::ColliderRec {
    Collider2D* c = nullptr;
    Ref<Collider2D> ref;
    bool built = false;
    BodyRec* owner = nullptr;       // null: static, on its own body at the origin
    b2Body* staticBody = nullptr;
    std::vector<b2Fixture*> fixtures;
    std::vector<ShapePart2D> local;  // the shape as built, in the body's frame
    bool sensor = false;
    bool moved = false;  // rebuilt for a change since the last step's trigger pass
    bool unusableReported = false;
    // The collider's body, looked up again only when the scene's structure or the world's bodies
    // changed.
    BodyRec* attached = nullptr;
    std::pair<uint64_t, uint64_t> attachedAt{~uint64_t{0}, ~uint64_t{0}};
    // What the built shape was made from: its transform and those above it unmoved and the same
    // fields mean the same shape.
    uint64_t builtMoved = ~uint64_t{0};
    ShapeValues2D builtFields;
    // Its transform's world z (the plane a 3D ray meets it in), as it was when the transform's
    // chain last moved at planeMoved.
    float plane = 0;
    uint64_t planeMoved = ~uint64_t{0};
};

namespace physics2d_detail {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Shapes closer than this count as overlapping (Box2D's own overlap tolerance).
constexpr float kOverlapTolerance = 10.0f * b2_epsilon;

inline b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 V2(b2Vec2 v) { return {v.x, v.y}; }

// Collects into a caller's buffer (cleared first), which the caller may keep to reuse.
struct CollectFixtures : b2QueryCallback {
    explicit CollectFixtures(std::vector<b2Fixture*>& into) : found(into) { found.clear(); }
    std::vector<b2Fixture*>& found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

// Signed distance between two fixtures (see ColliderDistance2D), without Box2D's polygon skin.
ColliderDistance2D FixtureDistance(const b2Fixture* fa, const b2Fixture* fb);
bool FixturesOverlap(const b2Fixture* fa, const b2Fixture* fb);

// Behaviours that take hooks of kind H for collider c: on its object, and on its rigid body's
// object when that is another one.
template <class H>
std::vector<std::pair<Ref<Component>, H*>> HandlersOf(const Collider2D& c) {
    std::vector<std::pair<Ref<Component>, H*>> out;
    auto collect = [&](const Object& o) {
        for (auto& comp : o.components()) {
            auto* b = dynamic_cast<Behaviour*>(comp.get());
            if (!b || b->Destroyed() || !b->started() || !b->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<H*>(b)) out.emplace_back(Ref<Component>(b), h);
        }
    };
    collect(c.gameObject());
    if (Rigidbody2D* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject()) collect(rb->gameObject());
    return out;
}

inline bool TakesHooks(const Ref<Component>& ref) {
    auto* b = static_cast<Behaviour*>(ref.Get());
    return b && b->started() && b->isActiveAndEnabled();
}

}  // namespace physics2d_detail
}  // namespace aula
