/*
 * Checks vector and quaternion maths against hand-worked values: blending between two vectors,
 * picking the equivalent of some angles nearest a reference, and reading Euler angles back from a
 * quaternion. Tables hold the cases, and SCOPED_TRACE or the streamed yaw tells which one failed.
 * The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Numbers.h"
#include "engine/math/Vector.h"

using namespace aula;

namespace {
void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}
}  // namespace

TEST(Vector3Slerp, TurnsTheDirectionAndBlendsTheLength) {
    struct Case {
        const char* name;
        Vector3 a, b;
        float t;
        Vector3 want;
    };
    // Each nonzero component of a unit vector halfway through a quarter turn. Lengths 2 and 4
    // blend to 3 at the middle, hence 3 * h, about 2.12.
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"quarter turn, halfway", {1, 0, 0}, {0, 0, 1}, 0.5f, {h, 0, h}},
        {"lengths blend linearly", {2, 0, 0}, {0, 4, 0}, 0.5f, {3 * h, 3 * h, 0}},
        {"start", {1, 0, 0}, {0, 1, 0}, 0, {1, 0, 0}},
        {"end", {1, 0, 0}, {0, 1, 0}, 1, {0, 1, 0}},
        {"t is clamped", {1, 0, 0}, {0, 1, 0}, 2, {0, 1, 0}},
        {"same direction", {1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}},
        {"zero-length start: linear", {0, 0, 0}, {0, 80, 0}, 0.25f, {0, 20, 0}},
        {"zero-length end: linear", {0, 40, 0}, {0, 0, 0}, 0.5f, {0, 20, 0}},
        {"Euler angles of a door", {0, 10, 0}, {0, 90, 0}, 0.5f, {0, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Vector3::Slerp(c.a, c.b, c.t), c.want);
    }
}

TEST(Vector3Slerp, OppositeDirectionsTurnThroughAPerpendicular) {
    Vector3 mid = Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(mid.Magnitude(), 1, 1e-5f);
    // A zero dot product asks for some perpendicular without fixing which, as opposite directions
    // leave the plane of the turn open.
    EXPECT_NEAR(Vector3::Dot(mid, {1, 0, 0}), 0, 1e-5f);
    ExpectNear(Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 1), {-1, 0, 0});
    ExpectNear(Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f), mid);  // the same way every time
}

TEST(Vector3Angles, NearestEquivalentOfAnglesReadBack) {
    // 350 less a full turn is -10, which is 20 from the reference 10 where 350 is 340 away.
    ExpectNear(Vector3::NearestEquivalentAngles({0, 350, 0}, {0, 10, 0}), {0, -10, 0});
    ExpectNear(Vector3::NearestEquivalentAngles({0, 70, 0}, {0, 430, 0}), {0, 430, 0});
    // 180 and -180 lie equally far from 0; the tie is expected to go to -180.
    ExpectNear(Vector3::NearestEquivalentAngles({359, 1, 180}, {0, 0, 0}), {-1, 1, -180});
}

TEST(EulerReadBack, SnapsToZeroWithinATenThousandthEitherSide) {
    const std::pair<float, float> cases[] = {
        {0.00001f, 0}, {359.9999f, 0}, {-0.00005f, 0}, {0.001f, 0.001f}, {359.99f, 359.99f}, {90, 90}, {-90, 270},
    };
    for (auto [yaw, want] : cases) {
        Vector3 e = Quaternion::Euler({0, yaw, 0}).EulerAngles();
        EXPECT_NEAR(e.y, want, 2e-3f) << yaw;
        // Exact on purpose: the tolerance above would let a left-over such as 0.00001 pass for
        // zero.
        if (want == 0) {
            EXPECT_EQ(e.y, 0.0f) << yaw;
        }
        EXPECT_EQ(e.x, 0.0f) << yaw;
        EXPECT_EQ(e.z, 0.0f) << yaw;
    }
}
