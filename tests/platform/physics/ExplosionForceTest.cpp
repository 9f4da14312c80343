#include "tests/platform/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

class ExplosionForceTest : public PhysicsFixture {
protected:
    // A unit box whose near face is `gap` from the centre of the blast along +x.
    Rigidbody* boxAt(float gap, float y = 0.f) {
        Rigidbody* b = dynamicBox({gap + 0.5f, y + 10.f, 0});
        b->setUseGravity(false);
        b->setAngularDrag(0.f);
        return b;
    }
    static constexpr Vector3 CENTER{0, 10, 0};
};

TEST_F(ExplosionForceTest, PushesAwayFromTheCentreFallingOffLinearly) {
    Rigidbody* near = boxAt(1.f);
    Rigidbody* far = boxAt(3.f, 5.f);
    near->addExplosionForce(10.f, CENTER, 4.f, 0.f, ForceMode::VelocityChange);
    far->addExplosionForce(10.f, CENTER + Vector3{0, 5, 0}, 4.f, 0.f, ForceMode::VelocityChange);
    steps(1);
    // Nearest bounds point at distance 1 and 3 of a radius of 4: three quarters and one quarter of the push.
    EXPECT_NEAR(near->velocity().x, 7.5f, 1e-3f);
    EXPECT_NEAR(near->velocity().y, 0.f, 1e-3f);
    EXPECT_NEAR(far->velocity().x, 2.5f, 1e-3f);
}

TEST_F(ExplosionForceTest, NothingBeyondTheRadiusAndFullForceWithoutOne) {
    Rigidbody* outside = boxAt(4.5f);
    outside->addExplosionForce(10.f, CENTER, 4.f, 0.f, ForceMode::VelocityChange);
    Rigidbody* anywhere = boxAt(50.f, 5.f);
    anywhere->addExplosionForce(10.f, CENTER + Vector3{0, 5, 0}, 0.f, 0.f, ForceMode::VelocityChange);
    steps(1);
    EXPECT_EQ(outside->velocity(), Vector3{});
    EXPECT_NEAR(anywhere->velocity().x, 10.f, 1e-3f);
}

TEST_F(ExplosionForceTest, UpwardModifierLowersTheCentreSoTheLineTiltsUp) {
    Rigidbody* body = boxAt(1.f);
    body->addExplosionForce(10.f, CENTER, 4.f, 1.f, ForceMode::VelocityChange);
    steps(1);
    Vector3 v = body->velocity();
    // From (0, 9, 0) to the nearest point (1, 10, 0): 45 degrees up, with the falloff of distance 1.
    EXPECT_NEAR(v.x, 7.5f * 0.70710678f, 1e-3f);
    EXPECT_NEAR(v.y, 7.5f * 0.70710678f, 1e-3f);
}

TEST_F(ExplosionForceTest, ImpulseModeUsesMassAndWakesASleepingBody) {
    floor(9.5f);
    Rigidbody* body = dynamicBox({1.5f, 10.f, 0}, Vector3::one(), 0, 2.f);
    steps(2);
    body->sleep();
    steps(1);
    ASSERT_TRUE(body->isSleeping());
    body->addExplosionForce(10.f, {0, 10, 0}, 4.f, 0.f, ForceMode::Impulse);
    EXPECT_FALSE(body->isSleeping());
    steps(1);
    EXPECT_GT(body->velocity().x, 3.f);  // 7.5 impulse on 2 kg, less a step of floor friction
    EXPECT_LT(body->velocity().x, 3.76f);
}

}  // namespace
}  // namespace eng::test
