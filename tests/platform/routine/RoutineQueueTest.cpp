// Routines wake from their queues by time, frame or condition, but always resume in start order.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

struct Note {
    int id;
    int64_t frame;
    bool operator==(const Note&) const = default;
};

class Sleeper : public Component {
public:
    std::vector<Note>* out = nullptr;
    bool flag = false;

    Routine game(int id, float s) {
        co_await WaitSeconds(s);
        note(id);
    }
    Routine real(int id, float s) {
        co_await WaitRealSeconds(s);
        note(id);
    }
    Routine frames(int id, int n) {
        co_await WaitFrames(n);
        note(id);
    }
    Routine until(int id) {
        co_await WaitUntil{[this] { return flag; }};
        note(id);
    }
    Routine endOfFrame(int id) {
        co_await WaitEndOfFrame{};
        note(id);
    }
    Routine fixedStep(int id) {
        co_await WaitFixedStep{};
        note(id);
    }
    Routine gameLoop(int id, float s) {
        for (;;) {
            co_await WaitSeconds(s);
            note(id);
        }
    }
    Routine frameLoop(int id, int n) {
        for (;;) {
            co_await WaitFrames(n);
            note(id);
        }
    }
    // Wakes with the others, then stops one routine of the victim by name and starts another on it.
    Routine stopper(int id, float s, Sleeper* victim) {
        co_await WaitSeconds(s);
        note(id);
        victim->stopRoutine("victim");
        victim->startRoutine(victim->game(id + 1, 0.f));
    }
    // Sets a second wait from inside the routine phase (or the end phase) and notes how many frames it took.
    Routine rewait(int id, int kind) {
        if (kind == 6)
            co_await WaitEndOfFrame{};
        else
            co_await WaitFrames(1);
        const int64_t set = Time::frameCount();
        switch (kind) {
            case 0:
                co_await WaitSeconds(0.f);
                break;
            case 1:
                co_await WaitRealSeconds(0.f);
                break;
            case 2:
                co_await WaitSeconds(-1.f);
                break;
            case 3:
                co_await WaitFrames(0);
                break;
            case 4:
                co_await WaitFrames(1);
                break;
            case 5:
                co_await WaitUntil{[] { return true; }};
                break;
            default:
                co_await WaitEndOfFrame{};
                break;
        }
        out->push_back({id, Time::frameCount() - set});
    }

private:
    void note(int id) { out->push_back({id, Time::frameCount()}); }
};

class RoutineQueues : public EngineFixture {
protected:
    RoutineQueues() {
        for (int i = 0; i < 3; ++i) {
            GameObject* g = GameObject::create("sleeper" + std::to_string(i));
            objects.push_back(g);
            owners.push_back(g->addComponent<Sleeper>());
            owners.back()->out = &notes;
        }
        runFrames(1);
    }
    std::vector<int> ids() const {
        std::vector<int> r;
        for (const Note& n : notes) r.push_back(n.id);
        return r;
    }
    std::vector<GameObject*> objects;
    std::vector<Sleeper*> owners;
    std::vector<Note> notes;
};

TEST_F(RoutineQueues, RoutinesWakingInTheSameFrameResumeInStartOrderWhateverTheirWaits) {
    // Later starts wait less, so wake-time order is the reverse of start order; all land on frame +32.
    const int64_t start = frame();
    std::vector<int> expected;
    for (int i = 0; i < 60; ++i) {
        Sleeper* s = owners[static_cast<size_t>(i % 3)];
        const float shorter = 0.5f - 0.0002f * static_cast<float>(i);
        switch (i % 4) {
            case 0:
                s->startRoutine(s->game(i, shorter));
                break;
            case 1:
                s->startRoutine(s->real(i, shorter));
                break;
            case 2:
                s->startRoutine(s->frames(i, 32));
                break;
            default:
                s->startRoutine(s->until(i));
                break;
        }
        expected.push_back(i);
    }
    // Two more started halfway with the same wake frame but an earlier wake time than everything above.
    runFrames(16);
    owners[2]->startRoutine(owners[2]->game(60, 0.24f));
    owners[0]->startRoutine(owners[0]->frames(61, 16));
    expected.push_back(60);
    expected.push_back(61);

    runFrames(15);
    EXPECT_TRUE(notes.empty());
    for (Sleeper* s : owners) s->flag = true;
    runFrames(1);
    EXPECT_EQ(ids(), expected);
    EXPECT_TRUE(std::all_of(notes.begin(), notes.end(), [&](const Note& n) { return n.frame == start + 32; }));
    EXPECT_EQ(engine().routines().liveCount(), 0);
}

TEST_F(RoutineQueues, EndOfFrameAndFixedStepWaitsResumeInStartOrder) {
    Time::setFixedDeltaTime(1.f / 64.f);  // one fixed step a frame
    for (int i = 0; i < 12; ++i) {
        Sleeper* s = owners[static_cast<size_t>((i * 2) % 3)];
        if (i % 2 == 0)
            s->startRoutine(s->endOfFrame(i));
        else
            s->startRoutine(s->fixedStep(i));
    }
    runFrames(1);
    // The fixed steps come before the end of the frame.
    EXPECT_EQ(ids(), (std::vector<int>{1, 3, 5, 7, 9, 11, 0, 2, 4, 6, 8, 10}));
}

TEST_F(RoutineQueues, ARoutineStoppedByAnEarlierOneOfTheSamePassDoesNotRun) {
    Sleeper* victim = owners[1];
    owners[0]->startRoutine(owners[0]->stopper(100, 0.25f, victim));
    victim->startRoutine(victim->game(1, 0.25f), "victim");
    victim->startRoutine(victim->frames(2, 16), "victim");
    victim->startRoutine(victim->until(3), "victim");
    victim->startRoutine(victim->game(4, 0.25f), "bystander");
    const int64_t start = frame();
    runFrames(15);
    victim->flag = true;
    runFrames(1);
    // The routine started in the stopper's step waits zero seconds: it runs in the next frame, not this pass.
    EXPECT_EQ(notes, (std::vector<Note>{{100, start + 16}, {4, start + 16}}));
    runFrames(3);
    EXPECT_EQ(notes.back(), (Note{101, start + 17}));
    EXPECT_EQ(notes.size(), 3u);
    EXPECT_EQ(victim->routineCount(), 0);
}

enum class Stop { All, ByName, Destroy, Deactivate };

struct StopCase {
    const char* name;
    Stop how;
};

class StoppingOneOwner : public RoutineQueues, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppingOneOwner, LeavesTheOtherOwnersRoutinesWakingAsBefore) {
    // Many routines on every queue, interleaved between two owners, so the stopped ones are spread through
    // the timer heaps and lists the others still wait in.
    Sleeper* a = owners[0];
    Sleeper* b = owners[1];
    for (int i = 0; i < 400; ++i) {
        Sleeper* s = i % 2 == 0 ? a : b;
        const int kind = (i / 2) % 4;
        const char* name = (i / 8) % 2 == 0 ? "x" : "y";
        const float period = 0.125f + 0.0625f * static_cast<float>(i % 5);
        switch (kind) {
            case 0:
                s->startRoutine(s->gameLoop(i, period), name);
                break;
            case 1:
                s->startRoutine(s->frameLoop(i, 1 + i % 3), name);
                break;
            case 2:
                s->startRoutine(s->until(i), name);
                break;
            default:
                s->startRoutine(s->gameLoop(i, 30.f), name);
                break;
        }
    }
    runFrames(40);
    switch (GetParam().how) {
        case Stop::All:
            a->stopAllRoutines();
            break;
        case Stop::ByName:
            a->stopRoutine("x");
            break;
        case Stop::Destroy:
            GameObject::destroy(objects[0]);
            break;
        case Stop::Deactivate:
            objects[0]->setActive(false);
            break;
    }
    runFrames(1);
    notes.clear();
    if (GetParam().how != Stop::Destroy) a->flag = true;
    b->flag = true;
    runFrames(64);

    const bool byName = GetParam().how == Stop::ByName;
    std::vector<int> woken(400, 0);
    for (const Note& n : notes) ++woken[static_cast<size_t>(n.id)];
    for (int i = 0; i < 400; ++i) {
        const bool ofA = i % 2 == 0;
        const bool survives = !ofA || (byName && (i / 8) % 2 == 1);
        const int kind = (i / 2) % 4;
        const int count = woken[static_cast<size_t>(i)];
        if (!survives || kind == 3)
            EXPECT_EQ(count, 0) << "routine " << i;
        else if (kind == 2)
            EXPECT_EQ(count, 1) << "routine " << i;
        else
            EXPECT_GE(count, 2) << "routine " << i;
    }
    // The loops still resume in start order within each frame.
    for (size_t i = 1; i < notes.size(); ++i)
        if (notes[i].frame == notes[i - 1].frame) {
            EXPECT_LT(notes[i - 1].id, notes[i].id);
        }
    const int survivorsOfA = byName ? 100 - 25 : 0;  // its "y" routines less the conditions that woke and ended
    EXPECT_EQ(engine().routines().liveCount(), 200 - 50 + survivorsOfA);
    if (GetParam().how != Stop::Destroy) {
        EXPECT_EQ(a->routineCount(), survivorsOfA);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StoppingOneOwner,
                         ::testing::Values(StopCase{"stop_all", Stop::All}, StopCase{"stop_by_name", Stop::ByName},
                                           StopCase{"destroyed", Stop::Destroy},
                                           StopCase{"deactivated", Stop::Deactivate}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RoutineQueues, WaitsSetInsideTheRoutinePhaseForNoTimeResumeTheNextFrame) {
    // Zero and negative seconds, zero and one frames, a condition already true, and an end-of-frame wait set
    // in the end phase itself.
    for (int kind = 0; kind <= 6; ++kind)
        owners[static_cast<size_t>(kind % 3)]->startRoutine(owners[static_cast<size_t>(kind % 3)]->rewait(kind, kind));
    runFrames(4);
    EXPECT_EQ(notes, (std::vector<Note>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
}

struct ScaleCase {
    const char* name;
    float scale;         // from the start of the waits
    float scaleLater;    // from frame 16 on
    int64_t gameFrames;  // a half-second game wait; -1: not within 200 frames
    int64_t realFrames;  // a half-second real wait
};

class TimeScaleWaits : public RoutineQueues, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleWaits, GameWaitsFollowTheScaleAndRealWaitsDoNot) {
    const ScaleCase& c = GetParam();
    Time::setTimeScale(c.scale);
    const int64_t start = frame();
    owners[0]->startRoutine(owners[0]->game(0, 0.5f));
    owners[1]->startRoutine(owners[1]->real(1, 0.5f));
    runFrames(16);
    Time::setTimeScale(c.scaleLater);
    runFrames(184);
    auto at = [&](int id) -> int64_t {
        for (const Note& n : notes)
            if (n.id == id) return n.frame - start;
        return -1;
    };
    EXPECT_EQ(at(0), c.gameFrames);
    EXPECT_EQ(at(1), c.realFrames);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeScaleWaits,
                         ::testing::Values(ScaleCase{"normal", 1.f, 1.f, 32, 32},
                                           ScaleCase{"half_speed", 0.5f, 0.5f, 64, 32},
                                           ScaleCase{"double_speed", 2.f, 2.f, 16, 32},
                                           // A quarter second at full speed, the rest at half: 16 + 32 frames.
                                           ScaleCase{"slowed_midway", 1.f, 0.5f, 48, 32},
                                           ScaleCase{"paused_midway", 1.f, 0.f, -1, 32},
                                           ScaleCase{"paused_throughout", 0.f, 0.f, -1, 32}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace eng::test
