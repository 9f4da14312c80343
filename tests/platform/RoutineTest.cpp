/*
 * Coroutines owned by a component are started, run frame by frame and checked for when, where and
 * whether they resume. Prober supplies one small routine for each kind of wait and records the
 * frame number or a note after it. The fixture runs one frame before each test, so the hooks that
 * set the phase are already active. From there the tests cover timing, order, stopping, and what
 * happens when a routine throws. Frames last 1/64 s, which makes the expected frame counts exact.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/os/Log.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

// Notes when each routine resumes and where in the frame that was.
class Prober : public Component {
public:
    std::vector<std::string> notes;
    std::vector<int64_t> resumedAt;
    bool flag = false;

    // Each hook leaves its name behind, so a routine that resumes later in the frame can tell
    // which hook ran last.
    void update() override { phase = "update"; }
    void lateUpdate() override { phase = "late"; }
    void fixedUpdate() override { phase = "fixed"; }

    Routine frames(int n) {
        co_await WaitFrames(n);
        mark();
    }
    Routine seconds(float s) {
        co_await WaitSeconds(s);
        mark();
    }
    Routine realSeconds(float s) {
        co_await WaitRealSeconds(s);
        mark();
    }
    Routine endOfFrame() {
        co_await WaitEndOfFrame{};
        mark();
    }
    Routine fixedStep() {
        co_await WaitFixedStep{};
        mark();
    }
    Routine until() {
        // The wait is a local of the coroutine, so the condition lives in the coroutine frame
        // while it is being polled.
        WaitUntil w{[this] { return flag; }};
        co_await w;
        mark();
    }
    // The label is taken by value because the coroutine outlives the call. The string made from a
    // literal at the call site is gone by the first resume, and a reference to it would dangle.
    Routine forever(std::string label) {
        for (;;) {
            co_await WaitFrames(1);
            notes.push_back(label);
        }
    }
    Routine syncThenWait() {
        notes.push_back("sync");
        co_await WaitFrames(1);
        notes.push_back("resumed");
    }
    Routine failsLater() {
        co_await WaitFrames(1);
        throw std::runtime_error("later failure");
    }
    Routine failsAtOnce() {
        throw std::runtime_error("first step failure");
        // Never reached, but its presence makes this function a coroutine. Without it the throw
        // would happen in the plain call, before startRoutine was entered.
        co_return;
    }
    Routine stopsItself() {
        co_await WaitFrames(1);
        notes.push_back("before stop");
        // The running routine is among those stopped. It still gets as far as its next wait, and
        // is not resumed from there.
        stopAllRoutines();
        co_await WaitFrames(1);
        notes.push_back("after stop");
    }
    Routine zeroSeconds() {
        // Stores the number of frames waited and not the frame number, so the result does not
        // depend on when the routine was started.
        int64_t started = Time::frameCount();
        co_await WaitSeconds(0.f);
        resumedAt.push_back(Time::frameCount() - started);
    }

    const char* phase = "";

private:
    void mark() {
        resumedAt.push_back(Time::frameCount());
        // The fixed step is asked about directly, since phase tells which hook ran last and not
        // whether the fixed step is still in progress.
        notes.push_back(Time::inFixedStep() ? "fixed-phase" : phase);
    }
};

class Routines : public EngineFixture {
protected:
    Routines() {
        holder = GameObject::create("holder");
        p = holder->addComponent<Prober>();
        runFrames(1);  // started: the per-frame hooks run from here on
    }
    GameObject* holder;
    Prober* p;
};

enum class Clock { Game, Real };

// The frame count is relative to the frame in which the routine was started.
struct WaitCase {
    const char* name;
    Clock clock;
    float amount;
    float timeScale;
    int64_t framesLater;
};

class RoutineWaits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeOnTheExpectedFrame) {
    const WaitCase& c = GetParam();
    Time::setTimeScale(c.timeScale);
    int64_t start = frame();
    p->startRoutine(c.clock == Clock::Game ? p->seconds(c.amount) : p->realSeconds(c.amount));
    // The five extra frames would expose a routine that resumed too late, and the size check rules
    // out one that never did.
    runFrames(static_cast<int>(c.framesLater) + 5);
    ASSERT_EQ(p->resumedAt.size(), 1u);
    EXPECT_EQ(p->resumedAt[0] - start, c.framesLater);
    EXPECT_EQ(p->notes[0], "update");  // the routine phase follows the update hooks
}

// At half speed a 1/64 s frame adds 1/128 s of game time, so half a second takes 64 frames; at
// double speed it takes 16. The real-time row would need 320 frames at scale 0.1 if it wrongly
// followed the game clock. The names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, RoutineWaits,
                         ::testing::Values(
                             // 1/64 s frames: half a second is exactly 32 frames.
                             WaitCase{"zero_seconds_next_frame", Clock::Game, 0.f, 1.f, 1},
                             WaitCase{"half_second", Clock::Game, 0.5f, 1.f, 32},
                             WaitCase{"half_second_at_half_speed", Clock::Game, 0.5f, 0.5f, 64},
                             WaitCase{"half_second_at_double_speed", Clock::Game, 0.5f, 2.f, 16},
                             WaitCase{"real_half_second_ignores_scale", Clock::Real, 0.5f, 0.1f, 32},
                             WaitCase{"real_zero_next_frame", Clock::Real, 0.f, 1.f, 1}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Routines, FrameWaitsCountFrames) {
    int64_t start = frame();
    p->startRoutine(p->frames(1));
    p->startRoutine(p->frames(3));
    runFrames(5);
    EXPECT_THAT(p->resumedAt, ::testing::ElementsAre(start + 1, start + 3));
}

TEST_F(Routines, EndOfFrameResumesAfterTheLateHooksOfThisFrame) {
    p->startRoutine(p->endOfFrame());
    EXPECT_TRUE(p->notes.empty());
    runFrames(1);
    EXPECT_THAT(p->notes, ::testing::ElementsAre("late"));
}

TEST_F(Routines, FixedStepResumesInsideTheFixedPhase) {
    Time::setFixedDeltaTime(1.f / 32.f);  // one fixed step every other frame
    p->startRoutine(p->fixedStep());
    // Three frames are 3/64 s, more than one fixed step of 2/64 s, so a step is bound to fall
    // among them.
    runFrames(3);
    EXPECT_THAT(p->notes, ::testing::ElementsAre("fixed-phase"));
}

TEST_F(Routines, ConditionIsTestedFromTheNextFrame) {
    // The condition already holds at the start, yet startRoutine must not test it: the note
    // appears one frame later.
    p->flag = true;
    p->startRoutine(p->until());
    EXPECT_TRUE(p->notes.empty());
    runFrames(1);
    EXPECT_EQ(p->notes.size(), 1u);

    p->flag = false;
    p->notes.clear();
    p->startRoutine(p->until());
    runFrames(3);
    EXPECT_TRUE(p->notes.empty());
    p->flag = true;
    runFrames(1);
    EXPECT_EQ(p->notes.size(), 1u);
}

TEST_F(Routines, RunsSynchronouslyUpToTheFirstWait) {
    p->startRoutine(p->syncThenWait());
    EXPECT_THAT(p->notes, ::testing::ElementsAre("sync"));
    runFrames(1);
    EXPECT_THAT(p->notes, ::testing::ElementsAre("sync", "resumed"));
}

TEST_F(Routines, ResumeInStartOrder) {
    p->startRoutine(p->forever("a"));
    p->startRoutine(p->forever("b"));
    p->startRoutine(p->forever("c"));
    runFrames(2);
    EXPECT_THAT(p->notes, ::testing::ElementsAre("a", "b", "c", "a", "b", "c"));
}

TEST_F(Routines, StopByHandleByNameAndAllOfOneComponentOnly) {
    auto* other = GameObject::create("other")->addComponent<Prober>();
    RoutineHandle a = p->startRoutine(p->forever("a"), "a");
    p->startRoutine(p->forever("b1"), "b");
    p->startRoutine(p->forever("b2"), "b");
    // Shares the name b with two routines of p, to show that stopping by name stays within one
    // component.
    other->startRoutine(other->forever("o"), "b");
    runFrames(1);
    p->notes.clear();

    other->stopRoutine(a);  // not its routine: nothing happens
    p->stopRoutine("b");
    runFrames(1);
    EXPECT_THAT(p->notes, ::testing::ElementsAre("a"));

    p->stopRoutine(a);
    p->notes.clear();
    runFrames(1);
    EXPECT_TRUE(p->notes.empty());

    p->startRoutine(p->forever("c"));
    // Stopped before its first wait is over, so c never gets to leave a note.
    p->stopAllRoutines();
    other->notes.clear();
    runFrames(1);
    EXPECT_TRUE(p->notes.empty());
    EXPECT_THAT(other->notes, ::testing::ElementsAre("o"));
    EXPECT_EQ(p->routineCount(), 0);
}

TEST_F(Routines, StoppedWhenTheOwnerIsDestroyedOrDeactivatedButNotWhenDisabled) {
    p->startRoutine(p->forever("x"));
    p->setEnabled(false);
    runFrames(1);
    EXPECT_THAT(p->notes, ::testing::ElementsAre("x"));  // a disabled component keeps its routines

    p->setEnabled(true);
    holder->setActive(false);
    // No frame has run since the deactivation, so the routines must be dropped inside setActive
    // itself.
    EXPECT_EQ(engine().routines().liveCount(), 0);
    holder->setActive(true);

    p->startRoutine(p->forever("y"));
    GameObject::destroy(holder);
    runFrames(1);  // still runs in the frame it was marked
    EXPECT_EQ(engine().routines().liveCount(), 0);
}

TEST_F(Routines, StartOnAnInactiveObjectIsRefusedWithALogLine) {
    holder->setActive(false);
    LogCapture log;
    // This routine would note "sync" at once if it were started, so the empty notes prove that not
    // even its first step ran.
    RoutineHandle h = p->startRoutine(p->syncThenWait(), "late");
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(p->notes.empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(Routines, AFailingStepEndsOnlyThatRoutine) {
    p->startRoutine(p->forever("alive"));
    p->startRoutine(p->failsLater());
    LogCapture log;
    runFrames(2);
    EXPECT_TRUE(log.contains("later failure"));
    EXPECT_THAT(p->notes, ::testing::ElementsAre("alive", "alive"));
    EXPECT_EQ(engine().routines().liveCount(), 1);
}

TEST_F(Routines, AFailureInTheFirstStepPassesToTheCaller) {
    // Only the first step runs inside startRoutine, so only its exception has a caller to go to.
    // Later steps run from the frame loop, where the exception is logged instead.
    EXPECT_THROW(p->startRoutine(p->failsAtOnce()), std::runtime_error);
    EXPECT_EQ(engine().routines().liveCount(), 0);
}

TEST_F(Routines, ARoutineMayStopItselfAndItsSiblings) {
    p->startRoutine(p->forever("sibling"));
    p->startRoutine(p->stopsItself());
    runFrames(3);
    // The sibling was started first and so resumes once before the stop in the first frame. The
    // other two frames add nothing.
    EXPECT_THAT(p->notes, ::testing::ElementsAre("sibling", "before stop"));
    EXPECT_EQ(engine().routines().liveCount(), 0);
}

TEST_F(Routines, ZeroSecondWaitNeverResumesAtOnceEvenWhenStartedInsideTheRoutinePhase) {
    struct Starter : Component {
        Prober* target = nullptr;
        Routine kick() {
            co_await WaitFrames(1);
            // Runs while the routine phase is under way. The new wait of zero seconds is already
            // due, and resuming it in the same pass would record 0 instead of the expected 1.
            target->startRoutine(target->zeroSeconds());
        }
    };
    auto* s = holder->addComponent<Starter>();
    s->target = p;
    s->startRoutine(s->kick());
    runFrames(4);
    EXPECT_THAT(p->resumedAt, ::testing::ElementsAre(1));
}

}  // namespace
}  // namespace eng::test
