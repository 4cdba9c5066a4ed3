#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>

#include "engine/core/Scene.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/reflect/Codec.h"

namespace aula {

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float SignedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// Turn at b on the way a -> b -> c: positive to the left; zero within a relative tolerance.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    Vector2 e1 = b - a, e2 = c - b;
    float t = Cross(e1, e2);
    return std::fabs(t) <= 1e-6f * e1.Magnitude() * e2.Magnitude() ? 0.0f : t;
}

// Drops repeated points and points on a straight line between their neighbours.
void Simplify(std::vector<Vector2>& p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vector2 prev = p[(i + p.size() - 1) % p.size()], next = p[(i + 1) % p.size()];
            Vector2 d = p[i] - prev;
            if (d.x * d.x + d.y * d.y == 0 || Turn(prev, p[i], next) == 0) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
            }
        }
    }
}

bool Convex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Turn(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

// Joins neighbouring parts across the edge they share while the union stays convex and within
// eight points: a thousand thin triangles of one body would keep the physics' broad phase busy
// with pairs of them on every step the body moves.
void MergeParts(std::vector<ShapePart2D>& parts, size_t from) {
    using Key = std::array<uint32_t, 4>;
    auto key = [](Vector2 a, Vector2 b) {
        return Key{std::bit_cast<uint32_t>(a.x), std::bit_cast<uint32_t>(a.y), std::bit_cast<uint32_t>(b.x),
                   std::bit_cast<uint32_t>(b.y)};
    };
    std::map<Key, size_t> edges;  // directed edge -> the part that has it (checked when used)
    auto addEdges = [&](size_t i) {
        const auto& p = parts[i].points;
        for (size_t k = 0; k < p.size(); ++k) edges[key(p[k], p[(k + 1) % p.size()])] = i;
    };
    std::vector<bool> alive(parts.size(), true);
    for (size_t i = from; i < parts.size(); ++i) addEdges(i);
    for (size_t i = from; i < parts.size(); ++i) {
        for (bool merged = alive[i]; merged;) {
            merged = false;
            const std::vector<Vector2>& a = parts[i].points;
            for (size_t k = 0; k < a.size() && !merged; ++k) {
                Vector2 p = a[k], q = a[(k + 1) % a.size()];
                auto found = edges.find(key(q, p));
                if (found == edges.end() || found->second == i || !alive[found->second]) continue;
                const std::vector<Vector2>& b = parts[found->second].points;
                size_t m = 0;
                while (m < b.size() && key(b[m], b[(m + 1) % b.size()]) != key(q, p)) ++m;
                if (m == b.size() || a.size() + b.size() - 2 > 8) continue;
                // From q round this part to p, then round the other from after p to before q.
                std::vector<Vector2> joined;
                for (size_t n = 1; n <= a.size(); ++n) joined.push_back(a[(k + n) % a.size()]);
                for (size_t n = 2; n < b.size(); ++n) joined.push_back(b[(m + n) % b.size()]);
                if (!Convex(joined)) continue;
                alive[found->second] = false;
                parts[i].points = std::move(joined);
                addEdges(i);
                merged = true;
            }
        }
    }
    size_t kept = from;
    for (size_t i = from; i < parts.size(); ++i)
        if (alive[i]) {
            if (kept != i) parts[kept] = std::move(parts[i]);
            ++kept;
        }
    parts.resize(kept);
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

}  // namespace

void ShapeValues2D::AddMore(float v) {
    more_.push_back(v);
    ++count_;
}

bool ShapeValues2D::SameMore(const ShapeValues2D& o) const {
    return std::equal(more_.begin(), more_.end(), o.more_.begin(), o.more_.end(),
                      [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); });
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

Vector2 Collider2D::ToWorld(Vector2 local) const {
    Vector3 w = transform().TransformPoint(Vector3(local.x + offset.x, local.y + offset.y, 0));
    return {w.x, w.y};
}

std::vector<ShapePart2D> Collider2D::WorldShape() const {
    std::vector<ShapePart2D> out;
    BuildShape(out);
    return out;
}

Bounds2D Collider2D::bounds() const {
    auto parts = WorldShape();
    if (parts.empty()) {
        Vector2 p = static_cast<Vector2>(transform().position());
        return {p, p};
    }
    Bounds2D b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    auto add = [&](Vector2 p, float r) {
        b.min = {std::min(b.min.x, p.x - r), std::min(b.min.y, p.y - r)};
        b.max = {std::max(b.max.x, p.x + r), std::max(b.max.y, p.y + r)};
    };
    for (auto& part : parts) {
        if (part.circle) add(part.center, part.radius);
        for (Vector2 p : part.points) add(p, 0);
    }
    return b;
}

void Collider2D::AddPolygon(std::vector<Vector2> p, std::vector<ShapePart2D>& out) {
    Simplify(p);
    if (p.size() < 3) return;
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    bool convex = true;
    for (size_t i = 0; i < p.size() && convex; ++i)
        convex = Turn(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) > 0;
    if (convex && p.size() <= 8) {
        out.push_back({false, {}, 0, std::move(p)});
        return;
    }
    // Ear clipping: cut off a convex corner with no other point inside it until three remain;
    // then neighbouring triangles are joined again where they can be.
    const size_t from = out.size();
    struct Join {
        std::vector<ShapePart2D>& parts;
        size_t from;
        ~Join() { MergeParts(parts, from); }
    } join{out, from};
    while (p.size() > 3) {
        bool cut = false;
        for (size_t i = 0; i < p.size() && !cut; ++i) {
            size_t ia = (i + p.size() - 1) % p.size(), ic = (i + 1) % p.size();
            Vector2 a = p[ia], b = p[i], c = p[ic];
            if (Turn(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < p.size() && empty; ++j)
                if (j != ia && j != i && j != ic) empty = !InTriangle(p[j], a, b, c);
            if (!empty) continue;
            out.push_back({false, {}, 0, {a, b, c}});
            p.erase(p.begin() + static_cast<long>(i));
            cut = true;
        }
        if (!cut) return;  // self-intersecting outline: keep the parts found so far
    }
    if (Turn(p[0], p[1], p[2]) > 0) out.push_back({false, {}, 0, std::move(p)});
}

void Collider2D::Awake() { scene().System<Physics2DWorld>().Enroll(*this); }

void Collider2D::OnEnable() { scene().System<Physics2DWorld>().Add(*this); }

void Collider2D::OnDisable() {
    if (auto* world = scene().FindSystem<Physics2DWorld>()) world->Remove(*this);
}

void BoxCollider2D::BuildShape(std::vector<ShapePart2D>& out) const {
    if (!(size.x > 0 && size.y > 0)) return;
    Vector2 h = size * 0.5f;
    AddPolygon({ToWorld({-h.x, -h.y}), ToWorld({h.x, -h.y}), ToWorld({h.x, h.y}), ToWorld({-h.x, h.y})}, out);
}

void CircleCollider2D::BuildShape(std::vector<ShapePart2D>& out) const {
    Vector3 s = transform().lossyScale();
    float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
    if (!(r > 0)) return;
    out.push_back({true, ToWorld({0, 0}), r, {}});
}

void PolygonCollider2D::BuildShape(std::vector<ShapePart2D>& out) const {
    if (points.size() > kMaxPoints) return;
    std::vector<Vector2> outline;
    outline.reserve(points.size());
    for (Vector2 p : points) outline.push_back(p + offset);
    // Splitting a large outline costs far more than moving its parts: it is done again only when
    // the outline changes, never because the collider moved.
    auto same = [](Vector2 a, Vector2 b) {
        return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
               std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
    };
    if (!split_ || !std::equal(outline.begin(), outline.end(), splitFrom_.begin(), splitFrom_.end(), same)) {
        localParts_.clear();
        AddPolygon(outline, localParts_);
        splitFrom_ = std::move(outline);
        split_ = true;
        ++splits_;
    }
    // The transform maps the parts as a whole (lines stay lines, convex stays convex); a mirroring
    // one turns their winding round, which is put back.
    auto toWorld = [this](Vector2 local) {
        Vector3 w = transform().TransformPoint(Vector3(local.x, local.y, 0));
        return Vector2{w.x, w.y};
    };
    const Vector2 o = toWorld({0, 0});
    const bool mirrored = Cross(toWorld({1, 0}) - o, toWorld({0, 1}) - o) < 0;
    for (const ShapePart2D& part : localParts_) {
        ShapePart2D world{false, {}, 0, {}};
        world.points.reserve(part.points.size());
        for (Vector2 p : part.points) world.points.push_back(toWorld(p));
        if (mirrored) std::reverse(world.points.begin(), world.points.end());
        out.push_back(std::move(world));
    }
}

AULA_TYPE(Collider2D) {
    type.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
}
AULA_TYPE(BoxCollider2D) { type.Base<Collider2D>().Field("size", &BoxCollider2D::size); }
AULA_TYPE(CircleCollider2D) { type.Base<Collider2D>().Field("radius", &CircleCollider2D::radius); }
AULA_TYPE(PolygonCollider2D) {
    type.Base<Collider2D>().Field("points", &PolygonCollider2D::points).MaxItems(PolygonCollider2D::kMaxPoints, "points");
}

}  // namespace aula
