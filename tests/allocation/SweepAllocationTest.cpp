// A crowded sweep grows its hit lists once; after that, sweeps over the same crowd, nested ones too, allocate
// nothing.
#include <gtest/gtest.h>

#include <span>
#include <utility>

#include "platform/os/AllocationCounter.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "round/SweepHits.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill::test {
namespace {

// Sweeps a capsule lying along z through the row at x. The query is passed as a callable that
// fills whatever span it is given, which leaves the size of the list to SweepHits.
int sweepRow(float x) {
    eng::Vector3 from{x, 0, -1}, to{x, 0, 1};
    ruckmill::SweepHits found([&](std::span<eng::RaycastHit> hits) {
        return eng::Physics::capsuleCastAll(from, to, 0.4f, eng::Vector3::forward(), hits, 0.1f);
    });
    return found.count();
}

TEST(SweepAllocation, ACrowdGrowsTheListsOnceAndThenSweepsAllocateNothing) {
    ASSERT_TRUE(eng::AllocationCounter::enabled());
    eng::Engine engine(eng::test::testSettings());
    constexpr int CROWD = 200;
    for (float x : {0.f, 20.f})
        for (int i = 0; i < CROWD; ++i) {
            eng::GameObject* g = eng::GameObject::create("box");
            // z runs from -0.9 to 0.891 in steps of 0.009, so boxes 0.005 thick stay apart and all
            // lie within the capsule's length. The rows are 20 apart, far beyond its 0.4 radius.
            g->transform().setPosition({x, 0, -0.9f + 1.8f * static_cast<float>(i) / CROWD});
            g->addComponent<eng::BoxCollider>()->setSize({0.2f, 0.2f, 0.005f});
        }
    auto nested = [] {
        eng::Vector3 from{0, 0, -1}, to{0, 0, 1};
        ruckmill::SweepHits outer([&](std::span<eng::RaycastHit> hits) {
            return eng::Physics::capsuleCastAll(from, to, 0.4f, eng::Vector3::forward(), hits, 0.1f);
        });
        // outer is still alive here, so the two sweeps need separate lists.
        int inner = sweepRow(20.f);  // as a death during the outer's hits may fire another shape
        bool intact = true;
        // A hit from the other row would stand at x = 20. Comparing exactly works because x was
        // set to 0 and nothing moves the boxes.
        for (const eng::Handle<eng::Collider>& c : outer.colliders())
            intact = intact && c.get() && c->transform().position().x == 0.f;
        return std::pair{outer.count() + inner, intact};
    };
    auto warm = nested();
    // 200 from each row; a list cut short would give less.
    EXPECT_EQ(warm.first, 2 * CROWD);
    EXPECT_TRUE(warm.second);
    uint64_t before = eng::AllocationCounter::count();
    // The checks sit inside the counted stretch, so they must not allocate either when they pass.
    for (int i = 0; i < 20; ++i) {
        auto again = nested();
        EXPECT_EQ(again.first, 2 * CROWD);
        EXPECT_TRUE(again.second);
    }
    EXPECT_EQ(eng::AllocationCounter::count() - before, 0u);
}

}  // namespace
}  // namespace ruckmill::test
