/*
 * Counts heap allocations over a stretch of frames or messages that follows a warm-up, and expects
 * none. Each test builds its own engine and scene, lets lists and pools reach their size, then
 * compares the allocation counter before and after. The components keep tallies of their own,
 * which show that updates and routines really ran while the counter stood still.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input.h"
#include "platform/os/AllocationCounter.h"
#include "platform/render/RenderCheckScene.h"
#include "platform/render/render.h"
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
        // The routine never ends, so a single routine frame serves the whole test while every pass
        // suspends on four kinds of wait.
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
    // 20 warm-up frames and 200 counted ones, with the very first frame updating too.
    EXPECT_EQ(b->updates, 220);
    EXPECT_GT(b->ticks, 10);
}

TEST(QuietFrame, SceneMessagesAllocateNothingOnceWarm) {
    Engine engine(testSettings());
    for (int i = 0; i < 500; ++i) GameObject::create("o");
    // The first send is the warm-up. The objects carry no components of the test's own, so what is
    // measured is the walk over 500 objects rather than any handler.
    engine.world().sendMessageToAll("Nobody", {});
    uint64_t before = AllocationCounter::count();
    for (int i = 0; i < 10; ++i) engine.world().sendMessageToAll("Nobody", {});
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
}

// Routines started and ended in play, as a swing's hit and end are, reuse the frames of earlier ones.
class Swinger : public Component {
public:
    void update() override {
        // Starts on frames 3, 6, 9 and so on. The name's 28 characters exceed the usual
        // small-string buffers, so a std::string copy per start would show in the count.
        if (++frames % 3 == 0) startRoutine(swing(0.05f, frames), "hit with a long routine name");
    }
    int frames = 0, hits = 0;

private:
    Routine swing(float delay, int seed) {
        // Read again after the wait, so the array has to live in the routine's frame and not on
        // the stack.
        int local[8] = {seed, seed + 1};
        co_await WaitSeconds(delay);
        hits += local[0] > 0 ? 1 : 0;
    }
};

TEST(QuietFrame, RoutinesStartedInPlayReuseTheirFrames) {
    if (!RoutineFramePool::pooled()) GTEST_SKIP() << "routine frames go to the heap under the address sanitizer";
    Engine engine(testSettings());
    auto* s = GameObject::create("a long object name to copy")->addComponent<Swinger>();
    engine.runFrames(30);
    uint64_t before = AllocationCounter::count();
    // Both readings fall on a frame that starts a swing, 30 and 330, so the same number should be
    // waiting. A warm-up or run that is not a multiple of 3 could shift the count.
    size_t live = RoutineFramePool::liveFrames();
    engine.runFrames(300);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(RoutineFramePool::liveFrames(), live);
    // 330 frames start 110 swings; the last may still be waiting.
    EXPECT_GT(s->hits, 90);
}

// Drawing lists, the visibility pass, moving objects in and out of view, held touches and keyboard fingers.
class Mover : public Component {
public:
    void update() override {
        // z runs from -20 up to 40 in 3 seconds and jumps back: at 1 s it is 20 - 20 = 0.
        transform().setPosition(
            {0, 1, static_cast<float>(std::fmod(Engine::current().timeState().time * 20.0, 60.0)) - 20.f});
    }
};

TEST(QuietFrame, DrawingAndInputAllocateNothingPerFrame) {
    Engine engine(testSettings());
    auto script = std::make_unique<ScriptedInput>();
    script->press(0, POINTER_FINGER, {10, 10}).keyDown(0, Key::Right).keyDown(0, Key::Space);
    // Moves are scripted up to frame 299, past the 220 frames run, and all are stored before
    // counting begins. Nothing is released, so the finger and keys stay down.
    for (int f = 1; f < 300; ++f) script->move(f, POINTER_FINGER, {10.f + static_cast<float>(f % 7), 10});
    InputSystem::get().setSource(std::move(script));
    RenderCheckScene::build(300, 100);
    GameObject* moving = GameObject::create("Mover");
    moving->addComponent<MeshRenderer>(MeshBuilder::box({1, 1, 1}), std::make_shared<Material>());
    moving->addComponent<Mover>();
    engine.runFrames(20);
    uint64_t before = AllocationCounter::count();
    engine.runFrames(200);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_EQ(Input::touchCount(), 3);  // the pointer and both keyboard fingers
}

}  // namespace
}  // namespace eng::test
