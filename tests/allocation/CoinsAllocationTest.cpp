// Coins in play allocate nothing of their own: collecting a physics coin (its bus payload aside), a burst of
// twelve from the pool, and the magnet's pull on a field of coins.
#include <gtest/gtest.h>

#include "content/content.h"
#include "core/boot/TheDevice.h"
#include "pickups/pickups.h"
#include "platform/os/AllocationCounter.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/resources/Resources.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestCore.h"

namespace ruckmill {
namespace {

class CoinsAllocation : public eng::test::EngineFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(eng::AllocationCounter::enabled());
        // Lent coins go back through routines and enter and leave Bullet's world, whose frames and blocks
        // reach the heap under the address sanitizer.
        if (!eng::RoutineFramePool::pooled() || !eng::BulletHeap::pooled())
            GTEST_SKIP() << "routine frames and Bullet's blocks go to the heap under the address sanitizer";
        content::registerContent(eng::Resources::registry());
        eng::GameObject::create("Camera")->addComponent<eng::Camera>();
        auto* floor = eng::GameObject::create("Floor")->addComponent<eng::BoxCollider>();
        floor->setSize({200, 1, 200});
        floor->setCenter({0, -0.5f, 0});
        TheDevice::performanceTier = 3;
        test::makeTestCore({}, true);
        eng::GameObject::create("Game")->addComponent<PropBreakPool>()->finishBuilding();
        character = eng::GameObject::create("Character");
        character->transform().setPosition({0, 1, 0});
        magnet = character->addComponent<CoinMagnet>();
        CoinSpawner::setCoinsAllowed(true);
        // More coins out at once than any test lends, back after their 15 s: the routine frames their
        // timed return takes, and the contact lists, have grown as far as they will.
        for (int i = 0; i < 80; ++i)
            PropBreakPool::borrow("breakCoin", {static_cast<float>(i % 10) * 3.f - 15.f, 1.f, 40.f + (i / 10) * 3.f},
                                  eng::Quaternion::identity());
        runSeconds(16.0);
    }
    void TearDown() override {
        CoinSpawner::setCoinsAllowed(false);
        CollectableBouncyCoin::coinSpawned.clear();
    }
    // Everything, Bullet's own bookkeeping of bodies entering and leaving its world included.
    struct Count {
        uint64_t all = eng::AllocationCounter::count();
        uint64_t ours() const { return eng::AllocationCounter::count() - all; }
    };

    eng::GameObject* character = nullptr;
    CoinMagnet* magnet = nullptr;
};

TEST_F(CoinsAllocation, CollectingACoinAllocatesOnlyItsPayload) {
    // A first round of loans and pickups grows what grows once.
    for (int round = 0; round < 2; ++round) {
        eng::GameObject* coins[20];
        for (int i = 0; i < 20; ++i)
            coins[i] = PropBreakPool::borrow("breakCoin", {static_cast<float>(i) - 10.f, 1.f, 8.f},
                                             eng::Quaternion::identity());
        runFrames(2);
        Count c;
        int collected = 0;
        for (eng::GameObject* coin : coins)
            if (coin) {
                coin->getComponent<CollectableBouncyCoin>()->pickUp(*character);
                ++collected;
            }
        if (round == 1) {
            EXPECT_EQ(collected, 20);
            // One shared payload per credited coin.
            EXPECT_EQ(c.ours(), static_cast<uint64_t>(collected));
        }
        runFrames(2);
    }
}

TEST_F(CoinsAllocation, ABurstOfTwelveFromThePoolAllocatesNothing) {
    for (int round = 0; round < 3; ++round) {
        eng::GameObject* burst = eng::Resources::instantiate(eng::Resources::load("Collectables/CoinBurst"), {0, 0, 6},
                                                             eng::Quaternion::identity());
        ASSERT_TRUE(burst);
        int queued = PropBreakPool::instance()->queuedCount("breakCoin");
        Count c;
        burst->getComponent<CollectableItem>()->pickUp(*character);
        uint64_t ours = c.ours();
        EXPECT_EQ(queued - PropBreakPool::instance()->queuedCount("breakCoin"), 12);
        if (round > 0) {
            EXPECT_EQ(ours, 0u);
        }
        runFrames(30);
    }
}

TEST_F(CoinsAllocation, TheMagnetsPullAllocatesNothing) {
    for (int i = 0; i < 60; ++i) {
        float x = static_cast<float>(i % 10) * 4.f - 18.f, z = static_cast<float>(i / 10) * 4.f + 10.f;
        PropBreakPool::borrow("breakCoin", {x, 0.5f, z}, eng::Quaternion::identity());
    }
    ASSERT_EQ(magnet->coins.size(), 60u);
    runSeconds(4.0);  // pulled into a pile about the character
    Count c;
    runFrames(120);
    EXPECT_EQ(c.ours(), 0u);
    EXPECT_EQ(magnet->coins.size(), 60u);
}

}  // namespace
}  // namespace ruckmill
