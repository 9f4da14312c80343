// The Bullet library and its headers must agree on precision: a mismatch links cleanly and corrupts memory.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

namespace {

TEST(BulletBuild, BoxShapeReadsBackItsHalfExtents) {
    btBoxShape box(btVector3(1, 2, 3));
    btVector3 half = box.getHalfExtentsWithMargin();
    EXPECT_FLOAT_EQ(half.x(), 1.f);
    EXPECT_FLOAT_EQ(half.y(), 2.f);
    EXPECT_FLOAT_EQ(half.z(), 3.f);
    btVector3 lo, hi;
    box.getAabb(btTransform::getIdentity(), lo, hi);
    EXPECT_FLOAT_EQ(hi.z() - lo.z(), 6.f);
    EXPECT_EQ(sizeof(btScalar), sizeof(float));
}

}  // namespace
