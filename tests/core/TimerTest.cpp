/*
 * Checks timers, shuffle bags and array helpers against exact frames and draws. The timer tests
 * arm a timer, run the fixture's frames of 1/64 s and count the calls its listener made, so an
 * expected frame follows from the wait divided by the step. Bags are checked one cycle at a time,
 * and comparisons ignore the order where the draw is random. Handles, not raw pointers, tell
 * whether a timer's object is gone.
 */
#include <algorithm>
#include <set>

#include "tests/core/CoreFixture.h"

namespace ruckmill::test {
namespace {

class TimerTest : public CoreFixture {};

TEST_F(TimerTest, OneShotFiresOnceOnTheFrameItReachesZero) {
    Timer* t = Timer::create();
    int calls = 0;
    int64_t firedOn = -1;
    t->setTimer(
        1.f, [&] { ++calls, firedOn = frame(); }, false);
    // One second is 64 steps, so frame 63 leaves one step to wait and frame 64 brings the timer to
    // zero.
    runFrames(63);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(t->running());
    runFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(firedOn, 64);
    EXPECT_FALSE(t->running());
    runFrames(100);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, LoopingTimerRestartsAndDropsTheOvershoot) {
    Timer* t = Timer::create();
    std::vector<int64_t> frames;
    // 0.1 s is 6.4 frames: each period starts over from the full wait after the frame that crossed zero.
    t->setTimer(
        0.1f, [&] { frames.push_back(frame()); }, true);
    runFrames(22);
    // Carrying the overshoot over would give 7, 13 and 20 (6.4, 12.8 and 19.2 rounded up); a full
    // restart adds 7 each time.
    EXPECT_EQ(frames, (std::vector<int64_t>{7, 14, 21}));
}

TEST_F(TimerTest, ListenerThatReArmsKeepsTheNewSetting) {
    Timer* t = Timer::create();
    int first = 0, second = 0;
    t->setTimer(
        0.25f,
        [&] {
            ++first;
            // Called from inside the listener it replaces. After the listener returns, the timer
            // must not restart its old 0.25 s loop over the new setting, or first would go on
            // counting during the next second.
            t->setTimer(
                1.f, [&] { ++second; }, false);
        },
        true);
    runSeconds(0.25);
    EXPECT_EQ(first, 1);
    EXPECT_FLOAT_EQ(t->lastTimerWait, 1.f);
    EXPECT_FALSE(t->isLooping);
    runSeconds(1.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(TimerTest, GlobalPauseHoldsTimersAndGlobalResumeAlsoResumesOwnPauses) {
    Timer* byItself = Timer::create();
    Timer* globally = Timer::create();
    int a = 0, b = 0;
    byItself->setTimer(
        0.5f, [&] { ++a; }, false);
    globally->setTimer(
        0.5f, [&] { ++b; }, false);
    byItself->pause();
    Timer::globalPause();
    EXPECT_TRUE(globally->paused);
    runSeconds(1.0);
    EXPECT_EQ(a + b, 0);
    Timer::globalResume();
    EXPECT_FALSE(byItself->paused) << "a timer paused on its own is resumed by the global resume";
    EXPECT_FALSE(globally->paused);
    runSeconds(0.5);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(TimerTest, TimerMadeDuringAGlobalPauseIsPausedOnlyByTheNextOne) {
    Timer::globalPause();
    // The pause reaches the timers that exist when it is called; it is not a state that a new
    // timer takes over.
    Timer* t = Timer::create();
    EXPECT_FALSE(t->paused);
    Timer::globalPause();
    EXPECT_TRUE(t->paused);
    Timer::globalResume();
    EXPECT_FALSE(t->paused);
}

TEST_F(TimerTest, ResetClearStopsAndDestroyRemovesTheObject) {
    Timer* t = Timer::create();
    int calls = 0;
    t->setTimer(
        0.1f, [&] { ++calls; }, true);
    t->resetClear();
    runSeconds(0.5);
    EXPECT_EQ(calls, 0);
    eng::Handle<eng::GameObject> obj(&t->gameObject());
    t->destroy();
    runFrames(1);
    EXPECT_FALSE(obj);
    Timer::globalPause();  // the destroyed timer is no longer a subscriber
    Timer::globalResume();
}

TEST_F(TimerTest, DoThisAndSelfDestructCallsBackOnceAndRemovesItsObject) {
    int calls = 0;
    Timer* t = Timer::doThisAndSelfDestruct(0.5f, [&] { ++calls; });
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject().name(), "Timer");
    eng::Handle<eng::GameObject> obj(&t->gameObject());
    runSeconds(0.5);
    EXPECT_EQ(calls, 1);
    runFrames(1);
    EXPECT_FALSE(obj);
    // A wait of zero or less, or an empty callback, makes no timer and gives null. The callback is
    // not run at once either, so calls stays 1.
    EXPECT_EQ(Timer::doThisAndSelfDestruct(0.f, [&] { ++calls; }), nullptr);
    EXPECT_EQ(Timer::doThisAndSelfDestruct(-1.f, [&] { ++calls; }), nullptr);
    EXPECT_EQ(Timer::doThisAndSelfDestruct(1.f, nullptr), nullptr);
    runSeconds(2.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, SelfDestructingTimerIsHeldByTheGlobalPause) {
    int calls = 0;
    Timer::doThisAndSelfDestruct(0.25f, [&] { ++calls; });
    Timer::globalPause();
    runSeconds(1.0);
    EXPECT_EQ(calls, 0);
    Timer::globalResume();
    runSeconds(0.25);
    EXPECT_EQ(calls, 1);
}

class ShuffleBagTest : public CoreFixture {};

TEST_F(ShuffleBagTest, EveryCycleReturnsEachItemOnceWhateverTheSeed) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        eng::Random::initState(seed);
        ShuffleBag<int> bag(3);
        bag.Add(10, 1);
        bag.Add(20, 1);
        bag.Add(30, 1);
        for (int cycle = 0; cycle < 4; ++cycle) {
            // Braced initialisers are evaluated left to right, so these are three successive
            // draws, one cycle. The multiset leaves the order within the cycle free.
            std::multiset<int> got{bag.getNext(), bag.getNext(), bag.getNext()};
            EXPECT_EQ(got, (std::multiset<int>{10, 20, 30})) << "seed " << seed << " cycle " << cycle;
        }
    }
}

TEST_F(ShuffleBagTest, TwoItemBagAlternatesInPairs) {
    ShuffleBag<char> bag(2);
    bag.Add('A', 1);
    bag.Add('B', 1);
    std::string got;
    for (int i = 0; i < 8; ++i) got += bag.getNext();
    // Read in cycles this is AB, BA, AB, BA: each cycle opens with the item that closed the one
    // before.
    EXPECT_EQ(got, "ABBAABBA");
}

TEST_F(ShuffleBagTest, OneItemAndEmptyBags) {
    ShuffleBag<std::string> one(1);
    one.Add("only", 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(one.getNext(), "only");
    ShuffleBag<int> empty(4);
    eng::LogCapture log;
    // An empty bag returns the type's default value and logs a warning; the 4 given above is only
    // room, not items.
    EXPECT_EQ(empty.getNext(), 0);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
}

TEST_F(ShuffleBagTest, QuantitiesAndTheShuffledConstructor) {
    ShuffleBag<bool> bag(std::vector<bool>{true, false, false, false});
    int trues = 0;
    for (int i = 0; i < 4; ++i) trues += bag.getNext() ? 1 : 0;
    EXPECT_EQ(trues, 1);
    ShuffleBag<int> copies(5);
    // The second argument is a number of copies: 3 + 2 fill the bag, so five draws are one full
    // cycle.
    copies.Add(7, 3);
    copies.Add(8, 2);
    std::multiset<int> got;
    for (int i = 0; i < 5; ++i) got.insert(copies.getNext());
    EXPECT_EQ(got, (std::multiset<int>{7, 7, 7, 8, 8}));
}

class ArrayToolsTest : public CoreFixture {};

TEST_F(ArrayToolsTest, ShuffleKeepsTheItemsAndReturnsTheSameList) {
    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int>& back = ArrayTools::shuffle(items);
    EXPECT_EQ(&back, &items);
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> none, single{4};
    ArrayTools::shuffle(none);
    ArrayTools::shuffle(single);
    EXPECT_EQ(single, std::vector<int>{4});
}

TEST_F(ArrayToolsTest, SeededShuffleRepeatsAndLeavesTheStreamAlone) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8, 9}, b{11, 12, 13, 14, 15, 16, 17, 18, 19};
    eng::RandomState before = eng::Random::state();
    ArrayTools::shuffle(a, 42);
    ArrayTools::shuffle(b, 42);
    EXPECT_EQ(eng::Random::state(), before);
    // The permutation depends on the seed and the length, not on the values, so both lists move
    // alike.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i] + 10, b[i]);
    int unseeded = eng::Random::range(0, 1000);
    eng::Random::setState(before);
    // Drawing again from the saved state gives the same number, so the seeded shuffles used up
    // nothing of the shared stream.
    EXPECT_EQ(eng::Random::range(0, 1000), unseeded);
}

TEST_F(ArrayToolsTest, RandomPicksAndContains) {
    std::vector<int> empty;
    EXPECT_EQ(ArrayTools::getRandomFromList(empty), 0);
    std::vector<std::string> names{"a", "b", "c"};
    std::set<std::string> seen;
    // With even picks the chance of missing a given name in 100 tries is (2/3)^100, far too small
    // to fail the test by luck.
    for (int i = 0; i < 100; ++i) seen.insert(ArrayTools::getRandomFromList(names));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
    const int arr[] = {3, 5, 7};
    EXPECT_TRUE(ArrayTools::arrayContains(std::span<const int>(arr), 7));
    EXPECT_FALSE(ArrayTools::arrayContains(std::span<const int>(arr), 4));
    EXPECT_FALSE(ArrayTools::arrayContains(std::span<const int>(), 4));
}

}  // namespace
}  // namespace ruckmill::test
