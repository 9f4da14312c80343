// The synthesiser's pieces: note names, scaling to 16 bits, seamless loops (voices, sustained tones,
// echoes and the sequencer's note tables) and the WAV writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "content/sound/Sequencer.h"
#include "content/sound/Synth.h"
#include "platform/audio/MixRecording.h"
#include "platform/os/Log.h"

namespace ruckmill::test {
namespace {

using content::synth::Clip;
using content::synth::Voice;
using content::synth::Wave;

int peakOf(const std::vector<std::int16_t>& s) {
    int peak = 0;
    for (std::int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
    return peak;
}

int loudestIn(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

TEST(Synth, NoteNamesGiveEqualTemperedPitches) {
    struct Case {
        const char* name;
        float hz;
    };
    for (const Case& c : {Case{"A4", 440.f}, Case{"C4", 261.626f}, Case{"F#3", 184.997f}, Case{"Bb2", 116.541f},
                          Case{"C0", 16.352f}, Case{"B8", 7902.13f}, Case{"H4", 0.f}, Case{"C", 0.f}, Case{"C#", 0.f},
                          Case{"C4x", 0.f}, Case{"c4", 0.f}, Case{"", 0.f}}) {
        EXPECT_NEAR(content::synth::noteHz(c.name), c.hz, 0.01f) << c.name;
    }
    EXPECT_NEAR(content::synth::semitones(440.f, 12.f), 880.f, 0.01f);
    EXPECT_NEAR(content::synth::semitones(440.f, -0.5f), 427.47f, 0.01f);
}

TEST(Synth, FinishScalesTheLoudestSampleToThePeakAndFadesOneShotsOut) {
    Clip clip(Clip::samplesFor(0.2f), 1);
    clip.add({.wave = Wave::Square, .len = 0.3f, .f0 = 220.f, .gain = 7.f});  // far over full scale before scaling
    const std::vector<std::int16_t> s = clip.finish(0.5f);
    ASSERT_EQ(s.size(), 8820u);
    EXPECT_NEAR(peakOf(s), 16384, 1);
    EXPECT_EQ(s.back(), 0);  // cut short by the clip's end, yet no click
    EXPECT_EQ(s.front(), 0);

    // A loop's offset is taken out: a narrow pulse and a lone positive half-wave come out centred.
    Clip offset(Clip::samplesFor(0.5f), 1, true);
    offset.sustain({.wave = Wave::Square, .f0 = 100.f, .gain = 0.5f, .duty = 0.1f}, 0.01f);
    offset.add({.at = 0.2f, .len = 0.02f, .f0 = 25.f, .release = 0.f});
    double sum = 0;
    for (std::int16_t x : offset.finish(0.5f)) sum += x;
    EXPECT_LT(std::abs(sum / Clip::samplesFor(0.5f)), 2.0);

    // Nothing to scale: silence, not a division by zero; a peak above full scale is held just under it.
    EXPECT_EQ(peakOf(Clip(100, 1).finish(0.5f)), 0);
    Clip loud(Clip::samplesFor(0.1f), 1);
    loud.add({.len = 0.1f});
    EXPECT_EQ(peakOf(loud.finish(3.f)), static_cast<int>(std::lround(0.98 * 32767)));
}

TEST(Synth, TheSameSeedGivesTheSameNoiseAndAnotherSeedOther) {
    const auto noise = [](std::uint32_t seed) {
        Clip clip(2000, seed);
        clip.add({.wave = Wave::Noise, .len = 0.05f});
        return clip.finish(0.5f);
    };
    EXPECT_EQ(noise(7), noise(7));
    EXPECT_NE(noise(7), noise(8));
}

TEST(Synth, LoopsWrapTheirTailsRoundToTheStart) {
    // A note struck just before the loop's end rings on at its start; in a one-shot it is cut.
    for (bool loop : {true, false}) {
        Clip clip(Clip::samplesFor(0.5f), 3, loop);
        clip.add({.at = 0.45f, .len = 0.2f, .f0 = 330.f, .decay = 0.1f, .release = 0.05f});
        const std::vector<std::int16_t> s = clip.finish(0.5f);
        EXPECT_EQ(loudestIn(s, 0, 2000) > 1000, loop) << loop;
    }
}

TEST(Synth, SustainedTonesAndEchoesJoinWithoutAClick) {
    // 1010 Hz over 0.37 s is 373.7 cycles, not a whole number: the tone is nudged so it is, and its crossfaded
    // ends neither step nor dip where they meet.
    Clip clip(Clip::samplesFor(0.37f), 5, true);
    clip.sustain({.f0 = 1010.f}, 0.02f);
    clip.echo(0.1f, 0.5f, 0.5f);
    const std::vector<std::int16_t> s = clip.finish(0.5f);
    ASSERT_EQ(s.size(), 16317u);
    int inside = 0;
    for (std::size_t i = 1; i < s.size(); ++i) inside = std::max(inside, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), inside);
    for (std::size_t at = 0; at < 900; at += 50) EXPECT_GT(loudestIn(s, at, at + 50), 15000) << at;

    // The noise burst at 0.3 s echoes 0.1 s later, past the end: at the loop's start.
    Clip echoed(Clip::samplesFor(0.37f), 5, true);
    echoed.add({.wave = Wave::Noise, .at = 0.3f, .len = 0.02f, .decay = 0.005f});
    echoed.echo(0.1f, 0.f, 1.f);
    const std::vector<std::int16_t> e = echoed.finish(0.5f);
    EXPECT_GT(loudestIn(e, Clip::samplesFor(0.03f), Clip::samplesFor(0.05f)), 3000);
}

TEST(Synth, SequencerLoopsAreExactStepsWithHeldNotesAndRests) {
    using content::synth::Track;
    const Voice tone{.len = 0.05f, .release = 0.01f};
    Clip clip = content::synth::sequence(1000, 8, {{tone, "A4 - - . . . x ."}}, 9);
    EXPECT_EQ(clip.size(), 8000);
    EXPECT_TRUE(clip.loop());
    const std::vector<std::int16_t> s = clip.finish(0.5f);
    EXPECT_GT(loudestIn(s, 2000, 2900), 5000);  // A4 held for three steps
    EXPECT_LT(loudestIn(s, 3600, 5900), 10);    // rests after its release
    EXPECT_GT(loudestIn(s, 6000, 6500), 5000);  // the hit at its own pitch

    // A short pattern repeats to fill the loop; an unknown note is one warning line and a rest.
    eng::LogCapture log;
    const std::vector<std::int16_t> r = content::synth::sequence(1000, 8, {{tone, "x . Q9 ."}}, 9).finish(0.5f);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 2);  // once per repeat of the pattern
    EXPECT_TRUE(log.contains("Q9"));
    EXPECT_GT(loudestIn(r, 4000, 4500), 5000);
    EXPECT_LT(loudestIn(r, 2300, 3900), 10);
    EXPECT_EQ(content::synth::patternSteps("C4 - | . x\nD4"), 5);
}

TEST(Synth, WavBytesAreAMonoPcmFile) {
    const std::vector<std::int16_t> samples = {0, 1, -2, 32767, -32768};
    const std::vector<std::uint8_t> wav = eng::encodeMonoWav(samples, 44100);
    ASSERT_EQ(wav.size(), 44u + 10u);
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24);
    };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), 46u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[22], 1);  // one channel
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 88200u);
    EXPECT_EQ(wav[34], 16);
    EXPECT_EQ(u32(40), 10u);
    EXPECT_EQ(wav[44 + 4], 0xfe);  // -2, little-endian
    EXPECT_EQ(wav[44 + 5], 0xff);
    EXPECT_EQ(wav[44 + 8], 0x00);
    EXPECT_EQ(wav[44 + 9], 0x80);
}

}  // namespace
}  // namespace ruckmill::test
