#pragma once
// Colliders: the shapes of the 3D physics. A collider on an object with a rigid body, or below
// one, moves with that body; any other collider is static. A trigger takes no contacts: it
// reports what overlaps it (when at least one side has a rigid body). Shapes follow the
// object's lossy scale. Colliders take part while enabled on an active object.
#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

namespace aula {

class Mesh;
class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Mesh, Wheel };

// The unscaled shape of a collider, in its object's space around `center`.
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    Vector3 size{1, 1, 1};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // capsule axis: 0 x, 1 y, 2 z
    const Mesh* mesh = nullptr;
    bool convex = false;
};

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vector3 center;  // in the object's space

    // The world box around the collider.
    virtual Bounds bounds() const = 0;
    virtual ColliderGeometry Geometry() const = 0;
    // The enabled rigid body on this object or the nearest ancestor that has one; null: static.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    Vector3 WorldCenter() const;
};

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
    Bounds bounds() const override;
    ColliderGeometry Geometry() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // scaled by the largest axis of the lossy scale
    Bounds bounds() const override;
    ColliderGeometry Geometry() const override;
};

// A capsule of total height `height` (caps included) along the axis `direction`.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // scaled by the larger of the two other axes
    float height = 2;
    int direction = 1;    // 0 x, 1 y, 2 z; another value counts as 1
    Bounds bounds() const override;
    ColliderGeometry Geometry() const override;
};

// Triangles of a mesh: `sharedMesh`, or else the mesh of the object's MeshFilter. Concave meshes
// are static only; on a rigid body (or with `convex`) the mesh's convex hull is used. A mesh
// edited in place is taken up when its vertex or triangle count changes, or when the collider is
// enabled again.
class MeshCollider : public Collider {
public:
    AssetRef<Mesh> sharedMesh;
    bool convex = false;
    // The mesh in use (sharedMesh, else the MeshFilter's), or null.
    const Mesh* mesh() const;
    Bounds bounds() const override;
    ColliderGeometry Geometry() const override;
};

}  // namespace aula
