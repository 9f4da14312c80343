/*
 * The engine runs on a virtual clock, and the static time values are compared with sums worked out
 * by hand. Frames of 1/64 s are exact in binary, so totals can be checked for equality without
 * drift. Scale, frame cap and fixed step are changed while the engine runs, and a stepping
 * component shows which delta its hooks see. A separate test covers which engine counts as current
 * when two exist.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

class Stepper : public Component {
public:
    void fixedUpdate() override {
        ++fixedSteps;
        // The same call gives the fixed step here and the frame's delta in update, so the two are
        // stored apart.
        fixedDelta = Time::deltaTime();
    }
    void update() override { frameDelta = Time::deltaTime(); }
    int fixedSteps = 0;
    float fixedDelta = 0.f, frameDelta = 0.f;
};

using Timing = EngineFixture;

TEST_F(Timing, GameTimeFollowsTheScaleAndRealTimeDoesNot) {
    runFrames(64);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 1.0);
    Time::setTimeScale(0.5f);
    runFrames(64);
    // The second 64 frames add 1/128 s each, so game time is 1.0 + 0.5 while real time reaches
    // 2.0.
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), 1.5);
    EXPECT_DOUBLE_EQ(Time::realTimeAsDouble(), 2.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 64.f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 128.f);
    EXPECT_EQ(Time::frameCount(), 128);
    Time::setTimeScale(-3.f);  // a negative scale would run time backwards
    EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST_F(Timing, ALongFrameIsCappedByTheMaximumDelta) {
    Time::setMaximumDeltaTime(0.1f);
    // The jump is added to the frame's own 1/64 s, so the real delta is 2.015625 s. Game time
    // takes just 0.1 s of it.
    engine().virtualClock()->advance(2.0);
    runFrames(1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 2.0f + 1.f / 64.f, 1e-5f);
}

TEST_F(Timing, FixedStepsFollowAccumulatedGameTime) {
    auto* s = GameObject::create("s")->addComponent<Stepper>();
    runFrames(1);  // starts; the first fixed steps follow
    Time::setFixedDeltaTime(1.f / 32.f);
    // The frame above may already have run fixed steps, so the test counts from here.
    int before = s->fixedSteps;
    runFrames(64);  // one second of game time
    EXPECT_EQ(s->fixedSteps - before, 32);
    EXPECT_FLOAT_EQ(s->fixedDelta, 1.f / 32.f);  // the fixed step while fixed hooks run
    EXPECT_FLOAT_EQ(s->frameDelta, 1.f / 64.f);
    Time::setTimeScale(0.f);
    before = s->fixedSteps;
    runFrames(10);
    // At scale 0 no game time accumulates, so fixed hooks stop although frames go on.
    EXPECT_EQ(s->fixedSteps, before);
}

TEST_F(Timing, DefaultsUntilTheGameSetsThem) {
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.f / 3.f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST(EngineLife, ReplacingAnEngineKeepsTheNewOneCurrent) {
    auto first = std::make_unique<Engine>(testSettings());
    auto second = std::make_unique<Engine>(testSettings());
    // The second engine became current while the first was alive, so the first must not clear the
    // current pointer as it goes.
    first.reset();
    EXPECT_EQ(Engine::currentOrNull(), second.get());
    second.reset();
    EXPECT_EQ(Engine::currentOrNull(), nullptr);
}

}  // namespace
}  // namespace eng::test
