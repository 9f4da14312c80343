// A bag that hands out each of its items once per cycle in random order. It is not reshuffled between
// cycles, so the last item of a cycle may come again first in the next.
#pragma once

#include <vector>

#include "core/util/ArrayTools.h"
#include "platform/os/Log.h"
#include "platform/random/Random.h"

namespace ruckmill {

template <typename T>
class ShuffleBag {
public:
    explicit ShuffleBag(int size) { types.reserve(size > 0 ? static_cast<size_t>(size) : 0); }
    explicit ShuffleBag(const std::vector<T>& items) : types(items) { shuffleAll(); }

    void Add(const T& object, int quantity) {
        for (int i = 0; i < quantity; ++i) types.push_back(object);
        ResetCursor();
    }
    void shuffleAll() {
        ArrayTools::shuffle(types);
        ResetCursor();
    }
    void ResetCursor() { cursorMax = cursorCurrent = static_cast<int>(types.size()) - 1; }

    // The default value, with a warning, for an empty bag.
    T getNext() {
        if (types.empty()) {
            eng::Log::warning("ShuffleBag.getNext on an empty bag");
            return T{};
        }
        if (cursorCurrent <= 0) {
            ResetCursor();
            return types[0];
        }
        int index = eng::Random::range(0, cursorCurrent);
        T taken = types[static_cast<size_t>(index)];
        ArrayTools::swapAt(types, static_cast<size_t>(index), static_cast<size_t>(cursorCurrent));
        --cursorCurrent;
        return taken;
    }

    int size() const { return static_cast<int>(types.size()); }

    std::vector<T> types;
    int cursorMax = -1;
    int cursorCurrent = -1;
};

}  // namespace ruckmill
