/*
 * Draws random numbers from a private stream, created by setSeed or else on first use, and adds
 * small helpers for folding numbers and building rotations. The debug setting is checked before
 * the stream is touched, so forced results do not advance it.
 */
#include "core/util/RandomVemora.h"

#include <algorithm>
#include <cstdlib>

#include "platform/os/Log.h"

namespace ruckmill {

void RandomVemora::setSeed(uint32_t seed) { stream_ = std::make_unique<eng::RandomStream>(seed); }

eng::RandomStream& RandomVemora::stream() {
    if (!stream_) {
        eng::Log::warning("random is now initialized without seed");
        // The fallback seed is itself a draw, so it moves the engine's global stream on by one.
        stream_ = std::make_unique<eng::RandomStream>(static_cast<uint32_t>(eng::Random::stream().nextU32()));
    }
    return *stream_;
}

int RandomVemora::range(int a, int b) {
    int lo = std::min(a, b), hi = std::max(a, b);
    switch (debugRangeSetting) {
        case DebugRangeSetting::ForcedMaximum:
            // The upper bound is excluded, so bounds 5 and 2 give at most 4; equal bounds give
            // that number.
            return hi > lo ? hi - 1 : lo;
        case DebugRangeSetting::ForcedMinimum:
            return lo;
        default:
            return stream().range(lo, hi);
    }
}

float RandomVemora::range(float a, float b) {
    float lo = std::min(a, b), hi = std::max(a, b);
    switch (debugRangeSetting) {
        case DebugRangeSetting::ForcedMaximum:
            return hi;
        case DebugRangeSetting::ForcedMinimum:
            return lo;
        default:
            return stream().range(lo, hi);
    }
}

bool RandomVemora::coinFlip(bool useEngineStream) {
    return (useEngineStream ? eng::Random::range(0, 2) : range(0, 2)) == 1;
}

int VemoraMath::pingPong(int current, int max) {
    if (max <= 0) return 0;
    int period = 2 * max;
    int r = current % period;
    // The remainder keeps the sign of `current`, so it is lifted into 0..period-1 first: with max
    // 3, -1 becomes 5 and folds to 1, and 4 folds to 2.
    if (r < 0) r += period;
    return r <= max ? r : period - r;
}

eng::Quaternion RaidTools::randomYRotation() {
    return eng::Quaternion::euler(0.f, eng::Random::range(0.f, 360.f), 0.f);
}

eng::Quaternion RaidTools::flatLookRotation(eng::Vector3 from, eng::Vector3 to) {
    eng::Vector3 d = to - from;
    d.y = 0.f;
    return eng::Quaternion::lookRotation(d);  // a zero direction gives no turn
}

}  // namespace ruckmill
