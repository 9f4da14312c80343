// The sound layer heard through OpenAL's loopback rendering: real mixed samples, measured.
#include <gtest/gtest.h>

#include <span>

#include "services/CustomChainSawAudio.h"
#include "tests/services/SoundLayerFixture.h"

namespace ruckmill::test {
namespace {

class SoundLoopbackTest : public SoundLayerFixture {
protected:
    void SetUp() override {
        if (!audio().openLoopback()) GTEST_SKIP() << "no loopback rendering in this OpenAL";
        clipSeconds = 1.0;  // a whole number of 441 Hz periods: the loops join without a click
    }
    void TearDown() override { clipSeconds = 0.5; }
    // Frames and the samples they last, in step, so the mix follows the game's time.
    void runAndRender(double seconds) {
        int frames = static_cast<int>(std::ceil(seconds / eng::test::TEST_STEP - 1e-9));
        for (int i = 0; i < frames; ++i) {
            runFrames(1);
            due_ += eng::AUDIO_SAMPLE_RATE * eng::test::TEST_STEP;
            size_t n = static_cast<size_t>(due_);
            due_ -= static_cast<double>(n);
            size_t at = mix.size();
            mix.resize(at + n);
            audio().renderLoopback(std::span<int16_t>(mix).subspan(at));
        }
    }
    std::span<const int16_t> lastSeconds(double seconds) const {
        size_t n = static_cast<size_t>(seconds * eng::AUDIO_SAMPLE_RATE);
        return std::span<const int16_t>(mix).last(n);
    }
    std::vector<int16_t> mix;
    double due_ = 0.0;
};

// The engine's clip is a 441 Hz tone, so the heard frequency over 441 is the source's pitch.
TEST_F(SoundLoopbackTest, TheChainSawsPitchGlidesToItsSawingPitch) {
    boot();
    send(PEvent::ChainSawStarted);
    send(PEvent::ChainSawSawing);
    runAndRender(0.4);
    // 1.7 pitch units a second from 0: about 0.6 after 0.35 s, well short of the target.
    double early = eng::test::measuredFrequency(lastSeconds(0.1)) / 441.0;
    EXPECT_GT(early, 0.4);
    EXPECT_LT(early, 0.8);
    runAndRender(0.8);
    EXPECT_NEAR(eng::test::measuredFrequency(lastSeconds(0.3)) / 441.0, CustomChainSawAudio::highPicth, 0.01);
    // At its volume target of 0.8 the tone's half amplitude comes out at 0.4.
    EXPECT_NEAR(eng::test::peakOf(lastSeconds(0.3)), 0.4 * 32767, 0.04 * 32767);
    send(PEvent::ChainHit);
    runAndRender(0.4);
    EXPECT_NEAR(eng::test::measuredFrequency(lastSeconds(0.2)) / 441.0, CustomChainSawAudio::lowPitchValue, 0.01);
}

TEST_F(SoundLoopbackTest, MuteRendersSilenceAndUnmuteBringsTheSoundBack) {
    boot();
    send(PEvent::StartGame);
    send(PEvent::ChainSawStarted);
    send(PEvent::ChainSawSawing);
    runAndRender(1.0);
    ASSERT_GT(eng::test::peakOf(lastSeconds(0.2)), 8000);
    send(PEvent::ToggleAudioOff);
    runAndRender(0.3);
    EXPECT_EQ(eng::test::peakOf(lastSeconds(0.2)), 0);
    send(PEvent::ToggleAudioOn);
    runAndRender(1.0);
    EXPECT_GT(eng::test::peakOf(lastSeconds(0.2)), 8000);
}

}  // namespace
}  // namespace ruckmill::test
