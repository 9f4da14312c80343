/*
 * Pins the conventions of the maths library that other code relies on: the order and handedness of
 * Euler rotations, the results for zero-length input, matrix inversion and rounding of halves.
 * Rotations are mostly checked by turning a known axis and comparing vectors.
 */
#include <gtest/gtest.h>

#include "platform/math/math.h"

namespace eng::test {
namespace {

void expectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, EulerAnglesTurnZThenXThenY) {
    // Each axis alone, in the left-handed convention: +90 about Y turns forward to the right.
    expectNear(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    expectNear(Quaternion::euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    expectNear(Quaternion::euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // Z first, then X, then Y.
    Quaternion q = Quaternion::euler(90, 90, 0);
    expectNear(q * Vector3::up(), Quaternion::euler(0, 90, 0) * (Quaternion::euler(90, 0, 0) * Vector3::up()));
    const Vector3 angles[] = {{10, 20, 30}, {80, 250, 5}, {300, 45, 170}};
    for (Vector3 a : angles) {
        // Different angle triples can describe one rotation, so the test rebuilds the rotation and
        // measures the angle between the two instead of comparing the triples.
        Quaternion back = Quaternion::euler(Quaternion::euler(a).eulerAngles());
        EXPECT_LT(Quaternion::angle(back, Quaternion::euler(a)), 0.01f);
    }
}

TEST(Math, LookRotationAndSafeNormalisation) {
    expectNear(Quaternion::lookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
    expectNear(Quaternion::lookRotation({0, -1, 0}) * Vector3::forward(), {0, -1, 0});
    // A zero vector has no direction, so these calls must fall back to identity or zero instead of
    // dividing by a zero length.
    EXPECT_EQ(Quaternion::lookRotation({0, 0, 0}), Quaternion::identity());
    EXPECT_EQ(Vector3(0, 0, 0).normalized(), Vector3(0, 0, 0));
    EXPECT_EQ(Quaternion::angleAxis(30, {0, 0, 0}), Quaternion::identity());
}

TEST(Math, MatrixInverseAndHalfToEvenRounding) {
    Matrix4x4 m = Matrix4x4::trs({1, 2, 3}, Quaternion::euler(10, 20, 30), {2, 3, 4});
    Vector3 p{5, -6, 7};
    expectNear(m.inverse().multiplyPoint3x4(m.multiplyPoint3x4(p)), p);
    EXPECT_EQ(math::roundHalfEven(2.5f), 2.f);
    EXPECT_EQ(math::roundHalfEven(3.5f), 4.f);
    // Halves go to the even neighbour, so -2.5 becomes -2; rounding away from zero would give -3.
    EXPECT_EQ(math::roundToInt(-2.5f), -2);
}

}  // namespace
}  // namespace eng::test
