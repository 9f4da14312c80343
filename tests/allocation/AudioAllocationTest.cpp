// Sounds in a quiet frame allocate nothing once the clips are loaded: the library's instances, the voices
// and the sound layer's own handling all live in fixed pools.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/Hubward.h"
#include "core/bus/GamePayloads.h"
#include "platform/audio/audio.h"
#include "platform/os/AllocationCounter.h"
#include "platform/resources/Resources.h"
#include "platform/routine/routine.h"
#include "platform/scene/scene.h"
#include "services/AudioModule.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestCore.h"

namespace ruckmill {
namespace {

// A sine of amplitude 8000, well inside the int16_t range. At 0.0628 radians a sample, one cycle
// takes about 100 samples.
std::vector<int16_t> tone(double seconds) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * eng::AUDIO_SAMPLE_RATE));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(8000.0 * std::sin(0.0628 * static_cast<double>(i)));
    return s;
}

class AudioAllocation : public eng::test::EngineFixture {};

TEST_F(AudioAllocation, PlayingPooledClipsAllocatesNothing) {
    ASSERT_TRUE(eng::AllocationCounter::enabled());
    eng::registerAudioControllerTemplate(engine().resources());
    auto* lib = eng::Resources::instantiate("AudioController")->getComponent<eng::AudioController>();
    eng::AudioSystem& audio = eng::AudioSystem::get();
    // The frames below ask for Crash and Hum, without the suffixes these clip names carry. The
    // clips are loaded here, before counting starts, because the sample vectors themselves need
    // the heap.
    lib->addClipsByName(lib->category("Ingame"), {{"Hit", audio.loadClip("Hit", tone(0.1))},
                                                  {"Crash-1", audio.loadClip("Crash-1", tone(0.2))},
                                                  {"Crash-2", audio.loadClip("Crash-2", tone(0.05))},
                                                  {"Hum-loop", audio.loadClip("Hum-loop", tone(0.5))}});
    auto* engineSound = eng::GameObject::create("Saw")->addComponent<eng::AudioSource>();
    engineSound->clip = audio.findClip("Hum-loop");
    engineSound->loop = true;
    // The periods 3, 5, 7 and 11 line up again only after 1155 frames, so the 1500 measured frames
    // go through every combination of these actions.
    auto frame = [&](int f) {
        lib->play("Hit");
        if (f % 3 == 0) lib->play("Crash", 0.7f, 0.05f, 0.01f);
        if (f % 7 == 0) lib->play("Hum");
        // Comes three frames after each start of Hum, so starting and stopping both recur
        // throughout the measured stretch.
        if (f % 7 == 3) lib->stop("Hum", 0.05f);
        if (f % 11 == 0) lib->pauseCategory("Ingame");
        if (f % 11 == 2) lib->unpauseAll();
        // Hit is played every frame, so this keeps its instances from piling up.
        if (lib->playingCount("Hit") > 1) lib->stop("Hit");
        // Flips the source every fifth frame. It loops, so it does not run out by itself between
        // two flips.
        if (f % 5 == 0) engineSound->isPlaying() ? engineSound->stop() : engineSound->play();
        // Steps through 0.5 to 1.4 and starts over every ten frames, so the pitch changes on every
        // frame.
        engineSound->setPitch(0.5f + static_cast<float>(f % 10) * 0.1f);
        runFrames(1);
    };
    // Warm-up: whatever grows on first use does so before the counter is read.
    for (int f = 0; f < 100; ++f) frame(f);
    uint64_t before = eng::AllocationCounter::count();
    for (int f = 0; f < 1500; ++f) frame(f);  // long enough for the call log to wrap
    EXPECT_EQ(eng::AllocationCounter::count() - before, 0u);
    // This check and the next show that sounds really were played; a silent library would also
    // allocate nothing.
    EXPECT_GT(audio.calls().size(), 0u);
    EXPECT_GT(audio.busyVoices(), 0);
}

// The sound layer's handling of the events of a busy round, payloads made beforehand as senders would.
TEST_F(AudioAllocation, TheSoundLayerHandlesARoundsEventsWithoutAllocating) {
    // Frames from the heap would be counted as allocations and fail the zero check, so the test is
    // skipped in that case.
    if (!eng::RoutineFramePool::pooled()) GTEST_SKIP() << "routine frames go to the heap under the address sanitizer";
    // Set before the module is created, so that it finds the clips when it loads its folders.
    // Folders not named here, such as Avatar, get an empty list.
    AudioModule::folderSource = [](std::string_view folder) {
        std::vector<eng::AudioClipData> clips;
        if (folder == "Ingame")
            for (const char* n : {"ScoreSound", "Debris-1", "Debris-2", "CountdownGameOver3", "minigun-shoot1"})
                clips.push_back({n, tone(0.1)});
        if (folder == "Menu") clips.push_back({"CoinsReceived", tone(0.3)});
        if (folder == "Music") clips.push_back({"GameMusic", tone(1.0)});
        return clips;
    };
    AudioModule* module = nullptr;
    test::makeTestCore([&module](Hubward& core) { module = core.add<AudioModule>(); }, true);
    runFrames(1);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::LoadStateAudio));
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::StartGame));
    // Made once and dispatched again every frame, so no make_shared call falls between the two
    // counter readings.
    const PEventPtr events[] = {
        std::make_shared<ScorePEventObject>(PEvent::AddScore, 10, ScoreType::Normal, false, 0.f, false),
        std::make_shared<MessagePEventObject>(PEvent::EffectAudio, "Debris"),
        std::make_shared<PEventObject>(PEvent::CoinsReceived),
        std::make_shared<FloatPEventObject>(PEvent::SetFrenzyBuildup, 0.5f),
        std::make_shared<IntPEventObject>(PEvent::TimerTick, 3),
        std::make_shared<PEventObject>(PEvent::MiniGunStarted),
    };
    auto frame = [&](int f) {
        for (const PEventPtr& e : events) Hubward::dispatchEvent(e);
        // Index 5 is MiniGunStarted, which the loop above has already sent, so on frames 10, 30,
        // 50 and so on it arrives twice in one frame.
        if (f % 20 == 10) Hubward::dispatchEvent(events[5]);
        runFrames(1);
    };
    for (int f = 0; f < 100; ++f) frame(f);
    uint64_t before = eng::AllocationCounter::count();
    for (int f = 0; f < 300; ++f) frame(f);
    EXPECT_EQ(eng::AllocationCounter::count() - before, 0u);
    // Shows that the module did act on the events, so the zero above does not come from an idle
    // sound layer.
    EXPECT_TRUE(module->controller()->isMusicPlaying());
    // The source is static and outlives this test; clearing it keeps these clips out of later
    // tests in the same process.
    AudioModule::folderSource = {};
}

}  // namespace
}  // namespace ruckmill
