/*
 * Implements the vector and quaternion operations that need more than a line: tolerant equality,
 * interpolation, and conversion between Euler angles, directions and quaternions. Euler builds on
 * AngleAxis and the quaternion product, and EulerAngles undoes it, passing its results through
 * Angle360. Rotation formulas here expect unit quaternions. Degenerate input, such as zero lengths
 * or parallel directions, is mostly caught before a division or an inverse cosine.
 */
#include "engine/math/Vector.h"

#include <algorithm>
#include <numbers>

#include "engine/math/Numbers.h"

namespace aula {
namespace {
// Radians per degree: multiply to get radians, divide to get degrees.
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
// Also serves Slerp as its threshold for lengths, angles and the cross product.
constexpr float kEqual = 0.00001f;
}  // namespace

// Tolerant equality is not transitive: a may equal b and b equal c while a and c differ.
bool Vector2::operator==(Vector2 o) const { return Distance(*this, o) < kEqual; }
bool Vector3::operator==(Vector3 o) const { return Distance(*this, o) < kEqual; }

Vector3 Vector3::Normalized() const {
    float m = Magnitude();
    // Too short a vector gives exactly Zero, which LookRotation relies on when it compares with 0.
    return m > 1e-5f ? *this / m : Zero();
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

// Halfway from (2, 0, 0) to (0, 4, 0) the direction has turned 45 degrees and the length is 3,
// about (2.12, 2.12, 0).
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = a.Magnitude(), lb = b.Magnitude();
    // Without a direction on one side there is nothing to turn: the plain blend.
    if (la < kEqual || lb < kEqual) return Lerp(a, b, t);
    const Vector3 from = a / la, to = b / lb;
    // Rounding can push the dot product just past 1, where acos would give NaN.
    const float angle = std::acos(std::clamp(Dot(from, to), -1.0f, 1.0f));
    if (angle < kEqual) return Lerp(a, b, t);
    Vector3 axis = Cross(from, to);
    // The cross product's length is the sine of the angle, and small angles have already returned,
    // so here it means nearly opposite.
    if (axis.Magnitude() < kEqual) {
        // Opposite directions: any axis across them does; take one the same way every time.
        axis = Cross(from, std::fabs(from.x) < 0.9f ? Right() : Up());
    }
    axis = axis.Normalized();
    // The direction turns about the axis (perpendicular to it) by t of the angle.
    const float turn = angle * t;
    // Rodrigues' rotation without its term along the axis, which is zero because from is
    // perpendicular to it.
    const Vector3 dir = from * std::cos(turn) + Cross(axis, from) * std::sin(turn);
    return dir * (la + (lb - la) * t);
}

Vector3 Vector3::NearestEquivalentAngles(Vector3 angles, Vector3 reference) {
    return {NearestEquivalentAngle(angles.x, reference.x), NearestEquivalentAngle(angles.y, reference.y),
            NearestEquivalentAngle(angles.z, reference.z)};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.Magnitude();
    // Landing exactly on target prevents overshoot; the zero test protects the division when
    // maxDelta is negative.
    if (dist <= maxDelta || dist == 0) return target;
    return current + d / dist * maxDelta;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about Up gives about (0, 0.707, 0, 0.707).
    float h = degrees * kDeg * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(Vector3 e) {
    // Z first, then X, then Y (about the fixed axes): q = qY * qX * qZ.
    return AngleAxis(e.y, Vector3::Up()) * AngleAxis(e.x, Vector3::Right()) *
           AngleAxis(e.z, Vector3::Forward());
}

// The angles may differ from those given to Euler while describing the same rotation: (100, 0, 0)
// reads back as (80, 180, 180).
Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
    float sx = 2 * (w * x - y * z);
    sx = std::clamp(sx, -1.0f, 1.0f);
    float ex, ey, ez;
    // Within about 0.26 degrees of straight up or down, cos(x) nearly vanishes and the general
    // formulas lose Y and Z. Only their combination is left: (90, 30, 10) reads back as (90, 20,
    // 0).
    if (std::fabs(sx) > 0.99999f) {
        // Gimbal lock: put all the turn into Y.
        ex = std::asin(sx);
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
        if (sx < 0) ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    } else {
        ex = std::asin(sx);
        // Both atan2 arguments carry the same factor cos(x), positive here, so it cancels out.
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    }
    return {Angle360(ex / kDeg), Angle360(ey / kDeg), Angle360(ez / kDeg)};
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

// In a * b, b is applied first, which is why Euler puts Z rightmost.
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives the same result as q * v * inverse(q) with two cross products, provided q has unit length.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

bool Quaternion::operator==(Quaternion o) const {
    float dot = x * o.x + y * o.y + z * o.z + w * o.w;
    // q and -q are the same rotation, hence the absolute value. The tolerance equals about 0.16
    // degrees of turn.
    return std::fabs(dot) > 1.0f - 1e-6f;
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) / kDeg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating b keeps its rotation but makes the blend take the shorter way.
    if (dot < 0) { b = {-b.x, -b.y, -b.z, -b.w}; dot = -dot; }
    // For nearly equal rotations sin(th) approaches 0, so a normalised linear blend replaces the
    // division.
    if (dot > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}.Normalized();
    }
    float th = std::acos(dot), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // Here up is zero or parallel to the view direction, so Forward stands in for it.
    if (r.SqrMagnitude() == 0) r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z,
          m22 = f.z;
    float tr = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component that is large enough, the biggest diagonal
    // entry choosing among x, y and z. Looking along (0, 0, -1) gives the diagonal -1, 1, -1, so
    // the Y branch yields (0, 1, 0, 0).
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace aula
