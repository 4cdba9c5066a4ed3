// Point, ray and distance queries.
#include <algorithm>
#include <cmath>

#include "engine/physics2d/Physics2DDetail.h"

namespace aula {

namespace physics2d_detail {

namespace {

// A proxy for exact distances: polygons without Box2D's skin radius.
b2DistanceProxy ExactProxy(const b2Shape* s) {
    b2DistanceProxy p;
    // The proxy points into the shape's own vertices, so the shape must outlive it.
    p.Set(s, 0);
    // With the skin left in, two boxes with a gap narrower than their skins would measure as
    // touching. A circle keeps its radius, which is its real size.
    if (s->GetType() == b2Shape::e_polygon) p.m_radius = 0;
    return p;
}

float ExactRadius(const b2Shape* s) { return s->GetType() == b2Shape::e_circle ? s->m_radius : 0.0f; }

}  // namespace

// Gives the signed distance between two convex parts, with the normal from A to B. Separate shapes
// are settled by b2Distance alone; that reports 0 for overlapping ones however deep they are, so
// their depth comes from a contact manifold and is returned as a negative distance.
ColliderDistance2D FixtureDistance(const b2Fixture* fa, const b2Fixture* fb) {
    const b2Shape* sa = fa->GetShape();
    const b2Shape* sb = fb->GetShape();
    const b2Transform& xa = fa->GetBody()->GetTransform();
    const b2Transform& xb = fb->GetBody()->GetTransform();
    b2DistanceInput in;
    in.proxyA = ExactProxy(sa);
    in.proxyB = ExactProxy(sb);
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess, so an uninitialised count would feed it
    // garbage.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);

    ColliderDistance2D d;
    d.isValid = true;
    d.pointA = V2(out.pointA);
    d.pointB = V2(out.pointB);
    // The division needs a gap above 0.
    if (out.distance > 0) {
        d.distance = out.distance;
        d.normal = (d.pointB - d.pointA) / out.distance;
        return d;
    }
    // Overlapping or touching: the depth from the contact manifold, at its deepest point.
    b2Manifold m;
    m.pointCount = 0;
    bool circleA = sa->GetType() == b2Shape::e_circle, circleB = sb->GetType() == b2Shape::e_circle;
    // Box2D's mixed test takes the polygon first. For a circle A and a polygon B the shapes,
    // transforms and radii are therefore passed in reverse, and the normal is turned back below.
    bool swapped = circleA && !circleB;
    b2PolygonShape pa, pb;
    // Works on a copy with the skin removed, so the depth refers to the drawn outline. The cast
    // relies on fixtures being circles or polygons, the two shapes that Rebuild creates.
    if (!circleA) pa = *static_cast<const b2PolygonShape*>(sa), pa.m_radius = 0;
    if (!circleB) pb = *static_cast<const b2PolygonShape*>(sb), pb.m_radius = 0;
    if (circleA && circleB)
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xa, static_cast<const b2CircleShape*>(sb), xb);
    else if (!circleA && !circleB)
        b2CollidePolygons(&m, &pa, xa, &pb, xb);
    else if (circleB)
        b2CollidePolygonAndCircle(&m, &pa, xa, static_cast<const b2CircleShape*>(sb), xb);
    else
        b2CollidePolygonAndCircle(&m, &pb, xb, static_cast<const b2CircleShape*>(sa), xa);
    if (m.pointCount == 0) return d;  // touching: distance 0 at the witness point
    b2WorldManifold wm;
    if (swapped) wm.Initialize(&m, xb, ExactRadius(sb), xa, ExactRadius(sa));
    else wm.Initialize(&m, xa, ExactRadius(sa), xb, ExactRadius(sb));
    int deepest = 0;
    for (int i = 1; i < m.pointCount; ++i)
        if (wm.separations[i] < wm.separations[deepest]) deepest = i;
    float s = wm.separations[deepest];
    Vector2 n = swapped ? -V2(wm.normal) : V2(wm.normal);
    Vector2 mid = V2(wm.points[deepest]);
    d.distance = s;
    d.normal = n;
    // The manifold point lies midway between the two surfaces. With mid (5, 0), normal (1, 0) and
    // s -0.2, pointA is (5.1, 0) and pointB (4.9, 0): A reaches 0.2 past the surface of B.
    d.pointA = mid - n * (0.5f * s);
    d.pointB = mid + n * (0.5f * s);
    d.isOverlapped = s < 0;
    return d;
}

// A yes or no without the manifold work of FixtureDistance. The measured distance is 0 for
// overlapping shapes and never negative, so the comparison needs a tolerance above 0; gaps smaller
// than it count as overlap.
bool FixturesOverlap(const b2Fixture* fa, const b2Fixture* fb) {
    b2DistanceInput in;
    in.proxyA = ExactProxy(fa->GetShape());
    in.proxyB = ExactProxy(fb->GetShape());
    in.transformA = fa->GetBody()->GetTransform();
    in.transformB = fb->GetBody()->GetTransform();
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < kOverlapTolerance;
}

}  // namespace physics2d_detail

using namespace physics2d_detail;

// ---- queries ---------------------------------------------------------------------------------

void Physics2DWorld::PointHits(Vector2 p) {
    // Fills `pointHits_` with the colliders that contain the point, each once and in join order.
    // It does not synchronise, so callers call Sync first, and the next call overwrites the list.
    CollectFixtures query(pointFixtures_);
    b2AABB box;
    box.lowerBound = box.upperBound = B2(p);
    world_->QueryAABB(&query, box);
    pointHits_.clear();
    for (b2Fixture* f : query.found) {
        auto* rec = reinterpret_cast<ColliderRec*>(f->GetUserData().pointer);
        // The tree query only compares bounding boxes, so the shape itself is tested here. The
        // search through the list keeps out a collider whose parts share the point.
        if (f->TestPoint(B2(p)) && std::find(pointHits_.begin(), pointHits_.end(), rec) == pointHits_.end())
            pointHits_.push_back(rec);
    }
    std::sort(pointHits_.begin(), pointHits_.end(), [](auto* a, auto* b) { return a->c->order_ < b->c->order_; });
}

std::vector<Collider2D*> Physics2DWorld::OverlapPointAll(Vector2 p) {
    Sync();
    PointHits(p);
    std::vector<Collider2D*> out;
    for (auto* h : pointHits_) out.push_back(h->c);
    return out;
}

// Where several colliders cover the point, the one with the lowest join order wins.
Collider2D* Physics2DWorld::OverlapPoint(Vector2 p) {
    Sync();
    PointHits(p);
    return pointHits_.empty() ? nullptr : pointHits_.front()->c;
}

// The result stays invalid when both arguments are the same collider, when either is not in this
// world, or when either has no usable shape.
ColliderDistance2D Physics2DWorld::Distance(const Collider2D& a, const Collider2D& b) {
    Sync();
    ColliderRec* ra = Find(a);
    ColliderRec* rb = Find(b);
    if (!ra || !rb || ra == rb || ra->fixtures.empty() || rb->fixtures.empty()) return {};
    // Over the convex parts: the deepest overlap, else the smallest gap.
    ColliderDistance2D best;
    for (b2Fixture* fa : ra->fixtures)
        for (b2Fixture* fb : rb->fixtures) {
            ColliderDistance2D d = FixtureDistance(fa, fb);
            // Signed comparison covers both cases: -0.3 beats -0.1, and -0.1 beats a gap of 0.2.
            if (!best.isValid || d.distance < best.distance) best = d;
        }
    return best;
}

RaycastHit2D Physics2DWorld::Raycast2D(Vector2 origin, Vector2 direction, float distance) {
    float length = direction.Magnitude();
    // Without a direction or a positive distance the ray shrinks to a point query. Written as a
    // negation, the test also catches a distance that is not a number.
    if (length == 0 || !(distance > 0)) {
        Collider2D* c = OverlapPoint(origin);
        return c ? RaycastHit2D{c, origin, {}, 0, 0} : RaycastHit2D{};
    }
    Vector2 dir = direction / length;
    // A ray that starts inside a collider hits it at distance 0, with the normal facing back along
    // the ray.
    if (Collider2D* inside = OverlapPoint(origin)) return {inside, origin, -dir, 0, 0};
    // An unlimited ray ends just past everything there is.
    float reach = distance;
    // Box2D needs a finite end point, so the reach is taken from the farthest corner of the
    // fixtures' boxes: if that is 12.5 away, the ray is 13.5 long.
    if (std::isinf(distance)) {
        reach = 0;
        for (auto& rec : colliders_)
            for (b2Fixture* f : rec->fixtures) {
                const b2AABB& box = f->GetAABB(0);
                for (b2Vec2 corner : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                                      b2Vec2(box.upperBound.x, box.lowerBound.y)})
                    reach = std::max(reach, Vector2::Distance(origin, V2(corner)));
            }
        // Still 0 when there are no fixtures, so there is nothing to hit.
        if (reach == 0) return {};
        reach += 1;
    }
    struct Nearest : b2RayCastCallback {
        ColliderRec* rec = nullptr;
        b2Vec2 point, normal;
        // Above the largest fraction Box2D reports, which is 1, so the first report is taken and
        // `rec` is set before the tie test reads it.
        float fraction = 2;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            auto* r = reinterpret_cast<ColliderRec*>(f->GetUserData().pointer);
            // Box2D reports fixtures in no fixed order; equal fractions go to the collider that
            // joined first, which keeps the result repeatable.
            if (frac < fraction || (frac == fraction && r->c->order_ < rec->c->order_))
                rec = r, point = p, normal = n, fraction = frac;
            // Returning the fraction cuts the ray there, so fixtures farther away need not be
            // reported.
            return frac;
        }
    } nearest;
    world_->RayCast(&nearest, B2(origin), B2(origin + dir * reach));
    if (!nearest.rec) return {};
    // The fraction is relative to `reach`: 0.25 on a reach of 8 is 2 units. An unlimited ray has
    // no length to relate to, so its fraction is returned as 0.
    float travelled = nearest.fraction * reach;
    return {nearest.rec->c, V2(nearest.point), V2(nearest.normal), travelled,
            std::isinf(distance) ? 0.0f : nearest.fraction};
}

// The plane of a collider is its transform's world z, worked out again only when the transform
// or one above it moved.
float Physics2DWorld::PlaneOf(ColliderRec& rec) {
    const uint64_t moved = rec.c->transform().lastMoved();
    if (rec.planeMoved != moved) rec.plane = rec.c->transform().position().z, rec.planeMoved = moved;
    return rec.plane;
}

// Meets the ray with each distinct plane that holds a built collider, asks which colliders contain
// the point there, and keeps the smallest t. From z -10 with direction z 1, planes at 0 and 5 give
// t 10 and 15. On a miss `distance` is left as it was.
Collider2D* Physics2DWorld::GetRayIntersection(const Ray& ray, float& distance) {
    Sync();
    if (std::fabs(ray.direction.z) < 1e-6f) return nullptr;  // along the planes: meets no area
    std::vector<float>& planes = rayPlanes_;
    planes.clear();
    for (auto& rec : colliders_)
        if (!rec->fixtures.empty()) planes.push_back(PlaneOf(*rec));
    std::sort(planes.begin(), planes.end());
    planes.erase(std::unique(planes.begin(), planes.end()), planes.end());
    Collider2D* best = nullptr;
    float bestT = 0;
    for (float z : planes) {
        float t = (z - ray.origin.z) / ray.direction.z;
        // The plane lies behind the ray's origin.
        if (t < 0) continue;
        Vector3 p = ray.GetPoint(t);
        // Nothing runs between the sync above and these queries: the world stays as synced.
        PointHits({p.x, p.y});
        for (ColliderRec* hit : pointHits_) {
            // The point query ignores depth, so hits from other planes are passed over. Exact
            // comparison works because both values come from PlaneOf and nothing moves in between.
            if (PlaneOf(*hit) != z) continue;
            if (!best || t < bestT) best = hit->c, bestT = t;  // each plane's first in join order
            break;
        }
    }
    if (best) distance = bestT;
    return best;
}

// Being a member is not enough: a collider whose parts were all left out as unusable has no
// fixtures and counts as not simulated.
bool Physics2DWorld::Simulates(const Collider2D& c) {
    Sync();
    ColliderRec* rec = Find(c);
    return rec && !rec->fixtures.empty();
}


}  // namespace aula
