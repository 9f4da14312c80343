// The mix a headless run renders for listening by analysis: its figures and the WAV file it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixRecording.h"
#include "platform/os/Files.h"
#include "tests/platform/audio/AudioTestSignals.h"
#include "tests/support/EngineFixture.h"

namespace eng::test {
namespace {

TEST(MixFiguresTest, PeakLoudnessAndClippedSamples) {
    struct Case {
        const char* name;
        std::vector<int16_t> samples;
        double peak, rms;
        size_t clipped;
    };
    // Levels are relative to a full scale of 32768: 16384 is half of it, or -6.02 dB. In the third
    // case two of four samples are at full scale, so the mean square is one half and the loudness
    // -3.01 dB. Both ends of the range count as clipped. Silence and an empty mix give the floor
    // of -200 instead of the logarithm of zero.
    const Case cases[] = {
        {"silence", std::vector<int16_t>(100, 0), -200.0, -200.0, 0},
        {"half-scale square", {16384, -16384, 16384, -16384}, -6.02, -6.02, 0},
        {"full scale both ways", {32767, -32768, 0, 0}, 0.0, -3.01, 2},
        {"nothing", {}, -200.0, -200.0, 0},
    };
    for (const Case& c : cases) {
        MixFigures f = measureMix(c.samples);
        EXPECT_NEAR(f.peakDbfs, c.peak, 0.01) << c.name;
        EXPECT_NEAR(f.rmsDbfs, c.rms, 0.01) << c.name;
        EXPECT_EQ(f.clipped, c.clipped) << c.name;
    }
}

TEST(MixFiguresTest, WavFileHoldsTheSamplesAfterItsHeader) {
    std::string path = (std::filesystem::temp_directory_path() / "ruckmill-mix-test.wav").string();
    std::vector<int16_t> samples = {1, -2, 300, -32768};
    ASSERT_TRUE(writeMonoWav(path, samples, 22050));
    std::string bytes;
    ASSERT_TRUE(Files::readAll(path, bytes));
    // A 44-byte header and four samples of two bytes each.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    // Puts four bytes together with the lowest first, as the format stores them. The cast to
    // uint8_t comes first because char may be signed, and a byte of 0x80 or more would otherwise
    // fill the higher bits with ones.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(u32(24), 22050u);                        // sample rate
    EXPECT_EQ(u32(40), 8u);                            // data bytes
    // The third sample begins at 44 + 2 * 2 = 48, and 300 is 0x012c.
    EXPECT_EQ(static_cast<uint8_t>(bytes[48]), 0x2c);  // 300, little-endian
    EXPECT_EQ(static_cast<uint8_t>(bytes[49]), 0x01);
    std::filesystem::remove(path);
}

// Adds nothing to the fixture; it gives the recording a running engine, which the figures and the
// file writer above do without.
class MixRecordingTest : public EngineFixture {};

TEST_F(MixRecordingTest, RendersEachFramesShareOfTheMix) {
    MixRecording mix;
    std::ostringstream err;
    // When no mix can be rendered, begin() writes the reason to err and the test is skipped with
    // it.
    if (!mix.begin(AUDIO_SAMPLE_RATE, err)) GTEST_SKIP() << err.str();
    AudioSystem& audio = AudioSystem::get();
    std::vector<int16_t> tone = sineClip(441.0, 1.0, 0.5);
    audio.play(audio.loadClip("tone", tone), 1.f, 1.f, true);
    // Three frames of a sixtieth: 735 samples each, no fraction lost or gained.
    for (int i = 0; i < 3; ++i) mix.afterFrame(1.0 / 60.0);
    std::string path = (std::filesystem::temp_directory_path() / "ruckmill-mix-frames.wav").string();
    std::ostringstream out;
    ASSERT_TRUE(mix.finish(path, out));
    // Three times 735 samples are 2205, which is 0.05 s at 44100 per second. The space at the end
    // of the text keeps a longer number such as 0.051 from matching.
    EXPECT_NE(out.str().find("seconds=0.05 "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("clipped=0"), std::string::npos) << out.str();
    std::string bytes;
    ASSERT_TRUE(Files::readAll(path, bytes));
    EXPECT_EQ(bytes.size(), 44u + 3u * 735u * 2u);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace eng::test
