/*
 * Drops boxes onto floors and probes them with overlap queries and rays to check how an object's
 * layer governs physics. Layer pairs switched off with ignoreLayerCollision pass through each
 * other, for whole bodies and for single colliders of one body, and a layer change shows in
 * queries before another step runs. HIDDEN_LAYER takes an object out of both simulation and
 * queries until it moves to another layer.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace eng::test {
namespace {

using LayerTest = PhysicsFixture;

TEST_F(LayerTest, TheMatrixDecidesWhichLayersCollide) {
    floor(0.f, 12);
    Rigidbody* prop = dynamicBox({0, 2, 0}, Vector3::one(), 13);
    Rigidbody* ghost = dynamicBox({3, 2, 0}, Vector3::one(), 14);
    Physics::ignoreLayerCollision(12, 14);
    // Set as (12, 14) and read as (14, 12): a pair has no order.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(14, 12));
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(12, 13));
    runSeconds(1.0);
    // A unit box at rest on a floor whose top is at 0 has its centre at 0.5; a centre below -1
    // puts the ghost wholly under that surface.
    EXPECT_NEAR(prop->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(ghost->transform().position().y, -1.f);
}

TEST_F(LayerTest, EachColliderOfABodyCollidesByItsOwnLayer) {
    floor(0.f, 12);
    Physics::ignoreLayerCollision(12, 14);
    // A body on layer 13 whose lower part, a child on layer 14, hangs 1.5 below it.
    Rigidbody* body = dynamicBox({0, 3, 0}, Vector3::one(), 13);
    GameObject* leg = body->gameObject().createChild("leg");
    leg->setLayer(14);
    // The leg spans 1 to 2 below the body's centre. If it collided, the body would stop at a
    // height of 2 instead of 0.5.
    leg->transform().setLocalPosition({0, -1.5f, 0});
    leg->addComponent<BoxCollider>()->setSize({0.5f, 1, 0.5f});
    runSeconds(2.0);
    // The leg passes into the floor; the upper box rests on it.
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.05f);
}

TEST_F(LayerTest, ALayerChangeTakesEffectAtOnce) {
    floor(0.f, 12);
    Physics::ignoreLayerCollision(12, 14);
    Rigidbody* prop = dynamicBox({0, 0.5f, 0}, Vector3::one(), 13);
    runSeconds(0.25);
    ASSERT_NEAR(prop->transform().position().y, 0.5f, 0.05f);
    Collider* hits[4];
    ASSERT_EQ(Physics::overlapSphere({0, 0.5f, 0}, 0.1f, hits, layerBit(13)), 1);
    // No step runs between this change and the queries, so they must filter by the new layer
    // already. The box is also resting on the floor, so a contact that already exists has to give
    // way.
    prop->gameObject().setLayer(14);
    EXPECT_EQ(Physics::overlapSphere({0, 0.5f, 0}, 0.1f, hits, layerBit(13)), 0);
    EXPECT_EQ(Physics::overlapSphere({0, 0.5f, 0}, 0.1f, hits, layerBit(14)), 1);
    runSeconds(0.5);
    EXPECT_LT(prop->transform().position().y, -0.5f);
}

TEST_F(LayerTest, TheHiddenLayerIsOutOfSimulationAndQueriesUntilItLeaves) {
    Rigidbody* hidden = dynamicBox({0, 5, 0}, Vector3::one(), HIDDEN_LAYER);
    GameObject* wall = staticBox({5, 5, 0}, Vector3::one(), HIDDEN_LAYER);
    runSeconds(0.5);
    EXPECT_FLOAT_EQ(hidden->transform().position().y, 5.f);
    EXPECT_FALSE(hidden->inPhysicsWorld());
    Collider* hits[4];
    RaycastHit ray;
    // The wall's near face is at x 4.5, beyond this sphere, so the sphere tests the hidden body
    // alone and the ray below tests the wall alone.
    EXPECT_FALSE(Physics::checkSphere({0, 5, 0}, 2.f));
    EXPECT_FALSE(Physics::raycast({5, 10, 0}, Vector3::down(), ray));
    hidden->gameObject().setLayer(13);
    wall->setLayer(12);
    EXPECT_EQ(Physics::overlapSphere({0, 5, 0}, 0.1f, hits), 1);
    EXPECT_TRUE(Physics::raycast({5, 10, 0}, Vector3::down(), ray));
    EXPECT_EQ(ray.collider, wall->getComponent<Collider>());
    runSeconds(0.25);
    EXPECT_LT(hidden->transform().position().y, 5.f);
}

class Plain : public Component {};

TEST_F(LayerTest, PhysicsComponentsAreKnownByKindWithoutACast) {
    // A layer change finds an object's colliders and bodies by these marks, so every kind must carry its own.
    GameObject* g = GameObject::create("kinds");
    struct Case {
        Component* component;
        bool collider, body;
    } cases[] = {
        {g->addComponent<BoxCollider>(), true, false},
        {g->addComponent<SphereCollider>(), true, false},
        {g->addComponent<CapsuleCollider>(), true, false},
        {GameObject::create("walker")->addComponent<CharacterController>(), true, false},
        {g->addComponent<Rigidbody>(), false, true},
        {g->addComponent<Plain>(), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.component->isCollider(), c.collider);
        EXPECT_EQ(c.component->isRigidbody(), c.body);
    }
}

TEST_F(LayerTest, ALayerOutsideTheRangeIsRefused) {
    LogCapture log;
    Physics::ignoreLayerCollision(3, 40);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    // The refused call must not disturb other pairs of layer 3 either.
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(3, 4));
}

}  // namespace
}  // namespace eng::test
