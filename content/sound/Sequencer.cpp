/*
 * Turns text patterns into one looped clip. The pattern of each track is cut into tokens, a step
 * counter walks the grid and reads them modulo their number, and each hit or note is mixed into
 * the clip at its step. Renderings are shared within a track only, because instrument and seed
 * belong to the track.
 */
#include "content/sound/Sequencer.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/os/Log.h"

namespace ruckmill::content::synth {

namespace {

// The results are views into the pattern, so its text must outlive them. Bar lines count as
// blanks: "C2 - | A1" gives three tokens.
std::vector<std::string_view> tokens(std::string_view pattern) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        while (i < pattern.size() && (pattern[i] == ' ' || pattern[i] == '\n' || pattern[i] == '|')) ++i;
        const std::size_t start = i;
        while (i < pattern.size() && pattern[i] != ' ' && pattern[i] != '\n' && pattern[i] != '|') ++i;
        if (i > start) out.push_back(pattern.substr(start, i - start));
    }
    return out;
}

}  // namespace

int patternSteps(std::string_view pattern) { return static_cast<int>(tokens(pattern).size()); }

Clip sequence(int stepSamples, int steps, std::initializer_list<Track> tracks, std::uint32_t seed) {
    Clip clip(stepSamples * steps, seed, true);
    std::uint32_t trackSeed = seed;
    for (const Track& track : tracks) {
        const std::vector<std::string_view> cells = tokens(track.pattern);
        if (cells.empty()) continue;
        // Unsigned arithmetic wraps by definition. Stepping the seed gives tracks with the same
        // instrument different seeds.
        trackSeed = trackSeed * 747796405u + 2891336453u;
        // Each distinct note of a track is synthesised once and mixed in wherever it plays, as a drum
        // machine would: the loops repeat their notes a lot.
        struct Rendered {
            float hz;
            int length;
            Clip clip;
        };
        std::vector<Rendered> rendered;
        const auto play = [&](const Voice& v, float hz, int start, int length) {
            auto it = std::find_if(rendered.begin(), rendered.end(),
                                   [&](const Rendered& r) { return r.hz == hz && r.length == length; });
            if (it == rendered.end()) {
                rendered.push_back({hz, length, Clip(length, trackSeed, false)});
                // Appending can move the vector's elements, so the iterator is taken afresh.
                it = std::prev(rendered.end());
                it->clip.addAt(v, 0, length);
            }
            clip.mix(it->clip, start);
        };
        const int count = static_cast<int>(cells.size());
        for (int step = 0; step < steps; ++step) {
            const std::string_view cell = cells[static_cast<std::size_t>(step % count)];
            if (cell == "-" || cell == ".") continue;
            Voice v = track.instrument;
            if (cell == "x") {
                play(v, 0.f, step * stepSamples, Clip::samplesFor(v.len));
                continue;
            }
            const float hz = noteHz(cell);
            if (hz <= 0.f) {
                eng::Log::warning("sound: unknown note \"", cell, "\" in a pattern, rested");
                continue;
            }
            // Counts the note and the holds after it, stopping at the loop's end: "C5 - ." gives 2
            // steps.
            int held = 1;
            while (step + held < steps && cells[static_cast<std::size_t>((step + held) % count)] == "-") ++held;
            // Keeps the glide's ratio, and has to run before f0 changes: 130 to 45 played at 260
            // ends at 90.
            if (v.f1 > 0.f) v.f1 = hz * v.f1 / v.f0;
            v.f0 = hz;
            play(v, hz, step * stepSamples, held * stepSamples + Clip::samplesFor(v.release));
        }
    }
    return clip;
}

}  // namespace ruckmill::content::synth
