/*
 * Holds the recipe of each sound as a row: folder, name, length in samples, peak and a function
 * that fills a fresh clip. Small helpers return preset voices, with() and lowPassed() adjust them,
 * and the recipes add the results to the clip at times in seconds. Music goes through the
 * sequencer instead, which returns a whole clip to replace the given one. Rows are built at the
 * first call of soundTable(), while a recipe runs only when its row is rendered, so it must not
 * hold references to locals of the table's construction.
 */
#include "content/sound/SoundTable.h"

#include <string>
#include <string_view>
#include <utility>

#include "content/combat/WeaponTable.h"
#include "content/sound/Sequencer.h"

namespace ruckmill::content {

namespace {

using synth::Clip;
using synth::semitones;
using synth::Track;
using synth::Voice;
using W = synth::Wave;
using F = synth::Filter;

int ms(int milliseconds) { return Clip::samplesFor(static_cast<float>(milliseconds) / 1000.f); }

// Peaks by role: music and constant ticks sit low, impacts and breaks carry the mix.
constexpr float QUIET = 0.35f;
constexpr float SOFT = 0.45f;
constexpr float MUSIC = 0.5f;
constexpr float FIRM = 0.6f;
constexpr float LOUD = 0.75f;

// A struck pitch falling away: thumps, kicks and the body of impacts.
Voice thump(float at, float hz, float decay, float gain = 1.f) {
    // The pitch ends at 45% of its start, so 100 Hz falls to 45 Hz, and the voice lasts five
    // decays: 0.05 gives 0.25 s. Designated initialisers must keep the order in which Voice
    // declares its fields, or this no longer compiles.
    return {.wave = W::Sine,
            .at = at,
            .len = decay * 5.f,
            .f0 = hz,
            .f1 = hz * 0.45f,
            .gain = gain,
            .attack = 0.001f,
            .decay = decay,
            .release = 0.02f};
}

// Filtered noise with a decay: cracks, splinters, hats.
Voice burst(float at, float len, F filter, float c0, float c1, float decay, float gain, float q = 0.8f) {
    return {.wave = W::Noise,
            .at = at,
            .len = len,
            .gain = gain,
            .attack = 0.001f,
            .decay = decay,
            .release = 0.02f,
            .filter = filter,
            .cutoff0 = c0,
            .cutoff1 = c1,
            .q = q};
}

// A band of noise that swells and fades while its centre glides: swings and whooshes.
Voice whoosh(float at, float len, float c0, float c1, float q, float gain) {
    // Attack and release take 95% of the length between them, so the band hardly rests at full
    // level: of 0.4 s, 0.18 s rise and 0.2 s fall.
    return {.wave = W::Noise,
            .at = at,
            .len = len,
            .gain = gain,
            .attack = len * 0.45f,
            .release = len * 0.5f,
            .filter = F::BandPass,
            .cutoff0 = c0,
            .cutoff1 = c1,
            .q = q};
}

// Frequency-modulated sine: coins, glass, metal and chimes.
Voice bell(float at, float hz, float decay, float ratio, float index, float gain = 1.f) {
    // The length is four decays, so a caller sets how long a bell rings through decay alone: 0.25
    // gives 1 s. A whole-number ratio keeps the overtones harmonic, while a fraction such as 1.41
    // gives the clashing partials of metal.
    return {.wave = W::Sine,
            .at = at,
            .len = decay * 4.f,
            .f0 = hz,
            .gain = gain,
            .attack = 0.001f,
            .decay = decay,
            .release = 0.02f,
            .fmRatio = ratio,
            .fmIndex = index};
}

// A plain pitched blip, optionally gliding.
Voice blip(W wave, float at, float len, float f0, float f1, float decay, float gain = 1.f) {
    // Attack, release and filter stay at the defaults of Voice; callers set them through with() or
    // lowPassed().
    return {.wave = wave, .at = at, .len = len, .f0 = f0, .f1 = f1, .gain = gain, .decay = decay};
}

// Works on its own copy and returns it, so presets can be adjusted inside an expression. The
// function must take Voice&: one taking Voice by value would compile and change nothing.
template <typename Fn>
Voice with(Voice v, Fn change) {
    change(v);
    return v;
}

// Replaces filter, cutoff0 and q but not cutoff1, so a sweep set earlier would stay in the voice.
Voice lowPassed(Voice v, float cutoff, float q = 0.7f) {
    v.filter = F::LowPass;
    v.cutoff0 = cutoff;
    v.q = q;
    return v;
}

// Sparse clicks through a filter: debris, splinters and shards.
Voice crackle(float at, float len, F filter, float cutoff, float density, float decay, float gain) {
    return {.wave = W::Crackle,
            .at = at,
            .len = len,
            .gain = gain,
            .attack = 0.001f,
            .decay = decay,
            .filter = filter,
            .cutoff0 = cutoff,
            .q = 0.9f,
            .density = density};
}

// A brass-like chord tone for the fanfares: a saw that opens up after its attack.
Voice brass(float at, float len, float hz, float gain) {
    // Decay and release scale with the length, the attack does not. The shortest fanfare note is
    // 0.11 s, of which 0.03 s is attack and 0.033 s release; much shorter notes would be nearly
    // all attack.
    return {.wave = W::Saw,
            .at = at,
            .len = len,
            .f0 = hz,
            .gain = gain,
            .attack = 0.03f,
            .decay = len * 0.8f,
            .release = len * 0.3f,
            .vibratoHz = 5.5f,
            .vibratoDepth = 0.004f,
            .filter = F::LowPass,
            .cutoff0 = 1200.f,
            .cutoff1 = 2600.f,
            .q = 0.9f};
}

// The character's voice: a buzz through a moving formant, a cartoon "hey" without words.
Voice yip(float at, float len, float f0, float f1, float formant0, float formant1, float gain = 1.f) {
    // Pitch and formant glide separately: f0 to f1 moves the buzz, formant0 to formant1 the band
    // it is heard through, so a yip can fall in pitch while it brightens.
    return {.wave = W::Square,
            .at = at,
            .len = len,
            .f0 = f0,
            .f1 = f1,
            .gain = gain,
            .attack = 0.015f,
            .release = len * 0.4f,
            .duty = 0.3f,
            .vibratoHz = 7.f,
            .vibratoDepth = 0.015f,
            .filter = F::BandPass,
            .cutoff0 = formant0,
            .cutoff1 = formant1,
            .q = 3.f};
}

// --- Avatar: the menu character's clips, cut by button and fanfare events ----------------------------

void scoreCount(Clip& c) {
    // Ticks that climb while the result counts up; the stop of the count cuts them.
    for (int k = 0; k < 30; ++k)
        c.add(bell(0.05f * static_cast<float>(k), semitones(880.f, static_cast<float>(k) * 0.4f), 0.012f, 2.f, 1.2f,
                   k % 2 ? 0.7f : 1.f));
}

void avatarTransitionIn(Clip& c) {
    c.add(whoosh(0.f, 0.45f, 300.f, 3200.f, 2.f, 1.f));
    c.add(with(blip(W::Triangle, 0.32f, 0.16f, 420.f, 840.f, 0.06f, 0.5f), [](Voice& v) { v.attack = 0.01f; }));
}

void avatarTransitionOut(Clip& c) { c.add(whoosh(0.f, 0.34f, 2600.f, 280.f, 2.f, 1.f)); }

void avatarWelcome(Clip& c) {
    c.add(yip(0.f, 0.16f, 240.f, 330.f, 800.f, 1700.f));
    c.add(yip(0.2f, 0.32f, 330.f, 250.f, 1900.f, 1100.f));
}

void avatarWhistle(Clip& c) {
    Voice v{.wave = W::Sine,
            .len = 0.34f,
            .f0 = 1250.f,
            .f1 = 1850.f,
            .attack = 0.04f,
            .release = 0.08f,
            .vibratoHz = 6.f,
            .vibratoDepth = 0.012f};
    c.add(v);
    // The second note reuses the voice, so attack, release and vibrato carry over. It starts 0.08
    // s after the first ends and turns the rise into a fall; it is over at 0.84 s, inside the
    // row's 880 ms.
    v.at = 0.42f;
    v.len = 0.42f;
    v.f0 = 1850.f;
    v.f1 = 1050.f;
    c.add(v);
}

void avatarBoings(Clip& c) {
    for (int k = 0; k < 3; ++k) {
        // Each boing starts 3 semitones above the one before and glides to 2.2 times its start, a
        // little over an octave: 170 Hz ends at 374 Hz.
        const float base = semitones(170.f, 3.f * static_cast<float>(k));
        c.add(with(blip(W::Triangle, 0.26f * static_cast<float>(k), 0.22f, base, base * 2.2f, 0.1f),
                   [](Voice& v) { v.attack = 0.005f; }));
    }
}

void avatarCharge(Clip& c) {
    c.add(with(blip(W::Saw, 0.f, 1.4f, 110.f, 440.f, 0.f, 0.8f), [](Voice& v) {
        v.attack = 0.3f;
        v.release = 0.12f;
        v.vibratoHz = 9.f;
        v.vibratoDepth = 0.02f;
        v.filter = F::LowPass;
        v.cutoff0 = 400.f;
        v.cutoff1 = 2600.f;
        v.q = 1.4f;
    }));
}

void avatarUhOh(Clip& c) {
    c.add(yip(0.f, 0.15f, 392.f, 380.f, 1100.f, 1000.f));
    c.add(yip(0.2f, 0.3f, 311.f, 262.f, 900.f, 600.f));
}

// Each yip takes 90% of its slot, leaving a short gap, and starts two semitones above the last.
// The sound ends at spacing × (yips − 0.1), 0.702 s for 4 yips at 0.18, and the row has to be
// longer than that.
void avatarCheer(Clip& c, float pitch, int yips, float spacing) {
    for (int k = 0; k < yips; ++k) {
        const float hz = semitones(pitch, 2.f * static_cast<float>(k));
        c.add(yip(spacing * static_cast<float>(k), spacing * 0.9f, hz, hz * 1.25f, 900.f, 2200.f));
    }
}

// --- Ingame ------------------------------------------------------------------------------------------

void scoreSound(Clip& c) { c.add(bell(0.f, 1046.5f, 0.035f, 2.f, 1.5f)); }

void megaCombo(Clip& c) {
    c.arpeggio(lowPassed(blip(W::Square, 0.f, 0.2f, 523.25f, 0.f, 0.1f, 0.8f), 3500.f), {0, 4, 7, 12}, 0.06f);
    c.add(thump(0.f, 140.f, 0.05f, 0.6f));
}

void epicCombo(Clip& c) {
    c.arpeggio(lowPassed(blip(W::Saw, 0.f, 0.28f, 523.25f, 0.f, 0.12f, 0.6f), 3000.f), {0, 4, 7, 11, 14, 19}, 0.05f);
    c.add(with(bell(0.3f, 1568.f, 0.25f, 3.f, 2.f, 0.6f), [](Voice& v) { v.vibratoHz = 6.f, v.vibratoDepth = 0.01f; }));
    c.add(thump(0.f, 110.f, 0.07f, 0.8f));
    // The echo comes after the voices because it works on what the clip already holds.
    c.echo(0.09f, 0.35f, 0.4f);
}

void countdown(Clip& c) {
    // Beeps under "RUCKMILL", "MAKE HIGHSCORE", "GET READY", and the chord as the round starts.
    for (float at : {0.5f, 1.5f, 2.5f})
        c.add(lowPassed(with(blip(W::Square, at, 0.18f, 659.25f, 0.f, 0.f, 0.6f), [](Voice& v) { v.release = 0.05f; }),
                        2200.f));
    for (float hz : {880.f, 1318.5f, 1760.f}) c.add(bell(3.5f, hz, 0.25f, 2.f, 0.8f, 0.5f));
}

void countdownTutorial(Clip& c) {
    c.add(bell(0.f, 523.25f, 0.08f, 2.f, 1.f));
    c.add(bell(0.12f, 783.99f, 0.12f, 2.f, 1.f));
}

void countdownTick(Clip& c, float hz) {
    c.add(lowPassed(blip(W::Square, 0.f, 0.14f, hz, 0.f, 0.05f, 0.8f), 3000.f));
    // The bell sits an octave above the tick, so both move together as the rows pass a different
    // hz.
    c.add(bell(0.f, hz * 2.f, 0.03f, 1.f, 0.5f, 0.4f));
}

void countdownEnd(Clip& c) {
    // The three brass tones form an A major chord. Lowering cutoff1 from 2600 to 1400 keeps this
    // held horn darker than the fanfares.
    for (float hz : {220.f, 277.2f, 329.6f})
        c.add(with(brass(0.f, 1.1f, hz, 0.6f), [](Voice& v) { v.cutoff1 = 1400.f; }));
    c.add(burst(0.f, 0.3f, F::LowPass, 3000.f, 400.f, 0.08f, 0.5f));
}

void watertank(Clip& c) {
    // Bubbles rising through a water cooler.
    const std::pair<float, float> bubbles[] = {{0.f, 280.f},   {0.07f, 360.f}, {0.15f, 310.f}, {0.24f, 420.f},
                                               {0.33f, 380.f}, {0.41f, 500.f}, {0.5f, 460.f}};
    for (auto [at, hz] : bubbles)
        c.add(with(blip(W::Sine, at, 0.08f, hz, hz * 2.6f, 0.03f), [](Voice& v) { v.attack = 0.004f; }));
}

void success(Clip& c) {
    c.arpeggio(blip(W::Triangle, 0.f, 0.5f, 523.25f, 0.f, 0.22f), {0, 4, 7, 12}, 0.09f);
    // Starts with the fourth arpeggio note, 3 × 0.09 = 0.27 s, two octaves above the first one. A
    // change to the spacing has to move this too.
    c.add(bell(0.27f, 2093.f, 0.2f, 3.f, 1.f, 0.3f));
    c.echo(0.12f, 0.3f, 0.3f);
}

void frenzyOver(Clip& c) {
    c.add(lowPassed(blip(W::Saw, 0.f, 0.5f, 880.f, 220.f, 0.25f, 0.5f), 2500.f));
    // Negative semitones walk the chord downwards, in step with the saw's two-octave fall.
    c.arpeggio(blip(W::Triangle, 0.05f, 0.25f, 783.99f, 0.f, 0.1f, 0.7f), {0, -3, -7, -12}, 0.1f);
}

void powerupPickup(Clip& c) {
    // bell() makes this 0.48 s long and sets no f1; the change shortens it to 0.4 s and lets it
    // climb to three times its starting pitch.
    c.add(with(bell(0.f, 600.f, 0.12f, 2.f, 2.f), [](Voice& v) {
        v.len = 0.4f;
        v.f1 = 1800.f;
    }));
    c.arpeggio(bell(0.15f, 1568.f, 0.05f, 3.f, 1.f, 0.4f), {0, 4, 7}, 0.05f);
}

void powerupCoffee(Clip& c) {
    // Blips that hurry up: double speed.
    float at = 0.f, gap = 0.12f;
    // Each gap is 80% of the last, so the starts run 0, 0.12, 0.216, 0.293 s and so on while the
    // pitch rises a semitone a step. From the fifth blip on the gaps are shorter than the 0.06 s
    // blips, which then overlap. After the loop, at is about 0.5 s, where the closing bell begins.
    for (int k = 0; k < 8; ++k) {
        c.add(
            lowPassed(blip(W::Square, at, 0.06f, semitones(587.33f, static_cast<float>(k)), 0.f, 0.03f, 0.7f), 2800.f));
        at += gap;
        gap *= 0.8f;
    }
    c.add(bell(at, 1174.7f, 0.12f, 2.f, 1.f, 0.6f));
}

void powerupGrowup(Clip& c) {
    c.add(with(blip(W::Saw, 0.f, 0.85f, 110.f, 440.f, 0.f, 0.7f), [](Voice& v) {
        v.attack = 0.05f;
        v.release = 0.2f;
        v.vibratoHz = 8.f;
        v.vibratoDepth = 0.03f;
        v.filter = F::LowPass;
        v.cutoff0 = 300.f;
        v.cutoff1 = 3000.f;
        v.q = 1.5f;
    }));
    // The sine starts an octave below the saw and climbs one octave while the saw climbs two.
    c.add(with(blip(W::Sine, 0.f, 0.85f, 55.f, 110.f, 0.f, 0.6f), [](Voice& v) { v.release = 0.2f; }));
}

void powerupFreeze(Clip& c) {
    // Frost: high chimes over a hiss that settles.
    const std::pair<float, float> chimes[] = {
        {0.f, 2093.f}, {0.09f, 2637.f}, {0.18f, 3136.f}, {0.3f, 2349.f}, {0.45f, 2794.f}};
    for (auto [at, hz] : chimes) c.add(bell(at, hz, 0.17f, 3.5f, 2.5f, 0.5f));
    c.add(burst(0.f, 1.5f, F::HighPass, 6000.f, 9000.f, 0.45f, 0.35f));
    c.add(with(blip(W::Sine, 0.f, 1.5f, 130.8f, 0.f, 0.6f, 0.3f), [](Voice& v) {
        v.vibratoHz = 3.f;
        v.vibratoDepth = 0.01f;
    }));
}

void powerupAppear(Clip& c) { c.arpeggio(bell(0.f, 1568.f, 0.06f, 3.f, 1.5f, 0.8f), {0, 4, 7, 12}, 0.05f); }

void debris(Clip& c, float tone, float density) {
    // The tone sets both noise layers: 1800 puts the crackle at 1800 Hz and sweeps the low-pass
    // from 1080 to 540 Hz. The thump stays fixed, so the variants share one weight.
    c.add(crackle(0.f, 0.4f, F::BandPass, tone, density, 0.09f, 1.f));
    c.add(thump(0.f, 130.f, 0.04f, 0.7f));
    c.add(burst(0.f, 0.25f, F::LowPass, tone * 0.6f, tone * 0.3f, 0.05f, 0.5f));
}

void glass(Clip& c, float pitch, float crack) {
    c.add(burst(0.f, 0.2f, F::BandPass, crack, crack * 0.8f, 0.03f, 0.8f, 1.2f));
    c.add(crackle(0.f, 0.7f, F::HighPass, 3000.f, 0.06f, 0.18f, 0.6f));
    const float tinkles[] = {0.03f, 0.09f, 0.14f, 0.22f, 0.31f, 0.42f};
    float hz = 3600.f * pitch;
    for (float at : tinkles) {
        c.add(bell(at, hz, 0.04f, 2.7f, 1.5f, 0.35f));
        // Climbs by 13% until it passes the limit, then drops by 17%. At pitch 1 the six tinkles
        // are 3600, 4068, 4597, 3815, 4311 and 4872 Hz. The limit scales with pitch, so every
        // variant keeps this shape.
        hz = hz > 4400.f * pitch ? hz * 0.83f : hz * 1.13f;
    }
}

void doorBreak(Clip& c) {
    c.add(with(thump(0.f, 90.f, 0.14f), [](Voice& v) { v.drive = 1.5f; }));
    c.add(burst(0.f, 0.3f, F::BandPass, 650.f, 400.f, 0.1f, 0.9f, 1.4f));
    c.add(crackle(0.02f, 0.8f, F::LowPass, 2200.f, 0.04f, 0.25f, 0.7f));
}

void metalClang(Clip& c, float pitch) {
    // Two bells with unrelated pitches and fractional ratios give a clang and not a note. Only
    // they follow pitch; the noise and the thump keep their settings for each part.
    c.add(bell(0.f, 220.f * pitch, 0.15f, 1.41f, 6.f, 0.8f));
    c.add(bell(0.f, 353.f * pitch, 0.1f, 2.76f, 3.f, 0.5f));
    c.add(burst(0.f, 0.12f, F::BandPass, 2200.f, 1500.f, 0.03f, 0.6f, 1.2f));
    c.add(thump(0.f, 100.f, 0.05f, 0.5f));
}

void explosion(Clip& c) {
    c.add(with(burst(0.f, 1.4f, F::LowPass, 2500.f, 180.f, 0.35f, 1.f), [](Voice& v) { v.drive = 2.f; }));
    c.add(with(thump(0.f, 80.f, 0.3f), [](Voice& v) { v.f1 = 30.f; }));
    c.add(crackle(0.05f, 1.f, F::BandPass, 1800.f, 0.03f, 0.3f, 0.5f));
}

void cameraHit(Clip& c) {
    c.add(thump(0.f, 150.f, 0.04f));
    c.add(burst(0.f, 0.1f, F::LowPass, 700.f, 300.f, 0.025f, 0.6f));
}

void chainSawIdle(Clip& c) {
    // The saw ticking over: a putter of low pulses.
    for (int k = 0; k < 8; ++k)
        c.add(lowPassed(blip(W::Square, 0.0625f * static_cast<float>(k), 0.06f, 62.f, 55.f, 0.022f, 0.9f), 500.f));
    // Lays a steady bed of noise under the pulses. Eight pulses 0.0625 s apart fill the 500 ms row
    // exactly, so the putter stays even when the clip repeats.
    c.sustain(lowPassed(blip(W::Noise, 0.f, 0.f, 0.f, 0.f, 0.f, 0.25f), 260.f), 0.05f);
}

void chainSawEngine(Clip& c) {
    // The row is 400 ms long, in which the 100 Hz saw makes 40 whole cycles, the 50 Hz square 20
    // and the 25 Hz vibrato 10. With other pitches or another length the cycles may no longer meet
    // at the loop's seam.
    c.sustain(with(lowPassed(blip(W::Saw, 0.f, 0.f, 100.f, 0.f, 0.f, 0.6f), 2200.f, 1.2f),
                   [](Voice& v) {
                       v.drive = 2.f;
                       v.vibratoHz = 25.f;
                       v.vibratoDepth = 0.03f;
                   }),
              0.05f);
    c.sustain(with(lowPassed(blip(W::Square, 0.f, 0.f, 50.f, 0.f, 0.f, 0.4f), 900.f), [](Voice& v) { v.duty = 0.3f; }),
              0.05f);
    c.sustain(with(blip(W::Noise, 0.f, 0.f, 0.f, 0.f, 0.f, 0.15f),
                   [](Voice& v) {
                       v.filter = F::BandPass;
                       v.cutoff0 = 3000.f;
                       v.q = 1.f;
                   }),
              0.05f);
}

void minigunShot(Clip& c) {
    c.add(with(burst(0.f, 0.08f, F::BandPass, 1800.f, 900.f, 0.018f, 1.f, 1.f), [](Voice& v) { v.drive = 1.5f; }));
    c.add(thump(0.f, 160.f, 0.012f, 0.7f));
}

// --- Weapons: one swing and one hit per weapon of the table ------------------------------------------

struct WeaponSound {
    std::string_view weapon;
    // Passed straight to whoosh(): length in seconds, first and last centre frequency, and q. The
    // length also sizes the swing's row.
    float swingLen, swingFrom, swingTo, swingQ;
    // Called without a null test, so an entry with nothing to add names noExtra.
    void (*swingExtra)(Clip&);
    // Has to scale at least one voice by pitch, or the two hit clips of a weapon would differ only
    // in their noise.
    void (*hit)(Clip&, float pitch);
};

void noExtra(Clip&) {}
void bladeRing(Clip& c) { c.add(bell(0.12f, 2400.f, 0.06f, 2.3f, 1.f, 0.25f)); }
void saberHum(Clip& c) {
    // As long as the LightBlade's 0.35 s swing; a change to that entry's swingLen should come with
    // one here.
    c.add(with(blip(W::Saw, 0.f, 0.35f, 110.f, 150.f, 0.f, 0.5f), [](Voice& v) {
        v.attack = 0.1f;
        v.release = 0.15f;
        v.filter = F::BandPass;
        v.cutoff0 = 600.f;
        v.cutoff1 = 1400.f;
        v.q = 2.f;
    }));
}
void rubberSqueak(Clip& c) {
    c.add(with(blip(W::Sine, 0.05f, 0.2f, 520.f, 820.f, 0.f, 0.4f), [](Voice& v) {
        v.attack = 0.05f;
        v.release = 0.1f;
        v.vibratoHz = 18.f;
        v.vibratoDepth = 0.04f;
    }));
}
void sawRev(Clip& c) {
    c.add(with(lowPassed(blip(W::Saw, 0.f, 0.35f, 90.f, 170.f, 0.f, 0.6f), 1800.f), [](Voice& v) {
        v.attack = 0.05f;
        v.release = 0.15f;
        v.drive = 1.5f;
    }));
}
void spinUp(Clip& c) {
    c.add(with(blip(W::Sine, 0.f, 0.3f, 300.f, 1200.f, 0.f, 0.4f), [](Voice& v) {
        v.attack = 0.05f;
        v.release = 0.1f;
    }));
    for (int k = 0; k < 5; ++k)
        c.add(burst(0.04f * static_cast<float>(k), 0.02f, F::HighPass, 4000.f, 0.f, 0.004f, 0.4f));
}
void shotgunPump(Clip& c) {
    // Two clacks, the second lower and ending at 0.18 s, within the Shotgun's 0.2 s swing.
    c.add(burst(0.f, 0.05f, F::BandPass, 1500.f, 0.f, 0.01f, 1.f, 1.5f));
    c.add(burst(0.12f, 0.06f, F::BandPass, 1100.f, 0.f, 0.012f, 1.f, 1.5f));
}

// Each hit is rendered twice, at p 1 and 0.89, into rows of 400 ms. What does not follow p, here
// the thump, keeps its pitch in both.
void woodHit(Clip& c, float p) {
    c.add(bell(0.f, 320.f * p, 0.04f, 1.f, 0.5f, 0.8f));
    c.add(burst(0.f, 0.06f, F::BandPass, 1200.f * p, 0.f, 0.02f, 0.6f, 1.2f));
    c.add(thump(0.f, 110.f, 0.05f, 0.7f));
}
void clubHit(Clip& c, float p) {
    c.add(bell(0.f, 880.f * p, 0.06f, 3.1f, 4.f, 0.6f));
    c.add(thump(0.f, 130.f, 0.04f, 0.8f));
}
void axeHit(Clip& c, float p) {
    // The end of the sweep stays at 600 Hz, so a lower p narrows it: 900 to 600 at 1, 801 to 600
    // at 0.89.
    c.add(burst(0.f, 0.12f, F::BandPass, 900.f * p, 600.f, 0.05f, 0.9f, 1.1f));
    c.add(thump(0.f, 100.f * p, 0.06f));
    c.add(crackle(0.01f, 0.3f, F::LowPass, 2500.f, 0.04f, 0.08f, 0.5f));
}
void bladeHit(Clip& c, float p) {
    c.add(burst(0.f, 0.1f, F::HighPass, 4000.f, 2500.f, 0.04f, 0.7f));
    c.add(bell(0.f, 1800.f * p, 0.12f, 2.3f, 2.f, 0.5f));
    c.add(thump(0.f, 140.f, 0.03f, 0.5f));
}
// Also the hit of weapons without an entry, through PLAIN_WEAPON.
void hammerHit(Clip& c, float p) {
    c.add(with(thump(0.f, 110.f * p, 0.1f), [](Voice& v) { v.drive = 1.f; }));
    c.add(burst(0.f, 0.15f, F::LowPass, 900.f, 300.f, 0.04f, 0.6f));
}
void bigHammerHit(Clip& c, float p) {
    c.add(with(thump(0.f, 80.f * p, 0.16f), [](Voice& v) { v.drive = 2.f; }));
    c.add(burst(0.f, 0.25f, F::LowPass, 1200.f, 200.f, 0.06f, 0.8f));
    c.add(crackle(0.02f, 0.4f, F::BandPass, 1500.f, 0.05f, 0.1f, 0.5f));
}
void boingHit(Clip& c, float p) {
    // The 14 Hz vibrato makes three and a half swings in the 0.25 s fall, which is the wobble.
    c.add(with(blip(W::Triangle, 0.f, 0.25f, 220.f * p, 120.f * p, 0.08f), [](Voice& v) {
        v.vibratoHz = 14.f;
        v.vibratoDepth = 0.05f;
    }));
    c.add(thump(0.f, 160.f, 0.03f, 0.5f));
}
void zapHit(Clip& c, float p) {
    // Only the start follows p: 1400 Hz at 1, 1246 Hz at 0.89, both ending at 200 Hz.
    c.add(with(blip(W::Saw, 0.f, 0.2f, 1400.f * p, 200.f, 0.06f, 0.6f), [](Voice& v) {
        v.filter = F::BandPass;
        v.cutoff0 = 2000.f;
        v.cutoff1 = 600.f;
        v.q = 1.5f;
    }));
    c.add(bell(0.f, 880.f * p, 0.05f, 4.f, 3.f, 0.4f));
}
void swordClang(Clip& c, float p) {
    c.add(bell(0.f, 520.f * p, 0.14f, 1.41f, 5.f, 0.7f));
    c.add(burst(0.f, 0.08f, F::HighPass, 3000.f, 0.f, 0.02f, 0.5f));
    c.add(thump(0.f, 120.f, 0.04f, 0.5f));
}
void grindHit(Clip& c, float p) {
    // Saw and noise last the same 0.25 s and share a decay, so they are heard as one grinding
    // sound.
    c.add(with(lowPassed(blip(W::Saw, 0.f, 0.25f, 140.f * p, 120.f * p, 0.08f, 0.6f), 2500.f),
               [](Voice& v) { v.drive = 2.f; }));
    c.add(burst(0.f, 0.25f, F::BandPass, 3000.f, 2000.f, 0.08f, 0.6f, 1.2f));
}
void ricochetHit(Clip& c, float p) {
    c.add(bell(0.f, 2400.f * p, 0.05f, 1.5f, 2.f, 0.5f));
    c.add(with(blip(W::Sine, 0.01f, 0.15f, 2400.f * p, 900.f * p, 0.05f, 0.4f), [](Voice& v) { v.attack = 0.005f; }));
    c.add(burst(0.f, 0.03f, F::HighPass, 3000.f, 0.f, 0.006f, 0.8f));
}
void blastHit(Clip& c, float p) {
    // p moves the noise's starting cutoff, 3000 or 2670 Hz, and both ends of the thump, because
    // thump() derives its end from its start.
    c.add(with(burst(0.f, 0.35f, F::LowPass, 3000.f * p, 400.f, 0.1f, 1.f), [](Voice& v) { v.drive = 2.f; }));
    c.add(thump(0.f, 90.f * p, 0.08f));
}

// Ordered like nothing in particular: looked up by weapon name.
constexpr WeaponSound WEAPON_SOUNDS[] = {
    {"InflatableBat", 0.26f, 500.f, 1100.f, 1.2f, rubberSqueak, boingHit},
    {"Bat", 0.24f, 600.f, 1500.f, 1.8f, noExtra, woodHit},
    {"GolfClub", 0.2f, 1200.f, 3000.f, 2.5f, noExtra, clubHit},
    {"FireAxe", 0.3f, 500.f, 1300.f, 1.6f, noExtra, axeHit},
    {"Katana", 0.18f, 1800.f, 5000.f, 3.f, bladeRing, bladeHit},
    {"Hammer", 0.32f, 400.f, 900.f, 1.5f, noExtra, hammerHit},
    {"LightBlade", 0.35f, 900.f, 2400.f, 2.f, saberHum, zapHit},
    {"BastardSword", 0.3f, 1000.f, 3200.f, 2.5f, bladeRing, swordClang},
    {"ChainSaw", 0.35f, 700.f, 1400.f, 1.f, sawRev, grindHit},
    {"HammerLarge", 0.45f, 300.f, 700.f, 1.4f, noExtra, bigHammerHit},
    {"MiniGun", 0.3f, 2000.f, 2600.f, 1.f, spinUp, ricochetHit},
    {"Shotgun", 0.2f, 800.f, 1000.f, 1.f, shotgunPump, blastHit},
};

// A weapon added to the table before it gets its own sound still whooshes and thuds.
constexpr WeaponSound PLAIN_WEAPON = {"", 0.25f, 600.f, 1500.f, 1.5f, noExtra, hammerHit};

// Compares whole names, case included. The result refers to a constant that lives as long as the
// program, which lets the rows keep it by reference.
const WeaponSound& weaponSound(std::string_view name) {
    for (const WeaponSound& w : WEAPON_SOUNDS)
        if (w.weapon == name) return w;
    return PLAIN_WEAPON;
}

// --- Menu --------------------------------------------------------------------------------------------

void buttonPress(Clip& c) {
    c.add(blip(W::Sine, 0.f, 0.07f, 700.f, 480.f, 0.02f));
    c.add(burst(0.f, 0.02f, F::BandPass, 2500.f, 0.f, 0.005f, 0.3f));
}
void buttonRelease(Clip& c) { c.add(blip(W::Triangle, 0.f, 0.09f, 900.f, 1150.f, 0.025f)); }
void buttonToggle(Clip& c) {
    c.add(lowPassed(blip(W::Square, 0.f, 0.05f, 880.f, 0.f, 0.02f, 0.7f), 3000.f));
    // Begins 5 ms after the first blip stops, so the two stay separate.
    c.add(lowPassed(blip(W::Square, 0.055f, 0.06f, 1318.5f, 0.f, 0.025f, 0.7f), 3000.f));
}
void buttonLocked(Clip& c) {
    c.add(lowPassed(blip(W::Square, 0.f, 0.09f, 155.f, 0.f, 0.f, 0.8f), 800.f));
    c.add(lowPassed(blip(W::Square, 0.11f, 0.12f, 130.f, 0.f, 0.f, 0.8f), 800.f));
}
void buttonAppear(Clip& c) {
    c.add(with(blip(W::Sine, 0.f, 0.18f, 300.f, 950.f, 0.05f), [](Voice& v) { v.attack = 0.004f; }));
}
void attention(Clip& c) {
    c.add(lowPassed(blip(W::Square, 0.f, 0.16f, 987.8f, 0.f, 0.08f, 0.7f), 2500.f));
    c.add(lowPassed(blip(W::Square, 0.2f, 0.22f, 740.f, 0.f, 0.1f, 0.7f), 2500.f));
}
void cameraShutter(Clip& c) {
    c.add(burst(0.f, 0.03f, F::BandPass, 3200.f, 0.f, 0.007f, 1.f, 1.5f));
    // The motor fills the time between the two clicks, from 0.03 to 0.12 s; the second click
    // follows at 0.13 s.
    c.add(with(blip(W::Saw, 0.03f, 0.09f, 220.f, 180.f, 0.f, 0.25f), [](Voice& v) {
        v.filter = F::BandPass;
        v.cutoff0 = 1500.f;
        v.q = 1.f;
    }));
    c.add(burst(0.13f, 0.04f, F::BandPass, 2400.f, 0.f, 0.01f, 0.9f, 1.5f));
}
void scoreDing(Clip& c) { c.add(bell(0.f, 1568.f, 0.2f, 3.5f, 3.f)); }
void coinDing(Clip& c) {
    c.add(bell(0.f, 1975.5f, 0.05f, 1.5f, 1.5f, 0.8f));
    c.add(bell(0.06f, 2637.f, 0.18f, 1.5f, 1.5f));
}
void coinsReceived(Clip& c) { c.arpeggio(blip(W::Triangle, 0.f, 0.2f, 987.8f, 0.f, 0.07f), {0, 5, 9, 12}, 0.045f); }
void coinClick(Clip& c, float p) {
    // Four decays of 0.015 s make 0.06 s, inside the 90 ms row. Only the bell follows p.
    c.add(bell(0.f, 2500.f * p, 0.015f, 2.1f, 2.f));
    c.add(burst(0.f, 0.015f, F::HighPass, 5000.f, 0.f, 0.004f, 0.5f));
}
void coinRoll(Clip& c) {
    // Six ticks 0.08 s apart fill 0.48 s, the exact length of the row, so the roll goes round
    // without a pause. Another tick needs a longer row.
    const float ticks[] = {2400.f, 2800.f, 2600.f, 3000.f, 2500.f, 2900.f};
    for (int k = 0; k < 6; ++k)
        c.add(bell(0.08f * static_cast<float>(k), ticks[k], 0.02f, 2.4f, 2.f, k % 2 ? 0.7f : 1.f));
}
void fanfare(Clip& c, std::initializer_list<float> lead, float step, float chordAt, float chordLen) {
    int k = 0;
    // A lead note lasts a tenth longer than its step, so each one runs into the next.
    for (float semis : lead) c.add(brass(step * static_cast<float>(k++), step * 1.1f, semitones(392.f, semis), 0.7f));
    // A major chord whose root is a fourth above the 392 Hz base. Callers pass chordAt as the
    // number of lead notes times step, 3 × 0.14 = 0.42 for the basic one, so it lands as the lead
    // ends.
    for (float semis : {5.f, 9.f, 12.f}) c.add(brass(chordAt, chordLen, semitones(392.f, semis), 0.6f));
    c.add(thump(chordAt, 98.f, 0.2f, 0.6f));
    // The rows end at least 0.18 s after the chord, which leaves room for the echo's tail.
    c.echo(0.15f, 0.25f, 0.25f);
}
void slamInScreen(Clip& c) {
    c.add(with(thump(0.f, 170.f, 0.07f), [](Voice& v) { v.drive = 1.f; }));
    c.add(burst(0.f, 0.12f, F::LowPass, 1600.f, 400.f, 0.035f, 0.7f));
}
void weaponUnlock(Clip& c) {
    c.add(burst(0.f, 0.04f, F::BandPass, 2000.f, 0.f, 0.01f, 1.f, 1.5f));
    c.arpeggio(bell(0.08f, 1046.5f, 0.1f, 3.f, 2.f, 0.7f), {0, 4, 7, 12}, 0.07f);
    c.add(with(bell(0.36f, 2093.f, 0.3f, 2.f, 1.f, 0.4f), [](Voice& v) {
        v.vibratoHz = 6.f;
        v.vibratoDepth = 0.008f;
    }));
    c.echo(0.11f, 0.3f, 0.3f);
}

// --- Music: note tables on a sixteenth-note grid ----------------------------------------------------

constexpr int MENU_STEP = 6615;  // 100 beats a minute
// Four bars of 16 steps; 64 × 6615 = 423360 samples, 9.6 s at 44100 Hz.
constexpr int MENU_STEPS = 64;
// A step is 60 / 128 / 4 s, or 5167.97 samples, rounded to a whole number. All tracks place their
// notes at multiples of it, so the rounding cannot make them drift apart.
constexpr int GAME_STEP = 5168;  // 128 beats a minute, to the sample
constexpr int GAME_STEPS = 128;
constexpr int FRENZY_STEP = 4410;  // 150 beats a minute
// Two bars, 3.2 s.
constexpr int FRENZY_STEPS = 32;

// These voices are set up by code at program start, so music must not be rendered from another
// file's static initialiser: they might still be zero. sequence() copies the voice for each note,
// so one preset can serve several loops.
const Voice KICK = with(thump(0.f, 130.f, 0.06f), [](Voice& v) { v.f1 = 45.f; });
const Voice SNARE = burst(0.f, 0.18f, F::BandPass, 1800.f, 1200.f, 0.05f, 0.7f, 0.9f);
// A track plays one voice, so the snare's body is a track of its own.
const Voice SNARE_BODY = thump(0.f, 190.f, 0.03f, 0.5f);
const Voice HAT = burst(0.f, 0.05f, F::HighPass, 7000.f, 0.f, 0.012f, 0.3f);
// 440 is only a start value: sequence() sets f0 to each note.
const Voice PLUCK = with(bell(0.f, 440.f, 0.12f, 2.f, 1.2f, 0.45f), [](Voice& v) { v.release = 0.05f; });
// Length and pitch are 0 because sequence() fills them in. f1 has to stay 0 while f0 is 0, since a
// glide is rescaled by dividing by f0.
const Voice BASS =
    with(lowPassed(blip(W::Triangle, 0.f, 0.f, 0.f, 0.f, 0.35f, 0.8f), 700.f), [](Voice& v) { v.release = 0.04f; });
// The 0.3 s release is added after the held steps, so a tone fades under the 0.25 s attack of the
// next and the pad has no hole.
const Voice PAD = with(blip(W::Triangle, 0.f, 0.f, 0.f, 0.f, 0.f, 0.22f), [](Voice& v) {
    v.attack = 0.25f;
    v.release = 0.3f;
    v.vibratoHz = 4.f;
    v.vibratoDepth = 0.003f;
});
const Voice SAW_BASS =
    with(lowPassed(blip(W::Saw, 0.f, 0.f, 0.f, 0.f, 0.12f, 0.6f), 650.f, 1.2f), [](Voice& v) { v.release = 0.02f; });
const Voice LEAD = with(lowPassed(blip(W::Square, 0.f, 0.f, 0.f, 0.f, 0.3f, 0.3f), 3000.f), [](Voice& v) {
    v.duty = 0.25f;
    v.release = 0.04f;
    v.vibratoHz = 5.f;
    v.vibratoDepth = 0.004f;
});

// Patterns of 16 steps repeat four times under those of 64. The result replaces c, so its length
// has to match the row's, which uses the same two constants; the seed is handed on so that the
// noise still depends on the path.
void menuMusic(Clip& c) {
    // C, A minor, F, G: a calm four bars.
    c = synth::sequence(MENU_STEP, MENU_STEPS,
                        {{KICK, "x . . . . . . . x . . . . . . ."},
                         {HAT, ". . x . . . x . . . x . . . x ."},
                         {BASS,
                          "C2 - - - - - . . G2 - - . C3 - . . | A1 - - - - - . . E2 - - . A2 - . . | "
                          "F1 - - - - - . . C2 - - . F2 - . . | G1 - - - - - . . D2 - - . G2 - . ."},
                         {PLUCK,
                          "C5 . E5 . G5 . E5 . C5 . E5 . G5 . C6 . | A4 . C5 . E5 . C5 . A4 . C5 . E5 . A5 . | "
                          "F4 . A4 . C5 . A4 . F4 . A4 . C5 . F5 . | G4 . B4 . D5 . B4 . G4 . B4 . D5 . G5 ."},
                         {PAD,
                          "G4 - - - - - - - - - - - - - - - | A4 - - - - - - - - - - - - - - - | "
                          "A4 - - - - - - - - - - - - - - - | G4 - - - - - - - - - - - - - - -"}},
                        c.seed());
    // 0.45 s is three steps of 0.15 s, so the repeats fall on the grid; a change of tempo has to
    // change it too.
    c.echo(0.45f, 0.3f, 0.2f);
}

// The 64-step bass and pluck play twice; the lead has all 128 steps written out, its first 64 as
// rests. The last snare hit of a bar has no SNARE_BODY with it, which makes it lighter.
void gameMusic(Clip& c) {
    // A minor, F, C, G twice; the lead joins for the second half.
    c = synth::sequence(
        GAME_STEP, GAME_STEPS,
        {{KICK, "x . . . x . . . x . . . x . . ."},
         {SNARE, ". . . . x . . . . . . . x . . x"},
         {SNARE_BODY, ". . . . x . . . . . . . x . . ."},
         {HAT, ". . x . . . x . . . x . . . x x"},
         {SAW_BASS,
          "A1 . A2 . A1 . A2 . A1 . A2 . A1 . A2 . | F1 . F2 . F1 . F2 . F1 . F2 . F1 . F2 . | "
          "C2 . C3 . C2 . C3 . C2 . C3 . C2 . C3 . | G1 . G2 . G1 . G2 . G1 . G2 . G1 . G2 ."},
         {PLUCK,
          "A4 C5 E5 C5 A4 C5 E5 C5 A4 C5 E5 C5 A4 C5 E5 C5 | F4 A4 C5 A4 F4 A4 C5 A4 F4 A4 C5 A4 F4 A4 C5 A4 | "
          "C5 E5 G5 E5 C5 E5 G5 E5 C5 E5 G5 E5 C5 E5 G5 E5 | G4 B4 D5 B4 G4 B4 D5 B4 G4 B4 D5 B4 G4 B4 D5 B4"},
         {LEAD,
          ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . | "
          ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . | "
          "E5 - - . E5 . D5 . C5 - . . A4 - . . | F5 - - . E5 . C5 . A4 - - - . . . . | "
          "G5 - - . E5 . C5 . G5 - . . E5 - . . | D5 - - . B4 . G4 . D5 - - - B4 - . ."}},
        c.seed());
}

// Drums repeat after 16 steps, bass and lead span all 32. The lead has no rests or holds, so a new
// note starts on every step.
void frenzyMusic(Clip& c) {
    c = synth::sequence(
        FRENZY_STEP, FRENZY_STEPS,
        {{KICK, "x . . . x . . . x . . . x . x ."},
         {SNARE, ". . . . x . . . . . . . x . x x"},
         {HAT, "x x x x x x x x x x x x x x x x"},
         {SAW_BASS,
          "E2 E3 E2 E3 E2 E3 E2 E3 E2 E3 E2 E3 E2 E3 E2 E3 | C2 C3 C2 C3 C2 C3 C2 C3 D2 D3 D2 D3 D2 D3 D2 D3"},
         {LEAD, "E5 G5 B5 E6 B5 G5 E5 G5 B5 E6 G6 E6 B5 G5 E5 B4 | C5 E5 G5 C6 G5 E5 C5 E5 D5 F#5 A5 D6 A5 F#5 D5 A4"}},
        c.seed());
}

void whirlwind(Clip& c) {
    // Two gusts a turn, wrapping round the loop.
    c.add(whoosh(0.f, 0.7f, 300.f, 1400.f, 2.5f, 1.f));
    // Runs to 1.3 s in a 1.2 s clip, so its last 0.1 s lies over the start of the first gust, just
    // as that one's end lies over its start.
    c.add(whoosh(0.6f, 0.7f, 350.f, 1600.f, 2.5f, 1.f));
    c.sustain(lowPassed(blip(W::Noise, 0.f, 0.f, 0.f, 0.f, 0.f, 0.35f), 500.f), 0.1f);
    c.sustain(with(blip(W::Sine, 0.f, 0.f, 110.f, 0.f, 0.f, 0.2f),
                   [](Voice& v) {
                       // One vibrato cycle per 1.2 s loop, and 110 Hz makes 132 whole cycles in
                       // it, so the pitch matches at the seam. Keep this in step with the row's
                       // length.
                       v.vibratoHz = 1.f / 1.2f;
                       v.vibratoDepth = 0.05f;
                   }),
              0.1f);
}

// --- The table ---------------------------------------------------------------------------------------

std::vector<SoundRow> buildTable() {
    std::vector<SoundRow> t;
    // Rows keep the order of these calls, and within a folder that is the clip order
    // makeSoundFolderClips() counts in. Folder and name also seed the noise, so renaming a row
    // changes its noise.
    const auto row = [&t](std::string folder, std::string name, int samples, float peak,
                          std::function<void(Clip&)> make) {
        t.push_back({std::move(folder), std::move(name), samples, peak, std::move(make)});
    };

    row("Avatar", "ScoreCount", ms(1550), QUIET, scoreCount);
    row("Avatar", "menuTransitionIn", ms(500), QUIET, avatarTransitionIn);
    row("Avatar", "menuTransitionOut", ms(360), QUIET, avatarTransitionOut);
    row("Avatar", "menuEnterWelcome", ms(560), SOFT, avatarWelcome);
    row("Avatar", "menuIdleSpecial1", ms(880), QUIET, avatarWhistle);
    row("Avatar", "menuIdleSpecial2", ms(800), SOFT, avatarBoings);
    // The name ends in "Loop" without the dash, so soundRowLoops() says no and the clip is made as
    // a one-shot.
    row("Avatar", "menuTapHoldLoop", ms(1450), QUIET, avatarCharge);
    row("Avatar", "menuNoCoins", ms(540), SOFT, avatarUhOh);
    row("Avatar", "menuFanfareRich", ms(800), SOFT, [](Clip& c) { avatarCheer(c, 330.f, 4, 0.18f); });
    row("Avatar", "menuFanfareHighscore", ms(1000), SOFT, [](Clip& c) { avatarCheer(c, 392.f, 5, 0.19f); });
    row("Avatar", "menuFanfareNormal1", ms(450), SOFT, [](Clip& c) { avatarCheer(c, 294.f, 2, 0.2f); });
    row("Avatar", "menuFanfareNormal2", ms(420), SOFT, [](Clip& c) { avatarCheer(c, 262.f, 1, 0.4f); });
    row("Avatar", "menuFanfareNormal3", ms(650), SOFT, [](Clip& c) { avatarCheer(c, 247.f, 3, 0.2f); });

    row("Ingame", "ScoreSound", ms(150), QUIET, scoreSound);
    row("Ingame", "MegaCombo", ms(550), FIRM, megaCombo);
    row("Ingame", "EpicCombo", ms(900), FIRM, epicCombo);
    row("Ingame", "Countdown", ms(4300), FIRM, countdown);
    row("Ingame", "CountdownTutorial", ms(650), SOFT, countdownTutorial);
    // The round's last seconds: ticks that rise towards the end, then the horn at zero.
    const float ticks[] = {0.f, 1244.5f, 1108.7f, 987.8f, 880.f, 784.f};  // a whole tone apart
    // s is the index into ticks, so the unused 0 at the front keeps names and pitches lined up,
    // from CountdownGameOver5 at 784 Hz to CountdownGameOver1 at 1244.5 Hz. hz is captured by
    // value because it is gone after this pass of the loop.
    for (int s = 1; s <= 5; ++s) {
        const float hz = ticks[s];
        row("Ingame", "CountdownGameOver" + std::to_string(s), ms(200), SOFT, [hz](Clip& c) { countdownTick(c, hz); });
    }
    row("Ingame", "CountdownGameOver0", ms(1150), FIRM, countdownEnd);
    row("Ingame", "Watertank", ms(640), SOFT, watertank);
    row("Ingame", "Success", ms(1100), FIRM, success);
    row("Ingame", "FrenzyOver", ms(700), FIRM, frenzyOver);
    row("Ingame", "powerup-pickup", ms(450), FIRM, powerupPickup);
    row("Ingame", "PowerupCoffee", ms(1050), SOFT, powerupCoffee);
    row("Ingame", "PowerupGrowup", ms(900), FIRM, powerupGrowup);
    // Not in a music folder: the freeze pauses those, and this plays as it starts.
    row("Ingame", "PowerupFreeze", ms(1500), SOFT, powerupFreeze);
    row("Ingame", "PowerupAppear", ms(450), QUIET, powerupAppear);
    row("Ingame", "Debris-1", ms(400), LOUD, [](Clip& c) { debris(c, 1800.f, 0.05f); });
    row("Ingame", "Debris-2", ms(400), LOUD, [](Clip& c) { debris(c, 1300.f, 0.07f); });
    row("Ingame", "Glassbreak-1", ms(700), FIRM, [](Clip& c) { glass(c, 1.f, 5000.f); });
    row("Ingame", "WindowBreak", ms(900), LOUD, [](Clip& c) {
        glass(c, 0.85f, 3500.f);
        c.add(thump(0.f, 120.f, 0.05f, 0.6f));
    });
    row("Ingame", "DoorBreak", ms(850), LOUD, doorBreak);
    row("Ingame", "CarPartBreak-1", ms(650), LOUD, [](Clip& c) { metalClang(c, 1.f); });
    row("Ingame", "CarPartBreak-2", ms(650), LOUD, [](Clip& c) { metalClang(c, 0.84f); });
    row("Ingame", "Explosion", ms(1450), LOUD, explosion);
    row("Ingame", "camerahit", ms(220), FIRM, cameraHit);
    // This row and the next need the "-loop" ending: outside the "Music" folders it is what makes
    // a clip loop.
    row("Ingame", "ChainSawIdle-loop", ms(500), QUIET, chainSawIdle);
    row("Ingame", "ChainSawEngine-loop", ms(400), SOFT, chainSawEngine);
    row("Ingame", "minigun-shoot1", ms(90), SOFT, minigunShot);
    // Three rows per weapon, so the number of clips in "Ingame" grows with the weapon table.
    for (const WeaponRow& weapon : weaponTable()) {
        const WeaponSound& w = weaponSound(weapon.name);
        const std::string name = weapon.name;
        // The 30 ms are room after the whoosh: 0.18 s gives a 210 ms row. The locals weapon and
        // name must not be captured by reference, since the recipe runs after this loop.
        row("Ingame", name + "Swing", ms(static_cast<int>(w.swingLen * 1000.f) + 30), SOFT, [&w](Clip& c) {
            c.add(whoosh(0.f, w.swingLen, w.swingFrom, w.swingTo, w.swingQ, 1.f));
            w.swingExtra(c);
        });
        row("Ingame", "AttackHit_" + name + "-1", ms(400), FIRM, [&w](Clip& c) { w.hit(c, 1.f); });
        // 0.89 is about two semitones lower.
        row("Ingame", "AttackHit_" + name + "-2", ms(400), FIRM, [&w](Clip& c) { w.hit(c, 0.89f); });
    }

    row("Menu", "ButtonPress", ms(90), SOFT, buttonPress);
    row("Menu", "ButtonRelease", ms(110), SOFT, buttonRelease);
    row("Menu", "ButtonToggle", ms(140), QUIET, buttonToggle);
    row("Menu", "ButtonLocked", ms(260), SOFT, buttonLocked);
    row("Menu", "ButtonAppear", ms(200), QUIET, buttonAppear);
    row("Menu", "Attention", ms(450), SOFT, attention);
    row("Menu", "CameraShutter", ms(200), FIRM, cameraShutter);
    row("Menu", "ScoreCountDing", ms(800), SOFT, scoreDing);
    row("Menu", "CoinCountDing", ms(800), SOFT, coinDing);
    row("Menu", "CoinsReceived", ms(380), SOFT, coinsReceived);
    row("Menu", "CoinClick-1", ms(90), SOFT, [](Clip& c) { coinClick(c, 1.f); });
    row("Menu", "CoinRoll-loop", ms(480), QUIET, coinRoll);
    row("Menu", "FanfareBasic", ms(1500), FIRM, [](Clip& c) { fanfare(c, {0, 4, 7}, 0.14f, 0.42f, 0.9f); });
    row("Menu", "FanfareRich", ms(2000), FIRM, [](Clip& c) {
        fanfare(c, {0, 4, 7, 12, 7, 12}, 0.12f, 0.72f, 1.1f);
        for (int k = 0; k < 6; ++k) c.add(bell(0.8f + 0.13f * static_cast<float>(k), 2637.f, 0.08f, 1.5f, 1.5f, 0.3f));
    });
    row("Menu", "FanfareHighScore", ms(2400), FIRM, [](Clip& c) {
        // A major scale of eight notes at 0.1 s, so the chord at 0.8 s follows its top note. The
        // extra bell lasts 1.6 s and ends with the row at 2.4 s.
        fanfare(c, {0, 2, 4, 5, 7, 9, 11, 12}, 0.1f, 0.8f, 1.4f);
        c.add(with(bell(0.8f, 3136.f, 0.4f, 2.f, 1.f, 0.3f), [](Voice& v) {
            v.vibratoHz = 6.f;
            v.vibratoDepth = 0.01f;
        }));
    });
    row("Menu", "SlamInScreen", ms(300), FIRM, slamInScreen);
    row("Menu", "WeaponUnlock", ms(1200), FIRM, weaponUnlock);

    // Given in samples and not through ms(), so that the row is exactly as long as the sequence
    // and rounding cannot open a gap at the seam.
    row("Music", "MenuMusic", MENU_STEP * MENU_STEPS, MUSIC, menuMusic);
    row("Music", "GameMusic", GAME_STEP * GAME_STEPS, MUSIC, gameMusic);
    row("Music2", "Frenzy-loop", FRENZY_STEP * FRENZY_STEPS, MUSIC, frenzyMusic);
    row("Music2", "WhirlWind-loop", ms(1200), QUIET, whirlwind);

    // More variety on devices that can hold it.
    row("Ingame-optional", "Debris-3", ms(400), LOUD, [](Clip& c) { debris(c, 2300.f, 0.04f); });
    // Another variant needs a name of its own, which also gives it its own noise.
    row("Ingame-optional", "Debris-4", ms(400), LOUD, [](Clip& c) { debris(c, 1000.f, 0.08f); });
    row("Ingame-optional", "Glassbreak-2", ms(700), FIRM, [](Clip& c) { glass(c, 1.12f, 5600.f); });
    row("Ingame-optional", "CarPartBreak-3", ms(650), LOUD, [](Clip& c) { metalClang(c, 1.19f); });
    row("Menu-optional", "CoinClick-2", ms(90), SOFT, [](Clip& c) { coinClick(c, 1.12f); });
    return t;
}

}  // namespace

// The local static is initialised once even if several threads call at the same time; afterwards
// callers can only read the rows.
const std::vector<SoundRow>& soundTable() {
    // Never destroyed: clips may still be synthesised on worker threads while the program exits.
    static const std::vector<SoundRow>* const table = new std::vector<SoundRow>(buildTable());
    return *table;
}

}  // namespace ruckmill::content
