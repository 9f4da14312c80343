// The music loops' note tables: one pattern per instrument on a grid of steps, rendered as a loop of an
// exact number of samples so it repeats without a click.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "content/sound/Synth.h"

namespace ruckmill::content::synth {

struct Track {
    Voice instrument;  // "x" steps play it at its own pitch and length; notes set pitch and length
    // One token per step, separated by blanks: a note ("C4", "F#3", "Bb2"), "x" a hit, "-" holds the
    // note before, "." rests. A pattern shorter than the loop repeats.
    std::string_view pattern;
};

// Steps in a pattern (its tokens).
int patternSteps(std::string_view pattern);

// A loop of exactly steps × stepSamples samples.
Clip sequence(int stepSamples, int steps, std::initializer_list<Track> tracks, std::uint32_t seed);

}  // namespace ruckmill::content::synth
