/*
 * Checks a set of small helpers: the second event bus, the stopwatch, the stepping value series,
 * the random source and some maths. The bus, the stopwatch and the random source are shared
 * statics, so the order of calls within a test matters, and the tests set or reset that state
 * themselves. Frames are run only for the stopwatch, which counts game time.
 */
#include <gtest/gtest.h>

#include "core/bus/EventManager.h"
#include "core/util/RandomVemora.h"
#include "core/util/StopWatch.h"
#include "core/util/ValueSeries.h"
#include "platform/os/Log.h"
#include "platform/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace ruckmill::test {
namespace {

using DormantTools = eng::test::EngineFixture;

int g_calls = 0;
void countCall() { ++g_calls; }

TEST_F(DormantTools, TheSecondBusNeedsItsObjectAndCallsItsListeners) {
    g_calls = 0;
    {
        eng::LogCapture log;
        // With no EventManager object the listener is refused with an error and not kept for
        // later. Had it been kept, the count below would be 2.
        EventManager::StartListening(VemoraEvent::Back, &countCall);
        EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
    }
    eng::GameObject::create("EventManager")->addComponent<EventManager>();
    EventManager::StartListening(VemoraEvent::Back, &countCall);
    EventManager::TriggerEvent(VemoraEvent::Back);
    EventManager::TriggerEvent(VemoraEvent::Forward);
    EXPECT_EQ(g_calls, 1);
    EventManager::StopListening(VemoraEvent::Back, &countCall);
    EventManager::TriggerEvent(VemoraEvent::Back);
    EXPECT_EQ(g_calls, 1);
}

TEST_F(DormantTools, StopWatchCountsGameTimeAndWritesItsTexts) {
    // Seconds and hundredths come first, so 1.5 gives "01:50"; minutes are added from 60 seconds
    // up, and zero shows as dashes.
    const std::pair<float, const char*> texts[] = {
        {0.f, "--:--:--"}, {1.5f, "01:50"}, {59.99f, "59:99"}, {61.25f, "01:01:25"}, {12.34f, "12:34"}};
    for (auto [t, text] : texts) EXPECT_EQ(StopWatch::format(t), text) << t;
    StopWatch& w = StopWatch::get();
    EXPECT_EQ(&w, &StopWatch::get());
    EXPECT_EQ(w.gameObject().name(), "StopWatch");
    runFrames(4);
    EXPECT_EQ(w.elapsed, 0.f);  // paused until started
    w.startAt(1.f);
    // At the fixture's step 64 frames make one second, so a start at 1 ends at 2.
    runFrames(64);
    EXPECT_FLOAT_EQ(w.elapsed, 2.f);
    w.record();
    w.stop();
    eng::LogCapture log;
    w.pause();
    EXPECT_TRUE(log.contains("Timer not enabled use starttimer instead"));
    EXPECT_FLOAT_EQ(w.recordedTime, 2.f);
    w.clear();
    EXPECT_EQ(w.elapsed, 0.f);
}

TEST(DormantSeries, StepsWrapsAndFinds) {
    ValueSeries<int> s;
    EXPECT_EQ(s.getNext(), 0);  // empty: the default
    s.Add(10);
    // The 2 makes this value come twice before the series moves on. The first getNext already
    // steps off the 10, so the calls give 20, 20 and then 10 again.
    s.Add(20, 2);
    EXPECT_EQ(s.currentValue(), 10);
    EXPECT_EQ(s.getNext(), 20);
    EXPECT_EQ(s.getNext(), 20);
    EXPECT_EQ(s.getNext(), 10);
    s.setCurrentValue(20);
    EXPECT_EQ(s.cursor(), 1);
    s.setDataNoReset({1, 2, 3});
    EXPECT_EQ(s.cursor(), 1);
    s.remove(2);
    EXPECT_EQ(s.cursor(), 0);
    EXPECT_EQ(s.size(), 2);
}

TEST_F(DormantTools, OwnRandomSourceSeedsForcesAndFolds) {
    // The warning comes only from a source that has no seed yet, so any earlier seed has to go
    // first.
    RandomVemora::reset();
    {
        eng::LogCapture log;
        RandomVemora::range(0, 10);
        EXPECT_TRUE(log.contains("random is now initialized without seed"));
    }
    RandomVemora::setSeed(7);
    int a = RandomVemora::range(0, 1000);
    RandomVemora::setSeed(7);
    EXPECT_EQ(RandomVemora::range(1000, 0), a);  // either order
    RandomVemora::debugRangeSetting = DebugRangeSetting::ForcedMaximum;
    // The upper end is left out for whole numbers, so the largest of 2 to 5 is 4. For floats it is
    // included.
    EXPECT_EQ(RandomVemora::range(2, 5), 4);
    EXPECT_EQ(RandomVemora::range(2.f, 5.f), 5.f);
    RandomVemora::debugRangeSetting = DebugRangeSetting::ForcedMinimum;
    EXPECT_EQ(RandomVemora::range(5, 2), 2);
    RandomVemora::debugRangeSetting = DebugRangeSetting::Random;
    RandomVemora::reset();

    // With a length of 4 the values climb to 4 and fall back, repeating every 8: 5 gives 8 - 5 =
    // 3, 9 gives 1, and -1 is mirrored to 1.
    const std::pair<int, int> folds[] = {{0, 0}, {3, 3}, {4, 4}, {5, 3}, {8, 0}, {9, 1}, {-1, 1}};
    for (auto [in, out] : folds) EXPECT_EQ(VemoraMath::pingPong(in, 4), out) << in;
    EXPECT_EQ(VemoraMath::pingPong(5, 0), 0);

    // The target's height of 9 is ignored, so the look direction stays level along +x.
    eng::Quaternion q = RaidTools::flatLookRotation({0, 0, 0}, {5, 9, 0});
    eng::Vector3 f = q * eng::Vector3::forward();
    EXPECT_NEAR(f.x, 1.f, 1e-5f);
    EXPECT_NEAR(f.y, 0.f, 1e-5f);
    // A turn about Y leaves up where it is, so this holds for whatever angle is drawn.
    eng::Vector3 up = RaidTools::randomYRotation() * eng::Vector3::up();
    EXPECT_NEAR(up.y, 1.f, 1e-5f);
}

}  // namespace
}  // namespace ruckmill::test
