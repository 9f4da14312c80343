// A seedable random source of its own, with a setting that forces the extremes for debugging; and two small
// helpers of the same family. Kept for content that may use them; the game draws from the engine's stream.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/util/ArrayTools.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"

namespace ruckmill {

enum class DebugRangeSetting : int { Random = 0, ForcedMaximum = 1, ForcedMinimum = 2 };

class RandomVemora {
public:
    static void setSeed(uint32_t seed);
    static inline DebugRangeSetting debugRangeSetting = DebugRangeSetting::Random;
    // Whole numbers exclude the upper bound, reals include both; bounds may come in either order.
    static int range(int a, int b);
    static float range(float a, float b);
    static bool coinFlip(bool useEngineStream = false);
    static void reset() { stream_.reset(); }

private:
    static eng::RandomStream& stream();
    static inline std::unique_ptr<eng::RandomStream> stream_;
};

struct VemoraMath {
    // Folds `current` into 0..max and back again, with a period of 2 × max.
    static int pingPong(int current, int max);
};

struct RaidTools {
    static eng::Quaternion randomYRotation();
    // The rotation that looks from one point to the other in the horizontal plane.
    static eng::Quaternion flatLookRotation(eng::Vector3 from, eng::Vector3 to);
    template <typename T>
    static void shuffle(std::vector<T>& items) {
        ArrayTools::shuffle(items);
    }
};

}  // namespace ruckmill
