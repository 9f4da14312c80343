// Lending and taking back break pieces, playing hit sparks and bursting the pre-placed emitters allocate nothing
// once the pools are built: pieces cycle through every way back while sparks, smoke and debris fly.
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

namespace ruckmill {
namespace {

class PoolAllocation : public eng::test::EngineFixture {
protected:
    // One frame's wrecking: pieces in view and out of it, one given straight back, sparks of two colours.
    void wreck(int frame) {
        float x = static_cast<float>(frame % 7) - 3.f;
        eng::Quaternion q = eng::Quaternion::identity();
        PropBreakPool::borrow(Break::breakGlass, {x, 1, 12}, q);  // round-robin, taken back while in view
        if (frame % 4 == 0) PropBreakPool::borrow(Break::breakTable, {x, 1, -12}, q);  // unseen: back in 0.5 s
        if (frame % 10 == 0)                                                           // timed: back after 15 s
            if (eng::GameObject* coin = PropBreakPool::borrow("breakCoin", spot(frame), q))
                coin->getComponent<eng::Rigidbody>()->addExplosionForce(8.f, spot(frame) - eng::Vector3{0, 1, 0}, 30.f,
                                                                        2.f, eng::ForceMode::Impulse);
        if (frame % 8 == 0) leg = PropBreakPool::borrow(Break::breakTableDefaultLeg, {x, 1, 12}, q);
        if (frame % 8 == 4) PropBreakPool::returnToPool(leg.get());  // given straight back
        DamageParticlePool::Execute("ParticleHit_Wood", {x, 1, 12});
        DamageParticlePool::Execute(DamageParticles::getEffectName(ParticleType::Wall), {x, 2, 12});
        if (frame % 3 == 0) {
            EffectLibrary::CreateExplosion({x, 0.5f, 14});
            EffectLibrary::CreateSmoke({x, 1, 14});
            ChairMeshparticlesSingleton::emitParticle({x, 0.5f, 13}, q);
        }
    }
    // Coins spread over a grid, so the count of touching pairs settles with the count of coins out.
    static eng::Vector3 spot(int frame) {
        int i = (frame / 10) % 100;
        return {static_cast<float>(i % 10) * 3.f - 15.f, 1.f, static_cast<float>(i / 10) * 3.f + 5.f};
    }
    eng::Handle<eng::GameObject> leg;
};

TEST_F(PoolAllocation, LendingReturningSparksAndBurstsAllocateNothingOnceBuilt) {
    ASSERT_TRUE(eng::AllocationCounter::enabled());
    // Pieces come back through routines and enter and leave Bullet's world, whose frames and blocks reach the
    // heap under the address sanitizer.
    if (!eng::RoutineFramePool::pooled() || !eng::BulletHeap::pooled())
        GTEST_SKIP() << "routine frames and Bullet's blocks go to the heap under the address sanitizer";
    content::registerContent(eng::Resources::registry());
    eng::GameObject::create("Camera")->addComponent<eng::Camera>();
    auto* floor = eng::GameObject::create("Floor")->addComponent<eng::BoxCollider>();
    floor->setSize({200, 1, 200});
    floor->setCenter({0, -0.5f, 0});
    eng::GameObject* game = eng::GameObject::create("Game");
    game->addComponent<PropBreakPool>()->finishBuilding();
    game->addComponent<DamageParticlePool>();
    TheDevice::performanceTier = 3;
    EffectLibrary::Instance();
    // Past the coins' 15 s, so as many come back as go out and the physics has seen its busiest pile.
    for (int f = 0; f < 1400; ++f) {
        wreck(f);
        runFrames(1);
    }
    uint64_t before = eng::AllocationCounter::count();
    uint64_t bulletBefore = eng::AllocationCounter::bulletCount();
    for (int f = 0; f < 300; ++f) {
        wreck(f);
        runFrames(1);
    }
    // Bullet's own pair, proxy and contact bookkeeping for bodies taken in and out of the world included.
    EXPECT_EQ(eng::AllocationCounter::count() - before, 0u);
    EXPECT_EQ(eng::AllocationCounter::bulletCount() - bulletBefore, 0u);
    // The unseen kind kept coming back: it never ran dry into fresh copies.
    EXPECT_GT(PropBreakPool::instance()->queuedCount("breakTable"), 0);
    EXPECT_GT(ShockWave::Instance->m_system->particleCount(), 0);
    TheDevice::performanceTier = 0;
}

}  // namespace
}  // namespace ruckmill
