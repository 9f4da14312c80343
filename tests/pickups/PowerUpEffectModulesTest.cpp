// The two power-up effect modules nothing registers: the slow-motion moment of a power-up pick-up with its
// way back to normal, and the lightning that stands for double score.
#include <gtest/gtest.h>

#include <memory>

#include "pickups/DoublePointsEffectModule.h"
#include "pickups/PowerUpEffectModule.h"
#include "platform/resources/Resources.h"
#include "platform/scene/scene.h"
#include "platform/time/Time.h"
#include "tests/core/CoreFixture.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill::test {
namespace {

using eng::Time;

class PowerUpEffectModulesTest : public CoreFixture {
protected:
    PowerUpEffectModulesTest() {
        hub_ = makeTestCore(
            [this](Hubward& core) {
                slowMo_ = core.add<PowerUpEffectModule>();
                lightning_ = core.add<DoublePointsEffectModule>();
            },
            true);
        runFrames(1);
        step_ = Time::fixedDeltaTime();
    }
    ~PowerUpEffectModulesTest() override { Q3D::reset(); }

    static void send(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }
    static void powerUp(bool on) {
        Hubward::dispatchEvent(std::make_shared<BoolPEventObject>(PEvent::ActivatePoweUp, on));
    }
    // Frames until the time scale first rises above where it stands, at most `limit`.
    int framesUntilRising(int limit) {
        float from = Time::timeScale();
        for (int i = 1; i <= limit; ++i) {
            runFrames(1);
            if (Time::timeScale() > from) return i;
        }
        return -1;
    }
    void expectBackToNormal() {
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_EQ(Time::fixedDeltaTime(), step_);
    }

    Hubward* hub_ = nullptr;
    PowerUpEffectModule* slowMo_ = nullptr;
    DoublePointsEffectModule* lightning_ = nullptr;
    float step_ = 0.f;
};

TEST_F(PowerUpEffectModulesTest, APowerUpHoldsTheGameSlowForAMomentAndSpeedsItBackUp) {
    powerUp(false);
    EXPECT_EQ(Time::timeScale(), 1.f);
    powerUp(true);
    EXPECT_EQ(Time::timeScale(), slowMo_->targetTimeScale);
    // 0.8 s of real time is 52 frames of 1/64 s: the hold ends in the frame that reaches it.
    EXPECT_EQ(framesUntilRising(80), 52);
    float scale = Time::timeScale();
    EXPECT_GT(scale, slowMo_->targetTimeScale);
    EXPECT_LT(scale, 1.f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), step_ / scale);
    // 5 per real second from 0.05 to 1 takes 13 frames.
    runFrames(11);
    EXPECT_LT(Time::timeScale(), 1.f);
    runFrames(1);
    expectBackToNormal();
}

TEST_F(PowerUpEffectModulesTest, APauseHoldsTheSlowMotionAndTheResumeSpeedsStraightBackUp) {
    powerUp(true);
    runFrames(10);
    send(PEvent::Pause);
    runSeconds(2.0);
    EXPECT_EQ(Time::timeScale(), slowMo_->targetTimeScale);
    send(PEvent::Resume);
    // No new hold: the way up starts in the next frame.
    EXPECT_EQ(framesUntilRising(5), 1);
    runSeconds(0.5);
    expectBackToNormal();
    // Leaving the round mid-effect puts the time scale back at once.
    powerUp(true);
    send(PEvent::ExitGame);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(PowerUpEffectModulesTest, DoubleScoreShowsTheLightningAtTheTopOfTheScreenUntilItEnds) {
    eng::Resources::registry().registerTemplate("Q3DTest/LightningDrip", [](eng::GameObject&) {});
    Q3D::setResources("Q3DTest");
    send(PEvent::DoublePointsStarted);
    eng::GameObject* shown = lightning_->lightning();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform().position(), eng::Vector3(0.f, Hubward::uiHeight * 0.5f - 100.f, 0.f));
    eng::Handle<eng::GameObject> handle(shown);
    send(PEvent::DoublePointsEnded);
    runFrames(1);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(lightning_->lightning(), nullptr);
    // Without the template: a warning, nothing shown, and the end has nothing to remove.
    Q3D::reset();
    send(PEvent::DoublePointsStarted);
    EXPECT_EQ(lightning_->lightning(), nullptr);
    send(PEvent::DoublePointsEnded);
}

}  // namespace
}  // namespace ruckmill::test
