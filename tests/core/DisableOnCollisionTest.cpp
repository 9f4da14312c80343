// A hit switches a piece's collider and renderer off, whichever of them it has.
#include <gtest/gtest.h>

#include <memory>

#include "core/lifetime/DisableOnCollision.h"
#include "platform/os/Log.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace ruckmill {
namespace {

using eng::GameObject;

// Puts a camera in the world, because the tests also ask whether the renderer is visible, and
// nothing can be seen without one.
class DisableOnCollisionTest : public eng::test::PhysicsFixture {
protected:
    DisableOnCollisionTest() { GameObject::create("Camera")->addComponent<eng::Camera>(); }
    // Builds a piece 10 units along z with the parts asked for. DisableOnCollision goes on last,
    // so those parts are already there when it is created.
    GameObject* piece(bool withCollider, bool withRenderer) {
        GameObject* g = GameObject::create("Shard");
        g->transform().setPosition({0, 0, 10});
        if (withCollider) g->addComponent<eng::BoxCollider>()->setSize({1, 1, 1});
        if (withRenderer)
            g->addComponent<eng::MeshRenderer>(eng::MeshBuilder::box({1, 1, 1}), std::make_shared<eng::Material>());
        g->addComponent<DisableOnCollision>();
        return g;
    }
};

TEST_F(DisableOnCollisionTest, SwitchesOffTheColliderAndTheRenderer) {
    GameObject* g = piece(true, true);
    // Gives the collider and renderer a frame to be taken up. The two asserts below then prove
    // that they were active, or the later checks would also pass for a piece that never was.
    runFrames(1);
    auto* collider = g->getComponent<eng::BoxCollider>();
    auto* renderer = g->getComponent<eng::MeshRenderer>();
    ASSERT_TRUE(collider->inPhysicsWorld());
    ASSERT_TRUE(renderer->isVisible());
    // Calls the method by its name, so renaming it breaks this test. No real collision is played.
    g->sendMessage("disableOnCollision");
    runFrames(1);
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(collider->inPhysicsWorld());
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_TRUE(g->activeSelf());  // the object itself stays
}

TEST_F(DisableOnCollisionTest, APieceWithOnlyOneOfThemLosesThatOneQuietly) {
    for (bool withCollider : {false, true}) {
        SCOPED_TRACE(withCollider);
        eng::LogCapture log;
        // The negation gives each pass exactly one of the two parts, and the missing one must not
        // cause a warning.
        GameObject* g = piece(withCollider, !withCollider);
        runFrames(1);
        g->getComponent<DisableOnCollision>()->disableOnCollision();
        if (withCollider)
            EXPECT_FALSE(g->getComponent<eng::BoxCollider>()->enabled());
        else
            EXPECT_FALSE(g->getComponent<eng::MeshRenderer>()->enabled());
        EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
    }
    GameObject* bare = piece(false, false);
    bare->getComponent<DisableOnCollision>()->disableOnCollision();
    // With neither part there is nothing to switch off, and the component does not switch itself
    // off instead.
    EXPECT_TRUE(bare->getComponent<DisableOnCollision>()->enabled());
}

}  // namespace
}  // namespace ruckmill
