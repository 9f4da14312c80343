/*
 * Renders synthesised voices into one float buffer and turns the sum into 16-bit samples. Voices
 * from add, arpeggio and sustain all pass through addAt, which derives a noise seed and picks the
 * renderVoice instance for the wave; that loop runs oscillator, filter, drive and envelope, then
 * adds to what the buffer already holds. mix and echo work on the summed buffer, so echo repeats
 * just what was added before it. finish belongs last, since it sets the level. Loop clips wrap
 * positions past their end back to the start, while one-shots drop them.
 */
#include "content/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ruckmill::content::synth {

namespace {

constexpr int kTableSize = 2048;
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// A sine table with linear interpolation: many times cheaper than std::sin per sample, and the
// same in every build.
const std::array<float, kTableSize + 1>& sineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        // The extra entry closes the cycle, so interpolating from the last step can read one place
        // further.
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}

// phase in cycles, [0, 1)
inline float sine(const std::array<float, kTableSize + 1>& t, float phase) {
    const float x = phase * kTableSize;
    // A phase that rounds up to exactly 1 gives x = 2048; the cap turns that into index 2047 with
    // frac 1, which still reads inside the table.
    const int i = std::min(static_cast<int>(x), kTableSize - 1);
    const float frac = x - static_cast<float>(i);
    const auto at = static_cast<std::size_t>(i);
    return t[at] + (t[at + 1] - t[at]) * frac;
}

// Cheaper than std::floor on the baseline instruction set; phases stay well inside int range.
inline float wrap(float phase) {
    // The cast truncates towards zero, so a negative phase leaves a negative remainder: -0.25
    // stays -0.25 and is lifted to 0.75.
    const float r = phase - static_cast<float>(static_cast<int>(phase));
    return r < 0.f ? r + 1.f : r;
}

// Softens the step of a naive square or saw (polyBLEP), so high blips do not fizz with aliasing.
inline float blep(float t, float dt) {
    // t is the phase and dt its step per sample, so just the samples within one step of the jump
    // are altered. The correction is -1 right at the jump and nears +1 right before it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

inline float softClip(float x) {
    // At x = 3 the curve gives 3 * 36 / 108 = 1, so clamping there joins the flat part without a
    // step and bounds the output to ±1.
    x = std::clamp(x, -3.f, 3.f);
    return x * (27.f + x * x) / (27.f + 9.f * x * x);
}

struct Noise {
    std::uint32_t s;
    // An xorshift state of zero would stay zero for good, so a zero seed is replaced.
    explicit Noise(std::uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(static_cast<std::int32_t>(s)) * (1.f / 2147483648.f);
    }
};

// Zero-delay-feedback state-variable filter: stable while its cutoff glides.
struct StateVariable {
    float a1 = 0, a2 = 0, a3 = 0, k = 1, ic1 = 0, ic2 = 0;
    void tune(float hz, float q) {
        // The clamp keeps the tangent finite and positive, short of half the sample rate. Retuning
        // leaves ic1 and ic2 alone, which lets the filter carry on through a glide.
        const float g = std::tan(std::numbers::pi_v<float> * std::clamp(hz, 10.f, 0.45f * kRate) / kRate);
        k = 1.f / std::max(q, 0.1f);
        a1 = 1.f / (1.f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float run(float x, Filter kind) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.f * v1 - ic1;
        ic2 = 2.f * v2 - ic2;
        switch (kind) {
            case Filter::LowPass:
                return v2;
            case Filter::HighPass:
                return x - k * v1 - v2;
            case Filter::BandPass:
                return v1;
            case Filter::None:
                break;
        }
        return x;
    }
};

// Samples between control updates; a larger block costs less but makes filter and vibrato movement
// coarser.
constexpr int kBlock = 32;

}  // namespace

float semitones(float hz, float steps) { return hz * std::exp2(steps / 12.f); }

float noteHz(std::string_view name) {
    if (name.size() < 2) return 0.f;
    static constexpr int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return 0.f;
    int semis = kLetters[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        ++semis, ++i;
    else if (name[i] == 'b')
        --semis, ++i;
    // Exactly one octave digit, 0 to 8, must end the name; "F#" runs out of characters here and
    // yields 0.
    if (i >= name.size() || name[i] < '0' || name[i] > '8' || i + 1 != name.size()) return 0.f;
    // "A4" gives 12 * 5 + 9 = 69, hence 440 Hz. "Cb4" has semis -1 and gives 59, the B below, so
    // flats cross the octave correctly.
    const int midi = 12 * (name[i] - '0' + 1) + semis;
    return 440.f * std::exp2(static_cast<float>(midi - 69) / 12.f);
}

// The buffer holds at least one sample, which the modulo and division by its size elsewhere rely
// on.
Clip::Clip(int samples, std::uint32_t seed, bool loop)
    : buffer_(static_cast<std::size_t>(std::max(samples, 1)), 0.f), seed_(seed), loop_(loop) {}

int Clip::samplesFor(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

Clip& Clip::add(const Voice& v) { return addAt(v, samplesFor(v.at), samplesFor(v.len)); }

Clip& Clip::arpeggio(Voice v, std::initializer_list<float> steps, float interval) {
    // The starting values are kept because v is overwritten on each pass; offsets therefore count
    // from the original pitch and do not pile up. An f1 of 0 stays 0, so no glide appears.
    const float base0 = v.f0, base1 = v.f1, start = v.at;
    int n = 0;
    for (float s : steps) {
        v.at = start + interval * static_cast<float>(n++);
        v.f0 = semitones(base0, s);
        v.f1 = base1 > 0.f ? semitones(base1, s) : 0.f;
        add(v);
    }
    return *this;
}

namespace {

// One subtraction is enough because renderVoice caps the phase step at half a cycle.
inline float wrapUp(float phase) { return phase >= 1.f ? phase - 1.f : phase; }

// One voice into the buffer. The wave is a template argument so each loop carries only its own
// oscillator; the span is walked in runs that never cross the buffer's end.
template <Wave kWave>
void renderVoice(std::vector<float>& buffer, bool loop, const Voice& v, int start, int length, std::uint32_t seed) {
    const int size = static_cast<int>(buffer.size());
    const auto& table = sineTable();
    Noise noise(seed);
    StateVariable svf;
    const bool filtered = v.filter != Filter::None;
    const bool fm = kWave == Wave::Sine && v.fmIndex > 0.f;
    const bool vibrato = v.vibratoDepth > 0.f;

    const double n = length;
    // A per-sample factor whose product over the whole voice is f1 / f0, so equal times cover
    // equal musical intervals.
    const double pitchStep = v.f1 > 0.f && v.f0 > 0.f ? std::pow(double(v.f1) / v.f0, 1.0 / n) : 1.0;
    const double cutoffStep = v.cutoff1 > 0.f ? std::pow(double(v.cutoff1) / v.cutoff0, 1.0 / n) : 1.0;
    const double decayBlock = v.decay > 0.f ? std::exp(-double(kBlock) / (double(v.decay) * kRate)) : 1.0;
    const float invAttack = 1.f / static_cast<float>(std::max(1, Clip::samplesFor(v.attack)));
    // Limited to the voice's length, so a long release starts from full level; the minimum of 1
    // avoids dividing by zero.
    const float invRelease = 1.f / static_cast<float>(std::clamp(Clip::samplesFor(v.release), 1, length));
    const float invRate = 1.f / kRate;
    const float vibInc = v.vibratoHz * invRate;
    // fmIndex is in radians while phases count cycles, hence the division by a full turn.
    const float fmScale = v.fmIndex / kTwoPi;
    const float squareMean = 2.f * v.duty - 1.f;  // a narrow pulse sits off centre
    double hz = v.f0, cutoff = v.cutoff0, level = 1.0;
    float phase = 0.f, modPhase = 0.f, vibPhase = 0.f, vibrate = 1.f, env = 0.f, envStep = 0.f;
    const auto envelope = [&](int at, double lvl) {
        return static_cast<float>(lvl) * std::min(1.f, static_cast<float>(at) * invAttack) *
               std::clamp(static_cast<float>(length - at) * invRelease, 0.f, 1.f);
    };

    int i = 0;
    // The double modulo also brings negative starts into range: with size 1000, start -100 becomes
    // 900.
    int at = loop ? ((start % size) + size) % size : start;
    if (at < 0) {  // a voice placed before the start of a one-shot loses its head
        i = -at;
        at = 0;
        // The decay is advanced over the skipped head: a start of -64 skips two blocks, so level
        // becomes decayBlock squared.
        level = std::pow(decayBlock, double(i) / kBlock);
    }
    // Makes the first rendered sample open a block, so the filter is tuned and the envelope set
    // before either is used.
    int nextBlock = i;
    while (i < length) {
        if (at >= size) {
            if (!loop) break;
            at = 0;
        }
        const int run = std::min(length - i, size - at);
        float* out = buffer.data() + at;
        for (int k = 0; k < run; ++k, ++i) {
            // Slow things change once a block: the filter's tuning, the vibrato, and the envelope, which
            // runs in straight lines between its exact values at the block ends.
            if (i == nextBlock) {
                nextBlock = i + kBlock;
                if (filtered) svf.tune(static_cast<float>(cutoff), v.q);
                if (vibrato) {
                    vibrate = 1.f + v.vibratoDepth * sine(table, vibPhase);
                    vibPhase = wrap(vibPhase + vibInc * kBlock);
                }
                env = envelope(i, level);
                // The order matters: env was taken with the level at this block's start, and the
                // slope below needs the level at its end. Recomputing env each block also stops
                // rounding errors in the running sum from building up.
                level *= decayBlock;
                envStep = (envelope(nextBlock, level) - env) * (1.f / kBlock);
            }
            const float dt = std::min(static_cast<float>(hz) * vibrate * invRate, 0.5f);
            float s;
            if constexpr (kWave == Wave::Sine) {
                if (fm) {
                    // Modulation can push the phase below 0 or past 1, so it needs the full wrap
                    // before the table lookup.
                    s = sine(table, wrap(phase + fmScale * env * sine(table, modPhase)));
                    modPhase = wrap(modPhase + dt * v.fmRatio);
                } else {
                    s = sine(table, phase);
                }
            } else if constexpr (kWave == Wave::Square) {
                // The first correction smooths the rise at phase 0, the second the fall at v.duty,
                // by shifting the phase so that the fall lands on 0. With duty 0.25 the mean is
                // -0.5, and removing it leaves levels of 1.5 and -0.5.
                s = (phase < v.duty ? 1.f : -1.f) + blep(phase, dt) - blep(wrap(phase + 1.f - v.duty), dt) - squareMean;
            } else if constexpr (kWave == Wave::Saw) {
                s = 2.f * phase - 1.f - blep(phase, dt);
            } else if constexpr (kWave == Wave::Triangle) {
                s = 4.f * std::fabs(phase - 0.5f) - 1.f;
            } else if constexpr (kWave == Wave::Noise) {
                s = noise.next();
            } else {
                const float r = noise.next();
                // The size of r decides whether an impulse fires, so density 0.05 hits about one
                // sample in 20. Its sign sets the polarity, and a second draw sets a height from
                // 0.3 to 1.3.
                s = std::fabs(r) < v.density ? (r > 0.f ? 1.f : -1.f) * (0.3f + std::fabs(noise.next())) : 0.f;
            }
            phase = wrapUp(phase + dt);
            if (filtered) s = svf.run(s, v.filter);
            // Drive follows the filter and precedes the envelope, so the amount of saturation does
            // not change as the voice fades.
            if (v.drive > 0.f) s = softClip(s * (1.f + v.drive));
            out[k] += s * env * v.gain;
            env += envStep;
            hz *= pitchStep;
            cutoff *= cutoffStep;
        }
        at += run;
    }
}

}  // namespace

Clip& Clip::addAt(const Voice& v, int start, int length) {
    if (length <= 0 || (!loop_ && start >= size())) return *this;
    // The running number gives each voice its own noise, repeatable for the same clip seed and
    // order of calls. Inserting or reordering voices changes the noise of later ones; rejected
    // voices use up no number.
    const std::uint32_t seed = seed_ * 0x85ebca6bu + (++voices_) * 0xc2b2ae35u;
    switch (v.wave) {
        case Wave::Sine:
            renderVoice<Wave::Sine>(buffer_, loop_, v, start, length, seed);
            break;
        case Wave::Square:
            renderVoice<Wave::Square>(buffer_, loop_, v, start, length, seed);
            break;
        case Wave::Saw:
            renderVoice<Wave::Saw>(buffer_, loop_, v, start, length, seed);
            break;
        case Wave::Triangle:
            renderVoice<Wave::Triangle>(buffer_, loop_, v, start, length, seed);
            break;
        case Wave::Noise:
            renderVoice<Wave::Noise>(buffer_, loop_, v, start, length, seed);
            break;
        case Wave::Crackle:
            renderVoice<Wave::Crackle>(buffer_, loop_, v, start, length, seed);
            break;
    }
    return *this;
}

Clip& Clip::sustain(Voice v, float fade) {
    const int n = size();
    const auto cycles = [n](float hz) {
        // In a loop of 22050 samples, 440.6 Hz makes 220.3 cycles, rounded to 220 and so played at
        // 440 Hz. The minimum of one cycle keeps a slow vibrato from being rounded away.
        return hz > 0.f ? std::max(1.f, std::round(hz * n / kRate)) * kRate / static_cast<float>(n) : 0.f;
    };
    v.f0 = cycles(v.f0);
    v.f1 = 0.f;
    v.vibratoHz = cycles(v.vibratoHz);
    v.decay = 0.f;
    v.attack = v.release = fade;
    // The extra fade samples wrap onto the loop's start, where the falling release and the rising
    // attack add up to a constant level. Decay is switched off above because unequal ends would
    // break that sum.
    return addAt(v, 0, n + samplesFor(fade));
}

Clip& Clip::mix(const Clip& other, int start) {
    const int size = this->size();
    const int length = other.size();
    int i = 0;
    int at = loop_ ? ((start % size) + size) % size : start;
    // On a one-shot, a negative start skips that many samples of the other clip.
    if (at < 0) i = -at, at = 0;
    while (i < length && (loop_ || at < size)) {
        if (at >= size) at = 0;
        const int run = std::min(length - i, size - at);
        for (int k = 0; k < run; ++k)
            buffer_[static_cast<std::size_t>(at + k)] += other.buffer_[static_cast<std::size_t>(i + k)];
        i += run;
        at += run;
    }
    return *this;
}

Clip& Clip::echo(float delay, float feedback, float mix) {
    const int size = this->size();
    const int d = std::clamp(samplesFor(delay), 1, size);
    const std::vector<float> dry = buffer_;
    std::vector<float> wet(buffer_.size(), 0.f);
    // A loop runs the recurrence until the echoes of earlier laps have died away (a lap's worth of them
    // weighs feedback^(size / delay)), so its wet signal is the steady state of endless play.
    int laps = 1;
    if (loop_ && feedback > 0.f) {
        // With feedback 0.5 and a loop four delays long, one lap weighs 0.5^4 = 0.0625, and the
        // count below reaches 5 laps. The limit of 8 bounds the work when echoes die slowly.
        const double perLap = std::pow(double(std::min(feedback, 0.95f)), double(size) / d);
        for (double left = 1.0; left > 1e-4 && laps < 8; left *= perLap) ++laps;
    }
    for (int lap = 0; lap < laps; ++lap)
        for (int i = 0; i < size; ++i) {
            const int from = i - d;
            float back = 0.f;
            if (from >= 0)
                back = wet[static_cast<std::size_t>(from)];
            else if (loop_)
                back = wet[static_cast<std::size_t>(from + size)];
            const float in = from >= 0 ? dry[static_cast<std::size_t>(from)]
                                       : (loop_ ? dry[static_cast<std::size_t>(from + size)] : 0.f);
            wet[static_cast<std::size_t>(i)] = in + feedback * back;
        }
    for (std::size_t i = 0; i < buffer_.size(); ++i) buffer_[i] = dry[i] + mix * wet[i];
    return *this;
}

std::vector<std::int16_t> Clip::finish(float peak) {
    // A loop's offset (narrow pulses, saturation, half-waves) is its mean: taken out, it would otherwise
    // waste headroom and thump where the loop starts and stops. One-shots start and end at zero anyway.
    if (loop_) {
        // The mean must go before the loudest sample is measured, or the scale would be set by a
        // peak that no longer exists.
        double sum = 0;
        for (float s : buffer_) sum += s;
        const auto mean = static_cast<float>(sum / static_cast<double>(buffer_.size()));
        for (float& s : buffer_) s -= mean;
    }
    float loudest = 0.f;
    for (float s : buffer_) loudest = std::max(loudest, std::fabs(s));
    std::vector<std::int16_t> out(buffer_.size(), 0);
    // A silent clip returns zeros here, ahead of the division by loudest.
    if (loudest <= 0.f) return out;
    const float scale = std::clamp(peak, 0.f, 0.98f) * 32767.f / loudest;
    const std::size_t n = buffer_.size();
    // About 176 samples, or the whole clip if shorter. The factor falls to 0 on the last sample;
    // as the peak was measured before the fade, a loudest sample inside it comes out quieter.
    const std::size_t fade = loop_ ? 0 : std::min(n, static_cast<std::size_t>(samplesFor(0.004f)));
    // Rounds to nearest by truncating a value made positive; |s| never exceeds full scale here.
    const auto toPcm = [](float s) { return static_cast<std::int16_t>(static_cast<int>(s + 32768.5f) - 32768); };
    for (std::size_t i = 0; i < n - fade; ++i) out[i] = toPcm(buffer_[i] * scale);
    for (std::size_t i = n - fade; i < n; ++i)
        out[i] = toPcm(buffer_[i] * scale * static_cast<float>(n - 1 - i) / static_cast<float>(fade));
    return out;
}

}  // namespace ruckmill::content::synth
