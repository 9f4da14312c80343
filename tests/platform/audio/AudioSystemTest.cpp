// The voice pool on the recording backend, and real mixed samples through the loopback rendering.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/os/Log.h"
#include "tests/platform/audio/AudioTestSignals.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

// Works on the audio system directly, without a controller. Clips are generated sines, and on the
// recording backend voices end by engine time, so runFrames decides when a sound is over.
class AudioSystemTest : public EngineFixture {
protected:
    AudioSystem& audio() { return AudioSystem::get(); }
    AudioClipId clip(const char* name, double seconds, double hz = 441.0) {
        return audio().loadClip(name, sineClip(hz, seconds));
    }
};

TEST_F(AudioSystemTest, HeadlessAndTestsPlayThroughTheRecordingBackend) {
    EXPECT_STREQ(audio().backendName(), "recording");
    AudioClipId c = clip("beep", 0.1);
    VoiceHandle v = audio().play(c, 0.5f, 1.5f, false, 0.02f);
    ASSERT_TRUE(v.valid());
    ASSERT_EQ(audio().calls().size(), 1u);
    const AudioCall& call = audio().calls().back();
    EXPECT_EQ(call.kind, AudioCall::Kind::Play);
    EXPECT_EQ(audio().clipName(call.clip), "beep");
    EXPECT_FLOAT_EQ(call.gain, 0.5f);
    EXPECT_FLOAT_EQ(call.pitch, 1.5f);
    EXPECT_FLOAT_EQ(call.offset, 0.02f);
}

// A clip of 0.1 s played from 0.02 s at pitch 2 lasts 0.04 s of real time; paused time does not count.
TEST_F(AudioSystemTest, VoicesEndWhenTheirClipWouldHaveEndedAndPausesHoldThem) {
    AudioClipId c = clip("beep", 0.1);
    VoiceHandle v = audio().play(c, 1.f, 2.f, false, 0.02f);
    runFrames(2);  // 2/64 s < 0.04 s
    EXPECT_TRUE(audio().isAlive(v));
    audio().setPaused(v, true);
    runFrames(20);
    EXPECT_TRUE(audio().isAlive(v));
    audio().setPaused(v, false);
    // The voice's own pause is lifted just before the global one is set, so each of the two is
    // shown to hold the voice by itself for 20 frames.
    audio().setGlobalPause(true);
    runFrames(20);
    EXPECT_TRUE(audio().isAlive(v));
    audio().setGlobalPause(false);
    // Only unpaused frames count: this is the third, and 3/64 s = 0.047 s is past the 0.04 s the
    // voice has.
    runFrames(1);
    EXPECT_FALSE(audio().isAlive(v));
    EXPECT_EQ(audio().busyVoices(), 0);
}

TEST_F(AudioSystemTest, TheAppPausedHoldsEveryVoice) {
    VoiceHandle v = audio().play(clip("beep", 0.05));
    // Pausing the engine sets the global pause. Frames still run meanwhile, and ten of them would
    // be well past the end of a 0.05 s clip.
    engine().setPaused(true);
    EXPECT_TRUE(audio().globalPause());
    runFrames(10);
    EXPECT_TRUE(audio().isAlive(v));
    engine().setPaused(false);
    runFrames(10);
    EXPECT_FALSE(audio().isAlive(v));
}

TEST_F(AudioSystemTest, AFullPoolGivesWayOldestOneShotFirstButNeverCutsALoop) {
    AudioClipId loop = clip("loop", 1.0);
    AudioClipId shot = clip("shot", 1.0);
    VoiceHandle firstShot = audio().play(shot);
    VoiceHandle secondShot = audio().play(shot);
    // Two voices are taken by the one-shots, so this fills the pool exactly. No frame runs in this
    // test, so no voice becomes free by reaching its end.
    for (int i = 0; i < AudioSystem::VOICES - 2; ++i) ASSERT_TRUE(audio().play(loop, 1.f, 1.f, true).valid());
    VoiceHandle third = audio().play(shot);
    EXPECT_TRUE(third.valid());
    EXPECT_FALSE(audio().isAlive(firstShot));
    EXPECT_TRUE(audio().isAlive(secondShot));
    // The stale handle no longer reaches the voice that took its place.
    audio().stop(firstShot);
    EXPECT_TRUE(audio().isAlive(third));
    // The second shot is now the oldest one-shot, since the third was started later. The loops are
    // older than the third but are passed over.
    audio().play(shot);  // takes the second shot's voice
    EXPECT_FALSE(audio().isAlive(secondShot));
    EXPECT_TRUE(audio().isAlive(third));
    EXPECT_EQ(audio().busyVoices(), AudioSystem::VOICES);
}

TEST_F(AudioSystemTest, AllLoopingPoolDropsTheSoundWithOneLogLine) {
    AudioClipId loop = clip("loop", 1.0);
    for (int i = 0; i < AudioSystem::VOICES; ++i) audio().play(loop, 1.f, 1.f, true);
    LogCapture log;
    // The sound is played without the loop flag, yet no looping voice gives way to it. The handle
    // is invalid both times and the second drop adds no log line.
    EXPECT_FALSE(audio().play(loop).valid());
    EXPECT_FALSE(audio().play(loop).valid());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

struct BadClipCase {
    const char* name;
    std::vector<int16_t> samples;
    int rate;
};

TEST_F(AudioSystemTest, BadClipsAreRefusedWithOneLineAndPlayNothing) {
    const BadClipCase cases[] = {{"empty", {}, 44100}, {"rate zero", {1, 2, 3}, 0}, {"rate absurd", {1, 2}, 5000000}};
    for (const BadClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the count per clip. It is read before play(), so it
        // covers the load alone.
        LogCapture log;
        AudioClipId id = audio().loadClip(c.name, c.samples, c.rate);
        EXPECT_EQ(id, NO_AUDIO_CLIP);
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
        EXPECT_FALSE(audio().play(id).valid());
    }
    // A refused clip leaves no entry behind.
    EXPECT_EQ(audio().clipCount(), 0);
}

TEST_F(AudioSystemTest, LoadingANameAgainReplacesItsSamples) {
    AudioClipId a = clip("beep", 0.1);
    // The id stays the same, so whoever holds it gets the new samples and their length of 0.3 s.
    AudioClipId b = clip("beep", 0.3);
    EXPECT_EQ(a, b);
    EXPECT_NEAR(audio().clipLength(a), 0.3, 1e-9);
}

// Repeats the setup on a backend that mixes real samples when asked, so that tests can measure
// what would be heard.
class LoopbackTest : public AudioSystemTest {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running at all on a machine without loopback
        // rendering.
        if (!audio().openLoopback()) GTEST_SKIP() << "no loopback rendering in this OpenAL";
    }
    std::vector<int16_t> render(int frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames));
        // An ASSERT cannot stand here, because it returns without a value and this function has to
        // return its samples.
        EXPECT_TRUE(audio().renderLoopback(out));
        return out;
    }
};

TEST_F(LoopbackTest, RendersTheClipAtItsPitchAndGain) {
    // The clip holds 441 whole cycles, so it loops without a jump. At pitch 1.5 it sounds at 441 *
    // 1.5 = 661.5 Hz, and sineClip's amplitude of 0.5 gives the expected peak of about 16384.
    AudioClipId c = clip("tone", 1.0, 441.0);
    VoiceHandle v = audio().play(c, 1.f, 1.5f, true);
    render(512);  // past the start of the mix
    std::vector<int16_t> s = render(8820);
    EXPECT_NEAR(measuredFrequency(s), 661.5, 661.5 * 0.01);
    int loud = peakOf(s);
    EXPECT_NEAR(loud, 0.5 * 32767, 0.1 * 32767);
    audio().setGain(v, 0.25f);
    render(512);
    // Compared with the peak measured before, not with a computed one, so only the ratio of the
    // two gains counts.
    EXPECT_NEAR(peakOf(render(4410)), loud * 0.25, loud * 0.05);
}

TEST_F(LoopbackTest, ListenerGainZeroAndTheGlobalPauseRenderSilence) {
    AudioClipId c = clip("tone", 1.0);
    audio().play(c, 1.f, 1.f, true);
    // A second voice at another pitch shows that the volume and the pause silence the whole mix
    // and not just one voice.
    audio().play(c, 1.f, 0.5f, true);
    render(512);
    EXPECT_GT(peakOf(render(4410)), 8000);
    audio().setGlobalVolume(0.f);
    render(4096);  // the mixer glides to a new gain
    EXPECT_EQ(peakOf(render(4410)), 0);
    // The volume is restored before the pause, so the silence that follows comes from the pause
    // alone.
    audio().setGlobalVolume(1.f);
    audio().setGlobalPause(true);
    EXPECT_EQ(peakOf(render(4410)), 0);
    audio().setGlobalPause(false);
    render(512);
    EXPECT_GT(peakOf(render(4410)), 8000);
}

TEST_F(LoopbackTest, AOneShotEndsAndFreesItsVoice) {
    AudioClipId c = clip("tone", 0.05);
    VoiceHandle v = audio().play(c);
    // Renders 0.1 s, twice the length of the clip. The frame after it is only 1/64 s long, so it
    // is the rendering that has ended the voice, and the frame lets the pool notice and free it.
    render(4410);
    runFrames(1);
    EXPECT_FALSE(audio().isAlive(v));
    EXPECT_EQ(peakOf(render(1024)), 0);
}

}  // namespace
}  // namespace eng::test
