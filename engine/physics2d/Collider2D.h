#pragma once
// 2D colliders: boxes, circles and polygons in the x-y plane of their object's transform (world
// x and y, the z Euler angle, the lossy scale). A collider joins its scene's Physics2DWorld while
// it is enabled and its object active; it moves with the nearest Rigidbody2D on itself or a
// parent, and is static without one.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace aula {

class Rigidbody2D;
class Physics2DWorld;

// One convex piece of a collider in world space: a circle, or a convex polygon of 3 to 8
// points in counter-clockwise order.
struct ShapePart2D {
    bool circle = false;
    Vector2 center;
    float radius = 0;
    std::vector<Vector2> points;
};

// An axis-aligned rectangle in world space.
struct Bounds2D {
    Vector2 min, max;
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    Vector2 extents() const { return size() * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The values that decide a collider's shape besides its transform, kept to tell cheaply whether
// it changed since it was built. The first few live inline. Equal means the same bits.
class ShapeValues2D {
public:
    void Clear() {
        count_ = 0;
        more_.clear();
    }
    void Add(float v) {
        if (count_ < kInline) inline_[count_++] = v;
        else AddMore(v);
    }
    bool operator==(const ShapeValues2D& o) const {
        if (count_ != o.count_) return false;
        for (uint32_t i = 0; i < std::min(count_, kInline); ++i)
            if (std::bit_cast<uint32_t>(inline_[i]) != std::bit_cast<uint32_t>(o.inline_[i])) return false;
        return count_ <= kInline || SameMore(o);
    }

private:
    void AddMore(float v);
    bool SameMore(const ShapeValues2D& o) const;
    static constexpr uint32_t kInline = 6;
    // Floats, so that the compiler need not reload the count after each value stored.
    std::array<float, kInline> inline_{};
    uint32_t count_ = 0;
    std::vector<float> more_;
};

class Collider2D : public Behaviour {
public:
    bool isTrigger = false;
    Vector2 offset;  // in the object's local space, scaled with it

    // The nearest Rigidbody2D on this object or a parent (null: the collider is static).
    Rigidbody2D* attachedRigidbody() const;
    // The world-space box around the collider's shape as the transform stands now (a point at
    // the transform's position when the shape is empty).
    Bounds2D bounds() const;
    // The shape in world space as the transform stands now; empty for a degenerate shape.
    std::vector<ShapePart2D> WorldShape() const;
    // Adds the values that decide the shape besides the transform.
    virtual void ShapeFields(ShapeValues2D& out) const {
        out.Add(offset.x);
        out.Add(offset.y);
        out.Add(isTrigger ? 1.0f : 0.0f);
    }
    // Order in which colliders first joined the world (0 until then); queries break ties by it.
    uint64_t order() const { return order_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void BuildShape(std::vector<ShapePart2D>& out) const = 0;
    // A local point (offset added) in world x and y.
    Vector2 ToWorld(Vector2 local) const;
    // Splits a simple polygon given in world space into convex parts.
    static void AddPolygon(std::vector<Vector2> points, std::vector<ShapePart2D>& out);

private:
    friend class Physics2DWorld;
    uint64_t order_ = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};
    void ShapeFields(ShapeValues2D& out) const override {
        Collider2D::ShapeFields(out);
        out.Add(size.x);
        out.Add(size.y);
    }

protected:
    void BuildShape(std::vector<ShapePart2D>& out) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // scaled by the larger of the lossy x and y scales
    void ShapeFields(ShapeValues2D& out) const override {
        Collider2D::ShapeFields(out);
        out.Add(radius);
    }

protected:
    void BuildShape(std::vector<ShapePart2D>& out) const override;
};

// A simple polygon (convex or not, either winding) in local space. Concave or larger than eight
// points, it is split into triangles (neighbours joined again into convex parts of up to eight
// points), in local space, once for each change of its points or
// offset: moving it only moves the parts. At most kMaxPoints points (more is a load error; set in
// code, such a polygon has no shape).
class PolygonCollider2D : public Collider2D {
public:
    static constexpr size_t kMaxPoints = 1000;
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // How many times the outline has been split into convex parts.
    int splits() const { return splits_; }
    void ShapeFields(ShapeValues2D& out) const override {
        Collider2D::ShapeFields(out);
        for (Vector2 p : points) {
            out.Add(p.x);
            out.Add(p.y);
        }
    }

protected:
    void BuildShape(std::vector<ShapePart2D>& out) const override;

private:
    // The parts in local space (offset added), and the outline they were split from.
    mutable std::vector<ShapePart2D> localParts_;
    mutable std::vector<Vector2> splitFrom_;
    mutable bool split_ = false;
    mutable int splits_ = 0;
};

}  // namespace aula
