/*
 * Drives rigid bodies through the engine's fixed steps and compares the resulting velocities,
 * positions and bounds with values worked out by hand. The tests share a fixture that makes the
 * bodies and moves time on; the expected numbers rest on a step of 1/64 second. Forces, torques
 * and transform changes are set first and take effect when time advances, so most checks follow a
 * call to steps() or runSeconds(). Bounds, centre of mass and overlap queries are also read with
 * no step in between, and must already be right then.
 */
#include <cmath>

#include "tests/platform/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

using RigidbodyTest = PhysicsFixture;

struct ForceCase {
    ForceMode mode;
    // For mass 2 and a step of 1/64 these come to 5/64 = 0.078 for Force, 10/64 = 0.156 for
    // Acceleration, 5 for Impulse and 10 for VelocityChange: the first two scale with the step,
    // and Force and Impulse divide by the mass.
    float expectedVelocity;  // after one step of a push of 10 on a body of mass 2
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRule) {
    const float dt = static_cast<float>(TEST_STEP);
    const ForceCase cases[] = {
        {ForceMode::Force, 10.f / 2.f * dt},
        {ForceMode::Acceleration, 10.f * dt},
        {ForceMode::Impulse, 10.f / 2.f},
        {ForceMode::VelocityChange, 10.f},
    };
    float x = 0.f;
    for (const ForceCase& c : cases) {
        // Bodies from earlier cases stay in the scene, so x grows by 5 per case to keep them from
        // touching the new one.
        Rigidbody* body = floatingSphere({x += 5.f, 5, 0});
        body->setMass(2.f);
        body->addForce({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(body->velocity().x, c.expectedVelocity, 1e-4f) << static_cast<int>(c.mode);
        // A continuous force lasts one step only.
        steps(1);
        EXPECT_NEAR(body->velocity().x, c.expectedVelocity, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, TorqueModesSpinAndRelativeTorqueUsesTheObjectsAxes) {
    Rigidbody* a = floatingSphere({0, 5, 0});
    // Without this, angular drag would take a share of the spin in the very step that is measured.
    a->setAngularDrag(0.f);
    a->addTorque({0, 3, 0}, ForceMode::VelocityChange);
    Rigidbody* b = floatingSphere({5, 5, 0});
    b->setAngularDrag(0.f);
    b->transform().setRotation(Quaternion::euler(0, 0, 90));  // local y is world -x
    b->addRelativeTorque({0, 3, 0}, ForceMode::VelocityChange);
    Rigidbody* c = floatingSphere({10, 5, 0});
    c->setAngularDrag(0.f);
    // Acceleration is spread over time, so one step gives 3/64 = 0.047 where VelocityChange gives
    // the full 3.
    c->addTorque({0, 3, 0}, ForceMode::Acceleration);
    steps(1);
    EXPECT_NEAR(a->angularVelocity().y, 3.f, 1e-3f);
    Vector3 wb = b->angularVelocity();
    EXPECT_NEAR(wb.x, -3.f, 1e-3f);
    EXPECT_NEAR(wb.y, 0.f, 1e-3f);
    EXPECT_NEAR(c->angularVelocity().y, 3.f * static_cast<float>(TEST_STEP), 1e-4f);
}

TEST_F(RigidbodyTest, ForceAtAPointOffCentreAlsoSpins) {
    Rigidbody* body = floatingSphere({0, 5, 0});
    // The push acts one unit along x from the centre, so the torque is (1,0,0) x (0,0,1) =
    // (0,-1,0). The spin about y is therefore negative, and the check below takes its absolute
    // value.
    body->addForceAtPosition({0, 0, 1}, {1, 5, 0}, ForceMode::Impulse);
    steps(1);
    EXPECT_GT(body->velocity().z, 0.5f);
    EXPECT_GT(std::fabs(body->angularVelocity().y), 0.1f);
}

// The test asks for finite results only. It does not settle whether the finite parts of a refused
// vector, such as the two ones in setVelocity, are kept.
TEST_F(RigidbodyTest, BadNumbersAreRefusedAndNothingBecomesNaN) {
    Rigidbody* body = floatingSphere({0, 5, 0});
    float nan = std::nanf("");
    body->addForce({nan, 0, 0}, ForceMode::Impulse);
    body->addTorque({0, INFINITY, 0}, ForceMode::Impulse);
    body->setVelocity({nan, 1, 1});
    body->addExplosionForce(10, {0, 5, 0}, 0.f, 0.f, ForceMode::Impulse);  // centre on the body: no line to push along
    body->addExplosionForce(nan, {0, 0, 0}, 5.f);
    // Stepping lets a bad velocity that slipped through reach the position, where the checks below
    // would find it.
    steps(2);
    Vector3 p = body->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(isFinite(body->velocity()));
}

TEST_F(RigidbodyTest, GravityDragAndKinematicBodies) {
    Rigidbody* falling = dynamicBox({0, 10, 0});
    Rigidbody* floating = dynamicBox({3, 10, 0});
    floating->setUseGravity(false);
    Rigidbody* dragged = dynamicBox({6, 10, 0});
    // With drag 5 the fall levels off near 9.81 / 5 = 1.96, so the velocity stays above half of
    // the free fall's -4.9, which is -2.45, yet below zero.
    dragged->setDrag(5.f);
    Rigidbody* kinematic = dynamicBox({9, 10, 0});
    kinematic->setKinematic(true);
    kinematic->addForce({0, 100, 0}, ForceMode::Impulse);
    runSeconds(0.5);
    EXPECT_NEAR(falling->velocity().y, -9.81f * 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 10.f);
    EXPECT_GT(dragged->velocity().y, falling->velocity().y * 0.5f);
    EXPECT_LT(dragged->velocity().y, 0.f);
    EXPECT_FLOAT_EQ(kinematic->transform().position().y, 10.f);
    // A kinematic body follows its transform.
    kinematic->transform().setPosition({9, 2, 0});
    Collider* hit[2];
    // No step runs between the move and this query, so the query itself has to see the new
    // transform.
    EXPECT_EQ(Physics::overlapSphere({9, 2, 0}, 0.1f, hit), 1);
}

// The paddle is moved by its transform, and its speed has to come from the distance covered per
// step: 0.1 / (1/64) = 6.4. Sixteen moves take its centre from -2 to -0.4. One jump of the same
// length would not test this, hence a step after each move.
TEST_F(RigidbodyTest, AMovedKinematicBodyPushesWithItsSpeed) {
    floor();
    Rigidbody* paddle = dynamicBox({-2, 0.5f, 0}, {1, 1, 3});
    paddle->setKinematic(true);
    Rigidbody* box = dynamicBox({0, 0.5f, 0});
    steps(4);
    for (int i = 0; i < 16; ++i) {
        paddle->transform().translate({0.1f, 0, 0});
        steps(1);
    }
    // Moving at 6.4 units a second, the paddle has carried the box well ahead of its own face.
    EXPECT_GT(box->transform().position().x, paddle->transform().position().x + 0.95f);
    // A box merely shifted out of the overlap would have the right position but little velocity;
    // this check demands that the paddle's motion is handed over.
    EXPECT_GT(box->velocity().x, 3.f);
}

TEST_F(RigidbodyTest, DragShrinksVelocityPerStepAndFollowsAChangedStep) {
    Rigidbody* body = floatingSphere({0, 5, 0});
    body->setDrag(2.f);
    body->addForce({10, 0, 0}, ForceMode::VelocityChange);
    steps(1);
    // Drag divides the velocity by 1 + drag * step: 10 / 1.03125 = 9.697.
    float v = 10.f / (1.f + 2.f / 64.f);
    EXPECT_NEAR(body->velocity().x, v, 1e-3f);
    Time::setFixedDeltaTime(1.f / 32.f);
    // steps() moves time on by the fixture's own 1/64 units, so two of them fill a single longer
    // step. The count goes from 1 to 2, and the velocity becomes 9.697 / 1.0625 = 9.127.
    steps(2);  // one step of 1/32
    EXPECT_EQ(physics().stepCount(), 2);
    EXPECT_NEAR(body->velocity().x, v / (1.f + 2.f / 32.f), 1e-3f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeAxes) {
    Rigidbody* body = floatingSphere({0, 5, 0});
    // Y is left free, so the same push that must not move the body in x still has to lift it.
    body->setConstraints(FREEZE_POSITION_X | FREEZE_ROTATION);
    body->addForce({5, 5, 0}, ForceMode::VelocityChange);
    body->addTorque({5, 5, 5}, ForceMode::VelocityChange);
    steps(3);
    EXPECT_FLOAT_EQ(body->transform().position().x, 0.f);
    EXPECT_GT(body->transform().position().y, 5.f);
    // Compared exactly, since a frozen rotation must give no spin at all, not just a small one.
    EXPECT_EQ(body->angularVelocity(), Vector3{});
}

TEST_F(RigidbodyTest, SleepsWakesAndMovedTransformsTeleport) {
    floor();
    Rigidbody* body = dynamicBox({0, 0.5f, 0});
    steps(2);
    body->sleep();
    EXPECT_TRUE(body->isSleeping());
    steps(1);
    EXPECT_TRUE(body->isSleeping());
    body->wakeUp();
    EXPECT_FALSE(body->isSleeping());
    // The body is awake before it is moved, so this does not show whether moving the transform
    // wakes a sleeping one. The tolerance of 0.05 leaves room for one step of falling, and the
    // negative velocity shows that gravity acts again.
    body->transform().setPosition({0, 4, 0});
    steps(1);
    EXPECT_NEAR(body->transform().position().y, 4.f, 0.05f);
    EXPECT_LT(body->velocity().y, 0.f);
}

TEST_F(RigidbodyTest, CentreOfMassDefaultsToTheCollidersAndCanBeSet) {
    GameObject* g = GameObject::create("lopsided");
    g->transform().setPosition({0, 5, 0});
    auto* c = g->addComponent<BoxCollider>();
    // The collider's offset is set before the body is added, so the default centre of mass has to
    // be taken from it.
    c->setCenter({1, 0, 0});
    Rigidbody* body = g->addComponent<Rigidbody>();
    body->setUseGravity(false);
    EXPECT_NEAR(body->centerOfMass().x, 1.f, 1e-5f);
    EXPECT_NEAR(body->worldCenterOfMass().x, 1.f, 1e-5f);
    // An explicit centre replaces the one derived from the collider, and the world centre follows
    // at once without a step.
    body->setCenterOfMass({0, 0, 0});
    EXPECT_NEAR(body->worldCenterOfMass().x, 0.f, 1e-5f);
    body->setAngularVelocity({0, 1, 0});
    steps(8);
    // Spinning about the object's origin keeps it in place; the box swings round it.
    EXPECT_NEAR(g->transform().position().x, 0.f, 1e-4f);
    // Eight steps at speed 1 turn the body by about 1/8 radian around the y axis through the world
    // origin. The box's centre keeps its height of 5 and its distance of 1 from that axis, so its
    // length stays at the square root of 26.
    EXPECT_NEAR(c->bounds().center.magnitude(), Vector3(1, 5, 0).magnitude(), 1e-3f);
}

TEST_F(RigidbodyTest, BoundsOfCollidersAndBodiesAreExact) {
    GameObject* g = GameObject::create("turned");
    g->transform().setPosition({1, 2, 3});
    g->transform().setRotation(Quaternion::euler(0, 90, 0));
    auto* box = g->addComponent<BoxCollider>();
    // The size is in full lengths and the extents are halves: turned by 90 degrees about y, the 4
    // along x gives an extent of 2 along z, and the 1 along z gives 0.5 along x.
    box->setSize({4, 2, 1});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 2.f, 1e-5f);
    auto* capsule = g->createChild("arm")->addComponent<CapsuleCollider>();
    capsule->setRadius(0.5f);
    // The height includes the round ends, so the half length is 1.5 and not 1.5 plus the radius.
    capsule->setHeight(3.f);
    capsule->setDirection(0);  // along local x, world z after the turn
    Bounds cb = capsule->bounds();
    EXPECT_NEAR(cb.extents.z, 1.5f, 1e-5f);
    EXPECT_NEAR(cb.extents.x, 0.5f, 1e-5f);
    Rigidbody* body = g->addComponent<Rigidbody>();
    // The body's bounds join those of its own box and of the child's capsule; the box's 2 along z
    // is larger than the capsule's 1.5 and decides the result.
    Bounds all = body->bounds();
    EXPECT_NEAR(all.extents.z, 2.f, 1e-5f);
    // A point inside comes back unchanged. The one outside is clamped to the face at x = 1 + 0.5.
    EXPECT_EQ(body->closestPointOnBounds({1, 2, 3}), Vector3(1, 2, 3));
    Vector3 near = body->closestPointOnBounds({10, 2, 3});
    EXPECT_NEAR(near.x, 1.5f, 1e-5f);
}

}  // namespace
}  // namespace eng::test
