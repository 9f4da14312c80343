#include <gtest/gtest.h>

#include "platform/os/AllocationCounter.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

class Busy : public Component {
public:
    void start() override { startRoutine(loop(), "loop"); }
    void update() override { ++updates; }
    void lateUpdate() override { ++lates; }
    void fixedUpdate() override { ++fixes; }
    int updates = 0, lates = 0, fixes = 0, ticks = 0;

private:
    Routine loop() {
        for (;;) {
            co_await WaitSeconds(0.125f);
            ++ticks;
            co_await WaitFrames(2);
            co_await WaitEndOfFrame{};
            co_await WaitFixedStep{};
        }
    }
};

TEST(QuietFrame, AStaticSceneAllocatesNothingPerFrame) {
    ASSERT_TRUE(AllocationCounter::enabled());
    Engine engine(testSettings());
    for (int i = 0; i < 2000; ++i) GameObject::create("o")->addComponent<Busy>();
    engine.runFrames(20);
    uint64_t before = AllocationCounter::count();
    engine.runFrames(200);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    auto* b = engine.world().objects().front()->getComponent<Busy>();
    EXPECT_EQ(b->updates, 220);
    EXPECT_GT(b->ticks, 10);
}

TEST(QuietFrame, SceneMessagesAllocateNothingOnceWarm) {
    Engine engine(testSettings());
    for (int i = 0; i < 500; ++i) GameObject::create("o");
    engine.world().sendMessageToAll("Nobody", {});
    uint64_t before = AllocationCounter::count();
    for (int i = 0; i < 10; ++i) engine.world().sendMessageToAll("Nobody", {});
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
}

}  // namespace
}  // namespace eng::test
