/*
 * Checks the easing curves directly, then steps small tween pools one frame at a time through
 * delay, run, mirror, repeat and removal. The first step of a run shows time 0, so a run lasting n
 * frames needs n + 1 steps; that is why the counts below are often one more than duration times
 * 64. A finished tween frees its slot but keeps its last value readable.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "ui/tween/Tweener.h"

namespace ruckmill::test {
namespace {

using eng::Vector3;

// Tweens step on unscaled frame time: the fixture's frames are 1/64 s.
class Tweens : public eng::test::EngineFixture {
protected:
    // Each pass advances the clock once and updates once, so a tween gains exactly 1/64 s per
    // step.
    void step(Tweener& t, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runFrames(1);
            t.update();
        }
    }
};

struct EaseCase {
    TweenStyle style;
    float mid;  // value at half time for 0 -> 1
};

TEST(Easing, EndPointsAndMidpointsOfEveryStyle) {
    // The midpoints follow from the curves: in_quad gives 0.5 * 0.5 = 0.25 and out_bounce 7.5625 *
    // (0.5 - 1.5/2.75)^2 + 0.75 = 0.765625. The back styles leave the 0 to 1 range on purpose.
    const EaseCase cases[] = {
        {TweenStyle::linear, 0.5f},
        {TweenStyle::in_out_quad, 0.5f},
        {TweenStyle::in_quad, 0.25f},
        {TweenStyle::out_quad, 0.75f},
        {TweenStyle::in_out_cubic, 0.5f},
        {TweenStyle::out_bounce, 0.765625f},
        {TweenStyle::ease_in_back, -0.0876975f},
        {TweenStyle::ease_out_back, 1.0876975f},
        {TweenStyle::ease_in_out_back, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(easeValue(c.style, 0.f, 0.f, 1.f, 1.f), 0.f, 1e-5f) << static_cast<int>(c.style);
        EXPECT_NEAR(easeValue(c.style, 1.f, 0.f, 1.f, 1.f), 1.f, 1e-5f) << static_cast<int>(c.style);
        EXPECT_NEAR(easeValue(c.style, 0.5f, 0.f, 1.f, 1.f), c.mid, 1e-4f) << static_cast<int>(c.style);
    }
}

TEST_F(Tweens, OneRunShowsStartThenEasesAndEndsExactlyThenFrees) {
    Tweener t(4);
    int id = t.addTween(TweenStyle::linear, Vector3(0, 0, 0), Vector3(1, 2, 3), 0.25f, 0.f);
    ASSERT_EQ(id, 0);
    step(t);
    EXPECT_EQ(t.getTweenValue(id), Vector3(0, 0, 0));  // the first run step shows time 0
    // 0.25 s is 16 frames. After the step at time 0, eight more reach 0.125 s, which is half way,
    // and another eight reach the end.
    step(t, 8);
    EXPECT_NEAR(t.getTweenValue(id).x, 0.5f, 1e-5f);
    step(t, 8);
    EXPECT_EQ(t.getTweenValue(id), Vector3(1, 2, 3));
    EXPECT_FALSE(t.isAlive(id));
    EXPECT_EQ(t.aliveCount(), 0);
    // The finished value stays readable until the slot is reused and stepped.
    int again = t.addTween(TweenStyle::linear, Vector3(5, 5, 5), Vector3(6, 6, 6), 1.f, 0.f);
    EXPECT_EQ(again, id);
    EXPECT_EQ(t.getTweenValue(id), Vector3(1, 2, 3));
}

TEST_F(Tweens, DelayShowsTheStartValue) {
    Tweener t(2);
    int id = t.addTween(TweenStyle::linear, Vector3(3, 0, 0), Vector3(4, 0, 0), 1.f, 0.25f);
    step(t, 16);  // 16/64 = the delay
    EXPECT_EQ(t.getTweenValue(id).x, 3.f);
    step(t);
    EXPECT_EQ(t.getTweenValue(id).x, 3.f);  // first run step, time 0
    // 32 frames are 0.5 s of the one-second run, so the value is half way from 3 to 4; the delay
    // takes nothing from the run.
    step(t, 32);
    EXPECT_NEAR(t.getTweenValue(id).x, 3.5f, 1e-5f);
}

TEST_F(Tweens, ZeroDurationEndsOnItsFirstStepAfterTheDelay) {
    Tweener t(1);
    int id = t.addTween(TweenStyle::in_out_cubic, Vector3(0, 0, 0), Vector3(1, 1, 1), 0.f, 0.f);
    step(t);
    // With no duration there is no step at time 0: the first update goes straight to the end value
    // and frees the slot.
    EXPECT_EQ(t.getTweenValue(id), Vector3(1, 1, 1));
    EXPECT_FALSE(t.isAlive(id));
}

TEST_F(Tweens, PoolFullLowestFreeSlotAndRemovalMidWalk) {
    Tweener t(3);
    int a = t.addTween(TweenStyle::linear, 0.f, 1.f, 1.f / 64.f, 0.f);  // completes on its second step
    int b = t.addTween(TweenStyle::linear, 0.f, 1.f, 1.f, 0.f);
    int c = t.addTween(TweenStyle::linear, 0.f, 1.f, 1.f, 0.f);
    EXPECT_EQ(t.addTween(TweenStyle::linear, 0.f, 1.f, 1.f, 0.f), -1);
    EXPECT_EQ(t.aliveCount(), 3);
    step(t, 2);  // a completes mid-walk; b and c must still advance once per step
    EXPECT_FALSE(t.isAlive(a));
    // One step at time 0 and one of 1/64 s. A tween skipped when its neighbour was freed would
    // read 0, and one stepped twice would read more.
    EXPECT_NEAR(t.getTweenValue(b).x, 1.f / 64.f, 1e-6f);
    EXPECT_NEAR(t.getTweenValue(c).x, 1.f / 64.f, 1e-6f);
    EXPECT_EQ(t.getFreeTweenId(), a);
    t.removeTween(b);
    EXPECT_EQ(t.getFreeTweenId(), a);  // lowest first
    t.removeTween(b);                  // a free slot: nothing
    t.removeTween(-1);
    t.removeTween(99);
    // Only c is left: removing b a second time, or removing an id out of range, must not lower the
    // count again.
    EXPECT_EQ(t.aliveCount(), 1);
}

TEST_F(Tweens, OvershootElasticAndEndlessMirror) {
    Tweener t(3);
    int back = t.addTween(TweenStyle::ease_out_back, 0.f, 1.f, 0.5f, 0.f);
    int elastic = t.addTween(TweenStyle::out_elastic, Vector3(0, 0, 0), Vector3(2, 1, 1), 0.5f, 0.f);
    float peak = 0.f;
    // 0.5 s is 32 frames, plus the step at time 0.
    for (int i = 0; i < 33; ++i) {
        step(t);
        peak = std::max(peak, t.getTweenValue(back).x);
        Vector3 e = t.getTweenValue(elastic);
        // While it runs, the elastic style gives all three axes one value although their targets
        // differ; the real target (2, 1, 1) appears only on completion.
        if (t.isAlive(elastic)) {
            EXPECT_EQ(e.x, e.y);
            EXPECT_EQ(e.y, e.z);
        }
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(t.getTweenValue(back).x, 1.f);
    EXPECT_EQ(t.getTweenValue(elastic), Vector3(2, 1, 1));

    int m = t.addTween(TweenStyle::linear, 0.f, 1.f, 0.25f, 0.f);
    t.setTweenMirror(m);
    // 16 frames for 0.25 s plus the step at time 0 bring the forward leg to its end; the slot must
    // stay taken for the way back.
    step(t, 17);
    EXPECT_EQ(t.getTweenValue(m).x, 1.f);
    step(t, 17);
    EXPECT_EQ(t.getTweenValue(m).x, 0.f);  // forward and back, then done at its start
    EXPECT_FALSE(t.isAlive(m));

    int forever = t.addTween(TweenStyle::linear, 0.f, 1.f, 0.25f, 0.f);
    t.setTweenRepeatTimes(forever, -1);
    // 200 steps are over 3 s, many times the 0.25 s run, so a repeat count of -1 outlasts them
    // all.
    step(t, 200);
    EXPECT_TRUE(t.isAlive(forever));
}

TEST_F(Tweens, IgnoresTheTimeScale) {
    Tweener t(1);
    eng::Time::setTimeScale(0.1f);
    int id = t.addTween(TweenStyle::linear, 0.f, 1.f, 0.5f, 0.f);
    // At a time scale of 0.1 these 33 steps would cover only about 0.05 s of scaled time, so
    // reaching 1 proves the tween runs on unscaled time.
    step(t, 33);
    EXPECT_EQ(t.getTweenValue(id).x, 1.f);
}

}  // namespace
}  // namespace ruckmill::test
