// The blast follow-ups on a damage shape, the camera-side knock-back and the dormant physics tools.
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Tween.h"
#include "round/AfterBlast.h"
#include "round/DebugHits.h"
#include "round/PhysicsTools.h"
#include "round/SphericalDamagePoint.h"
#include "tests/round/CombatFixture.h"

namespace ruckmill::test {
namespace {

// Fires damage shapes and watches what their follow-ups do later. The explosion effect is an empty
// template, since the tests need only its name, its number and its place.
class BlastFollowUpTest : public CombatFixture {
protected:
    BlastFollowUpTest() {
        engine().resources().registerTemplate("Effects/HammerExplosion", [](eng::GameObject&) {});
    }
    std::vector<eng::GameObject*> explosions() const {
        std::vector<eng::GameObject*> out;
        // Instances carry the template's name with "(Clone)" added. Those already marked for
        // removal are left out.
        for (eng::GameObject* g : eng::Engine::current().world().objects())
            if (!g->isMarkedForDestroy() && g->name() == "HammerExplosion(Clone)") out.push_back(g);
        return out;
    }
};

TEST_F(BlastFollowUpTest, EachFiringSetsOffItsOwnBlastOnTheFloorWhereTheShapeStoodWhenItFired) {
    auto* sphere = shape<SphericalDamagePoint>({2.f, 3.f, 4.f}, 2.f);
    auto* blast = sphere->gameObject().addComponent<AfterBlast>();
    blast->blastDelay = 0.3f;
    runFrames(1);
    // The blasts are due at 0.3 and 0.4 seconds. The checks fall at 0.25 with none, 0.35 with one
    // and 0.5 with both.
    sphere->ApplyForces(10, FallofType::Constant);
    runSeconds(0.1);
    // The shape moves while the first blast is still waiting. That blast must still appear at x 2
    // and z 4, so the place has to be remembered for each firing. The shape's height of 3 is not
    // used: both blasts lie at y 1.
    sphere->transform().setPosition({-6.f, 3.f, 0.f});
    sphere->ApplyForces(10, FallofType::Constant);
    runSeconds(0.15);
    EXPECT_TRUE(explosions().empty());
    runSeconds(0.1);
    ASSERT_EQ(explosions().size(), 1u);
    EXPECT_EQ(explosions()[0]->transform().position(), (eng::Vector3{2.f, 1.f, 4.f}));
    runSeconds(0.15);
    ASSERT_EQ(explosions().size(), 2u);
    EXPECT_EQ(explosions()[1]->transform().position(), (eng::Vector3{-6.f, 1.f, 0.f}));
}

TEST_F(BlastFollowUpTest, TheCameraShakesAfterTheDelayAndAFollowUpWithoutAShapeRemovesItself) {
    eng::GameObject* camera = eng::GameObject::create("CameraShake");
    camera->addComponent<CameraShake>();
    auto* sphere = shape<SphericalDamagePoint>({}, 2.f);
    sphere->gameObject().addComponent<AfterBlastCameraShake>()->blastDelay = 0.2f;
    // A handle rather than a pointer, because it turns empty when the component is removed and can
    // still be asked afterwards.
    eng::Handle<AfterBlast> alone = eng::GameObject::create("alone")->addComponent<AfterBlast>();
    runFrames(2);
    EXPECT_FALSE(alone);
    sphere->ApplyForces(10, FallofType::Constant);
    runSeconds(0.15);
    // The shake is due at 0.2 seconds: nothing at 0.15, and at 0.25 the two tweens that make up
    // one shake.
    EXPECT_EQ(eng::Tween::countOf(camera), 0);
    runSeconds(0.1);
    EXPECT_EQ(eng::Tween::countOf(camera), 2);
}

class DebugHitsTest : public CombatFixture {
protected:
    DebugHits* hits(eng::BoxCollider** colliderOut = nullptr) {
        // The scope holds back the start of the new components until it closes, so the knock-back
        // already has its collider by then.
        eng::World::BuildScope scope(world());
        eng::GameObject* g = eng::GameObject::create("DebugHits");
        auto* collider = g->addComponent<eng::BoxCollider>();
        auto* component = g->addComponent<DebugHits>();
        component->m_collider = collider;
        if (colliderOut) *colliderOut = collider;
        return component;
    }
    // Builds a collision by hand with only the collider, its body and the speed filled in. A
    // collider without a body gives a null rigidbody, which is the case of the wall.
    static eng::Collision contact(eng::Collider* other, float speed) {
        eng::Collision c;
        c.collider = other;
        c.rigidbody = other ? other->attachedRigidbody() : nullptr;
        c.relativeVelocity = {0.f, 0.f, speed};
        return c;
    }
};

TEST_F(DebugHitsTest, AHardHitByABodyPushesItBackForOneAndAHalfSecondsAndSkipsWhatHasNoBody) {
    DebugHits* knock = hits();
    // Beside the knock-back's own collider, so the push is not stopped against it.
    eng::Rigidbody* body = prop({5.f, 0.f, 5.f});
    body->setVelocity({0.f, 0.f, -3.f});
    eng::GameObject* wall = eng::GameObject::create("wall");
    auto* wallCollider = wall->addComponent<eng::BoxCollider>();

    // The wall is hit hard enough but has no body. The body at exactly 10 is not hit hard enough,
    // as the speed has to be above 10, and 10.5 does it.
    knock->onCollisionEnter(contact(wallCollider, 30.f));
    knock->onCollisionEnter(contact(body->getComponent<eng::Collider>(), 10.f));
    EXPECT_FALSE(knock->isPushing());
    EXPECT_TRUE(audio().empty());

    knock->onCollisionEnter(contact(body->getComponent<eng::Collider>(), 10.5f));
    EXPECT_TRUE(knock->isPushing());
    EXPECT_EQ(audio(), std::vector<std::string>{"camerahit"});
    // One push at a time.
    knock->onCollisionEnter(contact(body->getComponent<eng::Collider>(), 20.f));
    EXPECT_EQ(audio().size(), 1u);
    // The push lasts 1.5 seconds, so it is still on after 1.0 and over after 1.6.
    runSeconds(1.0);
    EXPECT_TRUE(knock->isPushing());
    EXPECT_LT(body->velocity().z, -1.f) << "pushed along the knock-back's back";
    runSeconds(0.6);
    EXPECT_FALSE(knock->isPushing());
}

TEST_F(DebugHitsTest, FirstPersonRoundsSwitchItsColliderOffAndDisablingStopsThePush) {
    eng::BoxCollider* collider = nullptr;
    DebugHits* knock = hits(&collider);
    EXPECT_TRUE(collider->enabled());
    // The collider follows the mode at once, without a frame in between.
    GameModule::setFps(true);
    EXPECT_FALSE(collider->enabled());
    GameModule::setFps(false);
    EXPECT_TRUE(collider->enabled());

    eng::Rigidbody* body = prop({5.f, 0.f, 5.f});
    knock->onCollisionEnter(contact(body->getComponent<eng::Collider>(), 15.f));
    ASSERT_TRUE(knock->isPushing());
    knock->setEnabled(false);
    EXPECT_FALSE(knock->isPushing());
    runSeconds(0.5);
    // At most the one step's force given before it was switched off, not half a second of pushing.
    EXPECT_GT(body->velocity().z, -150.f * static_cast<float>(eng::test::TEST_STEP) - 0.01f);
}

TEST_F(CombatFixture, DormantPhysicsToolsDoWhatTheySayWhenUsed) {
    eng::GameObject* g;
    {
        eng::World::BuildScope scope(world());
        g = eng::GameObject::create("tools");
        g->addComponent<eng::BoxCollider>();
        g->addComponent<eng::Rigidbody>();
        // The value is set after the component was added but before the scope closes, and it
        // reaches the body when the component starts, as the check after the block shows.
        g->addComponent<UseCustomSolverIterations>()->solverIterations = 3;
    }
    EXPECT_EQ(g->getComponent<eng::Rigidbody>()->solverIterations(), 3);
    auto* tool = g->addComponent<LookAtTool>();
    // Called while there is no target yet, which it has to bear.
    tool->reset();
    tool->target = eng::GameObject::create("target");
    tool->target->transform().setPosition({10.f, 0.f, 0.f});
    tool->lookAtTarget();
    // The tool stands at the origin and the target lies on the x axis, so facing it makes forward
    // (1, 0, 0).
    EXPECT_NEAR(g->transform().forward().x, 1.f, 1e-5f);
    EXPECT_EQ(RaycastHitTable::colliders.size(), 100u);
}

}  // namespace
}  // namespace ruckmill::test
