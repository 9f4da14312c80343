/*
 * Turns one seeded stream of 32-bit draws into integers, floats, points and rotations. The draws
 * come from nextU32, which advances the four-word state, so the order and number of calls decide
 * what later calls return. The static Random functions forward to the running engine's stream and
 * share that one state.
 */
#include "platform/random/Random.h"

#include <cmath>

#include "platform/app/Engine.h"

namespace eng {
namespace {
// k must stay within 1 to 31, since a shift by 32 is undefined; the callers here use 7 and 11.
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void RandomStream::setSeed(uint32_t seed) {
    uint64_t x = seed;
    // The first call finishes before the second, and each advances x, so a and b differ and a seed
    // gives the same four words on each run.
    uint64_t a = splitmix(x), b = splitmix(x);
    state_.s[0] = static_cast<uint32_t>(a);
    state_.s[1] = static_cast<uint32_t>(a >> 32);
    state_.s[2] = static_cast<uint32_t>(b);
    state_.s[3] = static_cast<uint32_t>(b >> 32);
    if ((state_.s[0] | state_.s[1] | state_.s[2] | state_.s[3]) == 0) state_.s[0] = 1;
}

void RandomStream::setState(const RandomState& s) {
    state_ = s;
    // An all-zero state would give zeros forever.
    if ((state_.s[0] | state_.s[1] | state_.s[2] | state_.s[3]) == 0) state_.s[0] = 1;
}

uint32_t RandomStream::nextU32() {
    uint32_t* s = state_.s;
    // The output is taken from s[1] before the state moves on, and t must also be saved before
    // s[1] is overwritten below.
    uint32_t result = rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
}

int RandomStream::range(int min, int max) {
    if (max <= min) return min;
    // The subtraction is done in 64 bits because a range such as INT_MIN to INT_MAX overflows int;
    // the span itself still fits in 32 bits.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-and-reject: unbiased without a division on the common path.
    uint64_t m = static_cast<uint64_t>(nextU32()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span, the number of low values to redraw so that results are equally
        // likely. For -2 to 3 the span is 5 and the threshold 1, so only low == 0 is redrawn; a
        // draw of 0x80000000 gives a high half of 2 and returns 0.
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(nextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float RandomStream::value() {
    // 24 bits over 2^24 - 1 steps: both 0 and 1 can come out.
    return static_cast<float>(nextU32() >> 8) / 16777215.f;
}

float RandomStream::range(float min, float max) {
    float r = min + (max - min) * value();
    // Rounding must not step outside the bounds.
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return r < lo ? lo : (r > hi ? hi : r);
}

Vector3 RandomStream::insideUnitSphere() {
    for (;;) {
        Vector3 p{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
        // Points in the cube but outside the sphere are redrawn, which keeps the density even.
        // About 52% pass, so the number of draws used varies.
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Vector3 RandomStream::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float m = p.magnitude();
        // Very short vectors are redrawn because dividing by a length near zero would magnify
        // rounding errors.
        if (m > 1e-3f) return p / m;
    }
}

Vector2 RandomStream::insideUnitCircle() {
    for (;;) {
        Vector2 p{range(-1.f, 1.f), range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Quaternion RandomStream::rotation() {
    // Shoemake's uniform rotation.
    float u1 = value(), u2 = value() * 6.2831853f, u3 = value() * 6.2831853f;
    // value() stays within 0 to 1, so neither root sees a negative number, and the squares of a
    // and b add up to 1.
    float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

RandomStream& Random::stream() { return Engine::current().random(); }
void Random::initState(uint32_t seed) { stream().setSeed(seed); }
RandomState Random::state() { return stream().state(); }
void Random::setState(const RandomState& s) { stream().setState(s); }
int Random::range(int min, int maxExclusive) { return stream().range(min, maxExclusive); }
float Random::range(float min, float max) { return stream().range(min, max); }
float Random::value() { return stream().value(); }
Vector3 Random::insideUnitSphere() { return stream().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return stream().onUnitSphere(); }
Vector2 Random::insideUnitCircle() { return stream().insideUnitCircle(); }
Quaternion Random::rotation() { return stream().rotation(); }

}  // namespace eng
