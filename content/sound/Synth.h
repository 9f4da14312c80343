// A small synthesiser for the game's sounds: voices (tones, sweeps, filtered noise) summed into a float
// buffer, scaled to a chosen peak and handed out as mono 16-bit samples at 44.1 kHz.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace ruckmill::content::synth {

inline constexpr int kRate = 44100;

enum class Wave : std::uint8_t { Sine, Square, Saw, Triangle, Noise, Crackle };
enum class Filter : std::uint8_t { None, LowPass, HighPass, BandPass };

// One sound event. Times in seconds, frequencies in hertz; a second value of 0 means "no glide".
struct Voice {
    Wave wave = Wave::Sine;
    float at = 0.f;
    float len = 0.1f;
    float f0 = 440.f;
    float f1 = 0.f;  // exponential glide from f0 to f1 over the voice
    float gain = 1.f;
    float attack = 0.002f;  // linear rise
    float decay = 0.f;      // exponential time constant; 0 holds the level
    float release = 0.01f;  // linear fall at the very end
    float duty = 0.5f;      // square
    float fmRatio = 0.f;    // a sine modulator at f × ratio: bells, metal
    float fmIndex = 0.f;    // its depth in radians, fading with the envelope
    float vibratoHz = 0.f;
    float vibratoDepth = 0.f;  // as a frequency fraction
    Filter filter = Filter::None;
    float cutoff0 = 2000.f;
    float cutoff1 = 0.f;  // glides like the pitch
    float q = 0.7f;
    float density = 0.05f;  // crackle: impulses per sample
    float drive = 0.f;      // soft saturation before the envelope
};

// Frequency of a note name such as "A4", "F#3" or "Bb2"; 0 for anything else.
float noteHz(std::string_view name);
// hz moved by a number of equal-tempered semitones (fractions allowed).
float semitones(float hz, float steps);

class Clip {
public:
    // A loop wraps every voice's tail round to its start, so the join is seamless.
    Clip(int samples, std::uint32_t seed, bool loop = false);
    static int samplesFor(float seconds);

    Clip& add(const Voice& v);
    // The voice once per interval, each time shifted by the next semitone offset.
    Clip& arpeggio(Voice v, std::initializer_list<float> steps, float interval);
    // Exact placement in samples, for the sequencer's grid.
    Clip& addAt(const Voice& v, int start, int length);
    // For loops: a voice sounding through the whole loop, its two ends crossfaded over `fade` seconds and
    // its pitch rounded to whole cycles per loop, so the join neither clicks nor beats.
    Clip& sustain(Voice v, float fade);
    // Another clip's samples added from `start` on, unscaled (wrapping round on loops).
    Clip& mix(const Clip& other, int start);
    // A feedback delay line (slap-back or room), wrapping round on loops.
    Clip& echo(float delay, float feedback, float mix);

    int size() const { return static_cast<int>(buffer_.size()); }
    std::uint32_t seed() const { return seed_; }
    bool loop() const { return loop_; }
    // Scaled so the loudest sample sits at peak × full scale; loops are freed of any offset, one-shots get
    // a short fade at the end.
    std::vector<std::int16_t> finish(float peak);

private:
    std::vector<float> buffer_;
    std::uint32_t seed_;
    std::uint32_t voices_ = 0;
    bool loop_;
};

}  // namespace ruckmill::content::synth
