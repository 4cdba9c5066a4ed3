/*
 * Gives each collider's shape in two forms: a world box with the transform applied, and an
 * unscaled description that leaves out the centre. Enabling a collider adds it to its scene's
 * physics world and disabling removes it. The body it belongs to is not stored but looked up
 * through the parents at each call, so a changed parent or a disabled body counts from the next
 * call on.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsHandler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Codec.h"
#include "engine/render/Render.h"

namespace aula {

AULA_TYPE(Collider) { type.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center); }
AULA_TYPE(BoxCollider) { type.Base<Collider>().Field("size", &BoxCollider::size); }
AULA_TYPE(SphereCollider) { type.Base<Collider>().Field("radius", &SphereCollider::radius); }
AULA_TYPE(CapsuleCollider) {
    type.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}
AULA_TYPE(MeshCollider) {
    type.Base<Collider>().Field("sharedMesh", &MeshCollider::sharedMesh).Field("convex", &MeshCollider::convex);
}

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxAxis(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// The world box of a box of half sizes `half` turned by q around c.
Bounds TurnedBox(Vector3 c, Quaternion q, Vector3 half) {
    // Each half edge is turned on its own, and their absolute parts add up to the farthest reach
    // on each world axis. Half sizes of 1 turned 45 degrees about y reach 1.414 along x and z, and
    // still 1 along y.
    Vector3 ax = Abs(q * Vector3{half.x, 0, 0}), ay = Abs(q * Vector3{0, half.y, 0}),
            az = Abs(q * Vector3{0, 0, half.z});
    return Bounds(c, (ax + ay + az) * 2.0f);
}

}  // namespace

Transform* Collision::transform() const {
    // The body goes first, because the collider may sit on a child of it.
    if (rigidbody) return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const Object* o = &t->gameObject();
        // Disabled bodies are passed over, so a collider can belong to a body further up.
        for (Rigidbody* rb : o->GetComponents<Rigidbody>())
            if (rb->enabled()) return rb;
    }
    return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Of(*this).Add(*this); }

void Collider::OnDisable() {
    // A scene without a physics world leaves nothing to undo.
    if (auto* w = scene().FindSystem<PhysicsWorld>()) w->Remove(*this);
}

Vector3 Collider::WorldCenter() const { return transform().TransformPoint(center); }

// ---- box, sphere, capsule -------------------------------------------------------------------

Bounds BoxCollider::bounds() const {
    // The absolute value keeps the box valid under mirroring: size 2 at scale -3 gives a half size
    // of 3.
    Vector3 half = Abs(Vector3::Scale(size, transform().lossyScale())) * 0.5f;
    return TurnedBox(WorldCenter(), transform().rotation(), half);
}

ColliderGeometry BoxCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Box;
    g.size = size;
    return g;
}

Bounds SphereCollider::bounds() const {
    // Radius 0.5 at scale (1, 2, 3) gives 1.5.
    float r = std::fabs(radius) * MaxAxis(transform().lossyScale());
    return Bounds(WorldCenter(), Vector3::One() * (2 * r));
}

ColliderGeometry SphereCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Sphere;
    g.radius = radius;
    return g;
}

Bounds CapsuleCollider::bounds() const {
    int axis = direction >= 0 && direction <= 2 ? direction : 1;
    Vector3 s = Abs(transform().lossyScale());
    float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
    float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float r = std::fabs(radius) * across;
    // The height includes the caps, so the radius comes off each half: height 2 and radius 0.5
    // leave 0.5. A height shorter than the caps would go negative; at 0 the shape is a sphere.
    float halfSegment = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
    Vector3 unit = axis == 0 ? Vector3::Right() : axis == 1 ? Vector3::Up() : Vector3::Forward();
    // Only the segment needs turning; the caps reach equally far in all directions, so the radius
    // is added afterwards.
    Vector3 a = Abs(transform().rotation() * unit) * halfSegment;
    return Bounds(WorldCenter(), (a + Vector3::One() * r) * 2.0f);
}

ColliderGeometry CapsuleCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Capsule;
    g.radius = radius;
    g.height = height;
    // The same fallback as in bounds keeps box and shape on one axis.
    g.direction = direction >= 0 && direction <= 2 ? direction : 1;
    return g;
}

// ---- mesh -----------------------------------------------------------------------------------

const Mesh* MeshCollider::mesh() const {
    if (sharedMesh) return sharedMesh.get();
    auto* filter = gameObject().GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

Bounds MeshCollider::bounds() const {
    const Mesh* m = mesh();
    if (!m || m->vertices().empty()) return Bounds(transform().position(), Vector3::Zero());
    // Starting from a real vertex keeps the world origin out of the box; the check above makes
    // sure there is one.
    Bounds b(transform().TransformPoint(m->vertices().front() + center), Vector3::Zero());
    for (const Vector3& v : m->vertices()) b.Encapsulate(transform().TransformPoint(v + center));
    return b;
}

ColliderGeometry MeshCollider::Geometry() const {
    ColliderGeometry g;
    g.shape = ColliderShape::Mesh;
    // This pointer is borrowed and may be null when neither source has a mesh.
    g.mesh = mesh();
    g.convex = convex;
    return g;
}

}  // namespace aula
