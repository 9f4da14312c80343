// An area impact's delayed hits reach the heap not at all once the routine frames have been used: the
// strikes, damage, deaths and pushes of a second impact allocate nothing.
#include <gtest/gtest.h>

#include "core/boot/TheDevice.h"
#include "platform/os/AllocationCounter.h"
#include "round/NukeImpact1.h"
#include "tests/round/CombatFixture.h"

namespace ruckmill::test {
namespace {

class ImpactAllocation : public CombatFixture {
protected:
    ImpactAllocation() { TheDevice::performanceTier = 3; }
    ~ImpactAllocation() override { TheDevice::performanceTier = 0; }

    // A ring of props, one of which the blast kills, the door and a desk item, then the impact in their middle.
    void setOffAmongProps() {
        deadOne = nullptr;
        for (int i = 0; i < 12; ++i) {
            float a = static_cast<float>(i) * 0.5f;
            bool dies = i == 0;
            eng::GameObject* g = eng::GameObject::create(i == 1 ? NukeImpact1::DOOR_NAME : "prop");
            g->setLayer(layerNumber(i == 2 ? GameLayer::DeskItems : GameLayer::Props));
            g->transform().setPosition({std::cos(a) * (1.f + i), 0.f, std::sin(a) * (1.f + i)});
            g->addComponent<eng::BoxCollider>();
            g->addComponent<eng::Rigidbody>()->setUseGravity(false);
            auto* health = g->addComponent<AbstractHealth>();
            health->setHealth(dies ? 10 : 100000);
            // The dead one is destroyed: its body and collider leave the world inside the counted second.
            if (dies) deadOne = health;
        }
        shape<NukeImpact1>({}, 1.f);
    }

    AbstractHealth* deadOne = nullptr;
    eng::Handle<eng::GameObject> deadObject;
};

TEST_F(ImpactAllocation, DelayedHitsAllocateNothing) {
    ASSERT_TRUE(eng::AllocationCounter::enabled());
    setOffAmongProps();
    runSeconds(3.0);
    for (eng::GameObject* g : world().objects())
        if (g->getComponent<AbstractHealth>()) eng::GameObject::destroy(g);
    runFrames(1);
    setOffAmongProps();
    // Its sound is posted before its first frame; the hits come after.
    runFrames(1);
    deadObject = &deadOne->gameObject();
    uint64_t before = eng::AllocationCounter::count();
    runSeconds(1.0);
    ASSERT_FALSE(deadObject.get());
    EXPECT_EQ(eng::AllocationCounter::count() - before, 0u);
}

}  // namespace
}  // namespace ruckmill::test
