/*
 * Checks the easing curves as plain functions, then drives tweens frame by frame on a test object
 * and looks at its transform and at the messages it was sent. Tweens name their handlers by
 * string, and Receiver's message table turns those strings into member calls that record what
 * arrived. The frame counts assume a step of 1/64 second, so 32 frames are half a second and 64 a
 * whole one. Changing the step would shift every expected midpoint and ending in the fixture
 * tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/os/Log.h"
#include "platform/scene/scene.h"
#include "platform/time/Time.h"
#include "platform/tween/tween.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

// Stands in for game code on the tweened object: updates and completions go into lists, so tests
// can check how many arrived as well as their values.
class Receiver : public Component {
public:
    // The strings here must match those given as onUpdate and onComplete, since that is how a
    // message finds its member. The table is static, so it is built on the first call and shared
    // by all receivers.
    const MessageTable* messageTable() const override {
        static const MessageTable table = MessageTable()
                                              .on("updateSpeed", &Receiver::updateSpeed)
                                              .on("setFinalSpeed", &Receiver::setFinalSpeed)
                                              .on("moved", &Receiver::moved)
                                              .on("chain", &Receiver::chain);
        return &table;
    }
    void updateSpeed(float v) { updates.push_back(v); }
    void setFinalSpeed(float v) {
        finals.push_back(v);
        // As the sprint does: stopping its own tween from the completion message.
        Tween::stopByName("speed");
    }
    void moved(Vector3 v) {
        lastMove = v;
        ++moves;
    }
    // Starts a tween from inside another tween's completion message, so the system has to accept a
    // new entry while it is finishing an old one. Half a second is 32 frames.
    void chain() { Tween::valueTo(&gameObject(), 0.f, 1.f, 0.5f, {.name = "second"}); }
    std::vector<float> updates, finals;
    Vector3 lastMove;
    int moves = 0;
};

// Gives each test a fresh object with a Receiver on it. Both pointers are borrowed from the scene,
// so they are of no use once a test destroys the object.
class TweenTest : public EngineFixture {
protected:
    TweenTest() {
        object = GameObject::create("Thing");
        receiver = object->addComponent<Receiver>();
    }
    GameObject* object;
    Receiver* receiver;
};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number up to EaseOutElastic, so a curve placed after that one is not
    // covered until this bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::EaseOutElastic); ++e) {
        Ease ease = static_cast<Ease>(e);
        // Exact comparison on purpose: a tween has to land on its end value, not near it. Progress
        // outside 0 to 1 is clamped, so -3 gives the start and 7 the end.
        EXPECT_EQ(Easing::apply(ease, 0.f), 0.f) << e;
        EXPECT_EQ(Easing::apply(ease, 1.f), 1.f) << e;
        EXPECT_EQ(Easing::apply(ease, -3.f), 0.f) << e;
        EXPECT_EQ(Easing::apply(ease, 7.f), 1.f) << e;
    }
    EXPECT_FLOAT_EQ(Easing::apply(Ease::Linear, 0.25f), 0.25f);
    // The exponential curve is 1 - 2^(-10t), so at 0.5 it gives 1 - 2^-5 = 0.96875.
    EXPECT_FLOAT_EQ(Easing::apply(Ease::EaseOutExpo, 0.5f), 1.f - 1.f / 32.f);
    EXPECT_FLOAT_EQ(Easing::apply(Ease::EaseInQuad, 0.5f), 0.25f);
}

TEST(Easing, ElasticOutOvershootsThenRingsDownToOne) {
    // The sine's crests and troughs fall every 0.15 of progress, on a 2^-10t envelope about 1.
    struct Point {
        float t, value;
    } points[] = {{0.075f, 1.f},
                  {0.15f, 1.f + std::pow(2.f, -1.5f)},
                  {0.225f, 1.f},
                  {0.3f, 1.f - std::pow(2.f, -3.f)},
                  {0.45f, 1.f + std::pow(2.f, -4.5f)},
                  {0.6f, 1.f - std::pow(2.f, -6.f)}};
    for (const Point& p : points) EXPECT_NEAR(Easing::apply(Ease::EaseOutElastic, p.t), p.value, 1e-5f) << p.t;
    // Rising from rest: 1 - 2^-10t cos(t 2pi / 0.3).
    EXPECT_NEAR(Easing::apply(Ease::EaseOutElastic, 0.01f),
                1.f - std::pow(2.f, -0.1f) * std::cos(0.01f * 2.f * 3.14159265f / 0.3f), 1e-5f);
    // Inside its envelope all the way, above 0, and through 1 seven times (every 0.15 from 0.075).
    int crossings = 0;
    // Starting before at 0, below 1, keeps the first sample from counting as a crossing.
    float lowest = 1.f, highest = 0.f, before = 0.f;
    for (int i = 0; i < 1000; ++i) {
        // Samples sit at the middle of each thousandth, so none falls right on a crossing such as
        // 0.075. A value of exactly 1 would make the product below zero-valued and the crossing
        // would be missed.
        float t = (static_cast<float>(i) + 0.5f) / 1000.f;
        float v = Easing::apply(Ease::EaseOutElastic, t);
        EXPECT_LE(std::fabs(v - 1.f), std::pow(2.f, -10.f * t) + 1e-6f) << t;
        crossings += (before - 1.f) * (v - 1.f) < 0.f;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        before = v;
    }
    EXPECT_EQ(crossings, 7);
    EXPECT_GT(lowest, 0.f);
    // The envelope is already falling at the crest, so the true peak comes a little before 0.15,
    // at about 1.373, slightly above the 1.354 found at 0.15 itself.
    EXPECT_GT(highest, 1.35f);
    EXPECT_LT(highest, 1.4f);
}

TEST_F(TweenTest, ValueTweenReportsEachFrameAndCompletesOnceWithItsValue) {
    ASSERT_TRUE(Tween::valueTo(object, 1.f, 1.8f, 1.f,
                               {.name = "speed",
                                .ease = Ease::Linear,
                                .onUpdate = "updateSpeed",
                                .onComplete = "setFinalSpeed",
                                .onCompleteArg = 1.8f}));
    // Half of the run: 1 + 0.8 * 0.5 = 1.4, with one update for each frame.
    runFrames(32);
    ASSERT_EQ(receiver->updates.size(), 32u);
    EXPECT_FLOAT_EQ(receiver->updates.back(), 1.4f);
    EXPECT_TRUE(receiver->finals.empty());
    runFrames(32);
    // A single entry, although setFinalSpeed stops the tween of that name while its completion is
    // being delivered.
    EXPECT_EQ(receiver->finals, std::vector<float>{1.8f});
    EXPECT_FLOAT_EQ(receiver->updates.back(), 1.8f);
    runFrames(10);
    // The finishing frame sends an update too, so 64 frames give 64 updates, and the ten frames
    // after it add none.
    EXPECT_EQ(receiver->updates.size(), 64u);
    EXPECT_FALSE(Tween::isRunning("speed"));
}

TEST_F(TweenTest, DefaultEasingIsExponentialOut) {
    Tween::valueTo(object, 0.f, 1.f, 1.f, {.onUpdate = "updateSpeed"});
    runFrames(32);
    EXPECT_FLOAT_EQ(receiver->updates.back(), 1.f - 1.f / 32.f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndReadsTheStartPoseThen) {
    Tween::moveTo(object, {10, 0, 0}, 0.5f, {.ease = Ease::Linear, .delay = 0.5f, .onUpdate = "moved"});
    runFrames(16);
    object->transform().setLocalPosition({2, 0, 0});  // moved by something else before the tween starts
    // Frame 31 of a 32-frame delay: no update may have been sent yet.
    runFrames(15);
    EXPECT_EQ(receiver->moves, 0);
    runFrames(17);  // half of the run: from 2 to 10
    // Frame 48 is 16 frames into a 32-frame run, so x is 2 + 8 * 0.5 = 6. Had the start been read
    // when moveTo was called, it would be 5.
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 6.f);
    runFrames(16);
    EXPECT_EQ(object->transform().localPosition(), (Vector3{10, 0, 0}));
    EXPECT_EQ(receiver->lastMove, (Vector3{10, 0, 0}));
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
    GameObject* other = GameObject::create("Other");
    Time::setTimeScale(0.1f);
    Tween::scaleTo(object, {3, 3, 3}, 1.f, {.ease = Ease::Linear, .ignoreTimeScale = true});
    Tween::scaleTo(other, {3, 3, 3}, 1.f, {.ease = Ease::Linear});
    runFrames(64);
    EXPECT_EQ(object->transform().localScale(), (Vector3{3, 3, 3}));
    // One real second at a scale of 0.1 is a tenth of the run: 1 + 2 * 0.1 = 1.2, and this tween
    // is still going.
    EXPECT_NEAR(other->transform().localScale().x, 1.2f, 1e-4f);
    EXPECT_EQ(Tween::countOf(object), 0);
    EXPECT_EQ(Tween::countOf(other), 1);
}

TEST_F(TweenTest, StopByNameReachesEveryObjectAndStopAllOnlyOne) {
    GameObject* other = GameObject::create("Other");
    Tween::valueTo(object, 0.f, 1.f, 1.f, {.name = "speed", .onComplete = "setFinalSpeed", .onCompleteArg = 1.f});
    Tween::valueTo(other, 0.f, 1.f, 1.f, {.name = "speed"});
    Tween::valueTo(other, 0.f, 1.f, 1.f, {.name = "glow"});
    Tween::rotateTo(object, {0, 90, 0}, 1.f);
    runFrames(4);
    // The return value is the number of tweens stopped, here one on each object. That leaves glow
    // on other and the unnamed rotation on object.
    EXPECT_EQ(Tween::stopByName("speed"), 2);
    EXPECT_TRUE(Tween::isRunning("glow"));
    EXPECT_EQ(Tween::stopAll(other), 1);
    EXPECT_EQ(Tween::countOf(object), 1);
    // 74 frames in all, past the one second at which the stopped tweens would have completed, so a
    // late completion would show up here.
    runFrames(70);
    EXPECT_TRUE(receiver->finals.empty());  // stopping sends no completion
    EXPECT_NEAR(object->transform().localEulerAngles().y, 90.f, 1e-3f);
}

TEST_F(TweenTest, RotationTurnsTheShortWay) {
    object->transform().setLocalEulerAngles({0, 350, 0});
    Tween::rotateTo(object, {0, 10, 0}, 1.f, {.ease = Ease::Linear});
    runFrames(32);
    float y = object->transform().localEulerAngles().y;
    // Halfway along the 20 degree arc from 350 to 10 the angle is 0, which may read as 0 or just
    // under 360. The shift by 180 folds both to about 0, while the long way round would give -180.
    EXPECT_NEAR(std::fmod(y + 180.f, 360.f) - 180.f, 0.f, 1e-3f);
    runFrames(32);
    EXPECT_NEAR(object->transform().localEulerAngles().y, 10.f, 1e-3f);
}

TEST_F(TweenTest, ShakesAndPunchesMoveAndReturnToRest) {
    const Vector3 rest{1, 2, 3};
    const Quaternion restRotation = Quaternion::euler(0, 30, 0);
    object->transform().setLocalPosition(rest);
    object->transform().setLocalRotation(restRotation);
    // Three tweens of different kinds run on one object together. The shakes last 32 frames and
    // the punch 45, which sets the frame counts below.
    Tween::shakePosition(object, {1, 1, 1}, 0.5f);
    Tween::shakeRotation(object, {1, 1, 1}, 0.5f);
    Tween::punchScale(object, {1.2f, 1.2f, 1.2f}, 0.7f);
    runFrames(4);
    Vector3 offset = object->transform().localPosition() - rest;
    EXPECT_GT(offset.sqrMagnitude(), 0.f);
    EXPECT_LE(std::fabs(offset.x), 1.f);
    EXPECT_GT(Quaternion::angle(object->transform().localRotation(), restRotation), 0.f);
    EXPECT_GT(object->transform().localScale().x, 1.5f);
    runFrames(29);
    EXPECT_EQ(Tween::countOf(object), 1);  // only the punch, 0.7 s long
    EXPECT_NEAR(Vector3::distance(object->transform().localPosition(), rest), 0.f, 1e-5f);
    EXPECT_NEAR(Quaternion::angle(object->transform().localRotation(), restRotation), 0.f, 0.05f);
    runFrames(20);
    EXPECT_NEAR(Vector3::distance(object->transform().localScale(), Vector3::one()), 0.f, 1e-5f);
}

TEST_F(TweenTest, PunchPositionComposesWithOtherMovementAndStopReturnsItsOffset) {
    Tween::punchPosition(object, {0, 2, 0}, 1.f);
    runFrames(8);
    EXPECT_GT(object->transform().localPosition().y, 0.5f);
    object->transform().translate({5, 0, 0});  // the rig moves the object meanwhile
    EXPECT_EQ(Tween::stopAll(object), 1);
    // Stopping takes back just the punch's own offset. Restoring a position saved at the start
    // would also wipe out the 5 units the rig added.
    EXPECT_NEAR(object->transform().localPosition().y, 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(object->transform().localPosition().x, 5.f);
}

TEST_F(TweenTest, ANewTweenOfTheSameKindReplacesTheRunningOne) {
    Tween::shakePosition(object, {1, 1, 1}, 1.f, {.name = "first"});
    runFrames(3);
    Tween::shakePosition(object, {2, 2, 2}, 0.25f, {.name = "second"});
    // The replacement happens inside the call, before any frame runs.
    EXPECT_FALSE(Tween::isRunning("first"));
    runFrames(16);
    // Back at the origin means the replaced shake's offset was removed as well; otherwise the
    // second shake would settle around a displaced point.
    EXPECT_NEAR(object->transform().localPosition().magnitude(), 0.f, 1e-5f);
}

TEST_F(TweenTest, TweensEndWithTheirObject) {
    Tween::valueTo(object, 0.f, 1.f, 1.f, {.name = "x", .onComplete = "setFinalSpeed", .onCompleteArg = 1.f});
    runFrames(2);
    GameObject::destroy(object);
    // Long enough for the tween to have ended had the object lived. The checks ask the tween
    // system, since the receiver went with its object.
    runFrames(80);
    EXPECT_FALSE(Tween::isRunning("x"));
    EXPECT_EQ(engine().facility<TweenSystem>().count(), 0);
}

TEST_F(TweenTest, CompletionMessagesMayStartTheNextTween) {
    Tween::valueTo(object, 0.f, 1.f, 0.25f, {.name = "first", .onComplete = "chain"});
    runFrames(16);
    EXPECT_TRUE(Tween::isRunning("second"));
    // The first tween ends on frame 16 and its message starts the second, which needs 32 frames
    // more.
    runFrames(32);
    EXPECT_FALSE(Tween::isRunning("second"));
}

TEST_F(TweenTest, BadInputWarnsAndFallsBackSafely) {
    LogCapture log;
    EXPECT_FALSE(Tween::scaleTo(nullptr, {2, 2, 2}, 1.f, {.name = "ghost"}));
    EXPECT_TRUE(Tween::scaleTo(object, {2, 2, 2}, -1.f, {.delay = -4.f}));
    // One warning for the missing object, one for the negative duration and one for the negative
    // delay. The first call starts nothing; the second goes on with both taken as zero.
    EXPECT_EQ(log.count(LogLevel::Warning), 3);
    runFrames(1);  // no duration: lands on the first step
    EXPECT_EQ(object->transform().localScale(), (Vector3{2, 2, 2}));
}

}  // namespace
}  // namespace eng::test
