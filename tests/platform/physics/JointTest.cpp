/*
 * Checks that hinge and configurable joints hold their bodies, give way along freed axes and let
 * go when broken, destroyed or deprived of the connected body. Most tests hang or attach a box,
 * run the simulation and tell a held body from a falling one by its height. The height limits rest
 * on free fall, about 1.2 units in half a second and 4.9 in a whole one. Joints enter the world
 * only once their object has a Rigidbody.
 */
#include <cmath>

#include "tests/platform/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

class JointTest : public PhysicsFixture {
protected:
    // A unit box hanging from the world by a hinge along z at its top edge.
    HingeJoint* hangingDoor(Vector3 at = {0, 5, 0}) {
        // Each call overwrites door_, so a test with two doors must save the first body before it
        // makes the second.
        door_ = dynamicBox(at);
        door_->setAngularDrag(0.f);
        auto* hinge = door_->gameObject().addComponent<HingeJoint>();
        // The anchor is in the box's own space: for a box at (0, 5, 0) the hinge line passes
        // through (0.5, 5.5). With no connected body set, the other end is the world.
        hinge->setAnchor({0.5f, 0.5f, 0});
        hinge->setAxis({0, 0, 1});
        return hinge;
    }
    Rigidbody* door_ = nullptr;
};

TEST_F(JointTest, AHingeHoldsItsBodyAndLetsItSwingAboutTheAxis) {
    HingeJoint* hinge = hangingDoor();
    runSeconds(2.0);
    EXPECT_TRUE(hinge->inPhysicsWorld());
    Vector3 p = door_->transform().position();
    // Swung down under the hinge line at (0.5, 5.5): the centre stays ~0.707 from it, in the xy plane.
    EXPECT_NEAR(Vector3::distance(p, {0.5f, 5.5f, 0}), 0.7071f, 0.02f);
    EXPECT_NEAR(p.z, 0.f, 0.01f);
    EXPECT_LT(p.y, 5.f);
}

TEST_F(JointTest, TheSpringPullsTowardsItsTargetAndCanBeSwitchedOff) {
    floatingSphere({10, 10, 0});  // unrelated, keeps the world busy
    HingeJoint* hinge = hangingDoor();
    // Without gravity the spring is the only load, so the door can settle at the target angle
    // instead of sagging away from it.
    door_->setUseGravity(false);
    hinge->setSpring({200.f, 10.f, 45.f});
    hinge->setUseSpring(true);
    runSeconds(3.0);
    float angle = door_->transform().eulerAngles().z;
    EXPECT_NEAR(angle, 45.f, 3.f);
    hinge->setUseSpring(false);
    // A target of 0 would pull the door back 45 degrees if the switched-off spring still acted, so
    // an unchanged angle shows that it does not.
    hinge->setSpring({200.f, 10.f, 0.f});
    runSeconds(1.0);
    EXPECT_NEAR(door_->transform().eulerAngles().z, angle, 3.f);
}

TEST_F(JointTest, AJointBreaksUnderALoadAboveItsBreakForceAndDestroysItself) {
    HingeJoint* weak = hangingDoor({0, 5, 0});
    weak->setBreakForce(2.f);  // the box weighs 9.81
    Rigidbody* weakBody = door_;
    HingeJoint* strong = hangingDoor({5, 5, 0});
    strong->setBreakForce(1000.f);
    // The handle turns false once the joint is destroyed, whereas the raw pointer would dangle and
    // must not be used after the break.
    Handle<HingeJoint> weakHandle(weak);
    runSeconds(1.0);
    EXPECT_FALSE(weakHandle);
    EXPECT_LT(weakBody->transform().position().y, 2.f);
    EXPECT_TRUE(strong->inPhysicsWorld());
    EXPECT_GT(door_->transform().position().y, 4.f);
}

TEST_F(JointTest, ABreakForceOfZeroSnapsAtTheNextStepEvenWithoutLoad) {
    HingeJoint* hinge = hangingDoor();
    door_->setUseGravity(false);
    // Lets the joint settle in the world before its break force changes, so the test covers a live
    // joint.
    steps(2);
    Handle<HingeJoint> handle(hinge);
    hinge->setBreakForce(0.f);
    door_->setVelocity({0, -3, 0});
    steps(1);
    // Broken in the step, removed at the end of that frame.
    EXPECT_FALSE(handle);
    steps(8);
    // While hinged, the centre can sink no lower than 5.5 - 0.707 = 4.79, so a height below 4.7
    // needs a free body. Nine steps at 3 take it down about 0.42, to 4.58.
    EXPECT_LT(door_->transform().position().y, 4.7f);
}

TEST_F(JointTest, DestroyingAJointFreesTheBody) {
    HingeJoint* hinge = hangingDoor();
    runSeconds(0.5);
    // Destroys the component alone; the object and its body stay and fall.
    GameObject::destroy(hinge);
    runSeconds(1.0);
    EXPECT_LT(door_->transform().position().y, 0.f);
}

TEST_F(JointTest, AJointAddedBeforeItsBodyWaitsForIt) {
    GameObject* g = GameObject::create("late");
    g->transform().setPosition({0, 5, 0});
    g->addComponent<BoxCollider>();
    auto* joint = g->addComponent<ConfigurableJoint>();
    EXPECT_FALSE(joint->inPhysicsWorld());
    Rigidbody* body = g->addComponent<Rigidbody>();
    runSeconds(0.5);
    EXPECT_TRUE(joint->inPhysicsWorld());
    // The joint's motions are left at their defaults, which hold the body in place: free fall
    // would have cost it about 1.2 units.
    EXPECT_NEAR(body->transform().position().y, 5.f, 0.01f);
}

TEST_F(JointTest, LosingTheConnectedBodyLetsGoInsteadOfPinningToTheWorld) {
    Rigidbody* base = floatingSphere({0, 5, 0});
    base->setKinematic(true);
    Rigidbody* part = dynamicBox({0, 4, 0});
    auto* joint = part->gameObject().addComponent<ConfigurableJoint>();
    joint->setConnectedBody(base);
    runSeconds(0.25);
    EXPECT_NEAR(part->transform().position().y, 4.f, 0.01f);
    GameObject::destroy(&base->gameObject());
    runSeconds(0.5);
    // A joint with no connected body normally ties its owner to the world, as the hinges above do.
    // Once a connected body is lost the joint must leave the world instead, or the part would hang
    // at 4.
    EXPECT_FALSE(joint->inPhysicsWorld());
    EXPECT_LT(part->transform().position().y, 3.f);
}

TEST_F(JointTest, ASixAxisJointLocksOrFreesEachAxis) {
    Rigidbody* base = floatingSphere({0, 5, 0});
    base->setKinematic(true);
    Rigidbody* wheel = dynamicBox({0, 4, 0});
    auto* joint = wheel->gameObject().addComponent<ConfigurableJoint>();
    joint->setConnectedBody(base);
    runSeconds(0.5);
    EXPECT_NEAR(wheel->transform().position().y, 4.f, 0.02f);
    EXPECT_EQ(joint->yMotion(), JointMotion::LOCKED);
    // Changes a joint that is already simulating, so the new motion has to reach the live
    // constraint. Half a second of fall then takes the wheel from 4 to about 2.75, while x stays
    // locked.
    joint->setYMotion(JointMotion::FREE);
    runSeconds(0.5);
    EXPECT_LT(wheel->transform().position().y, 3.f);
    EXPECT_NEAR(wheel->transform().position().x, 0.f, 0.02f);
    // A freed rotation turns; the locked ones do not.
    joint->setAngularXMotion(JointMotion::FREE);
    wheel->addTorque({5, 0, 0}, ForceMode::VelocityChange);
    steps(4);
    EXPECT_GT(std::fabs(wheel->angularVelocity().x), 1.f);
    EXPECT_NEAR(wheel->angularVelocity().z, 0.f, 0.05f);
}

}  // namespace
}  // namespace eng::test
