// In-place shuffles and random picks over the engine's global random stream.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/random/Random.h"

namespace ruckmill {

class ArrayTools {
public:
    // Swaps by value, so lists of bool (packed bits) shuffle too.
    template <typename List>
    static void swapAt(List& items, size_t i, size_t j) {
        auto held = static_cast<typename List::value_type>(items[i]);
        items[i] = static_cast<typename List::value_type>(items[j]);
        items[j] = held;
    }
    // Fisher-Yates from the end.
    template <typename List>
    static List& shuffleInPlace(List& items) {
        for (size_t i = items.size(); i-- > 1;) {
            size_t j = static_cast<size_t>(eng::Random::range(0, static_cast<int>(i) + 1));
            swapAt(items, i, j);
        }
        return items;
    }
    template <typename T>
    static std::span<T> shuffle(std::span<T> items) {
        return shuffleInPlace(items);
    }
    template <typename T>
    static std::vector<T>& shuffle(std::vector<T>& items) {
        return shuffleInPlace(items);
    }
    // The same seed and size give the same order; the game's other draws are not disturbed.
    template <typename T>
    static std::vector<T>& shuffle(std::vector<T>& items, int tempRandomSeed) {
        eng::RandomState saved = eng::Random::state();
        eng::Random::initState(static_cast<uint32_t>(tempRandomSeed));
        shuffleInPlace(items);
        eng::Random::setState(saved);
        return items;
    }

    // The default value for an empty list.
    template <typename T>
    static T getRandomFromArray(std::span<const T> items) {
        if (items.empty()) return T{};
        return items[static_cast<size_t>(eng::Random::range(0, static_cast<int>(items.size())))];
    }
    template <typename T>
    static T getRandomFromList(const std::vector<T>& items) {
        return getRandomFromArray(std::span<const T>(items));
    }

    template <typename T>
    static bool arrayContains(std::span<const T> items, const T& value) {
        for (size_t i = items.size(); i-- > 0;)
            if (items[i] == value) return true;
        return false;
    }
};

}  // namespace ruckmill
