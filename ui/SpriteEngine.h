// Stand-in until the sprite pool is built: slots handed out and freed, with each slot's scale tween noted,
// so the splash logo's life and timing can be followed.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace ruckmill {

class SpriteEngine {
public:
    struct Slot {
        bool used = false;
        int frame = -1;
        eng::Vector3 position;
        bool scaleTween = false;
    };

    void reset(std::string atlas, int capacity) {
        atlas_ = std::move(atlas);
        slots_.assign(static_cast<size_t>(capacity > 0 ? capacity : 0), Slot{});
    }
    // -1 when the pool is full.
    int addSprite(eng::Vector3 position, int frame) {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (!slots_[i].used) {
                slots_[i] = Slot{true, frame, position, false};
                return static_cast<int>(i);
            }
        return -1;
    }
    void removeSprite(int id) {
        if (valid(id)) slots_[static_cast<size_t>(id)] = Slot{};
    }
    void tweenScale(int id, eng::Vector3 /*from*/, eng::Vector3 /*to*/, float /*seconds*/, const char* /*easing*/) {
        if (valid(id)) slots_[static_cast<size_t>(id)].scaleTween = true;
    }
    void removeTweens(int id) {
        if (valid(id)) slots_[static_cast<size_t>(id)].scaleTween = false;
    }
    int liveCount() const {
        int n = 0;
        for (const Slot& s : slots_) n += s.used ? 1 : 0;
        return n;
    }
    const Slot* slot(int id) const { return valid(id) ? &slots_[static_cast<size_t>(id)] : nullptr; }

private:
    bool valid(int id) const { return id >= 0 && static_cast<size_t>(id) < slots_.size() && slots_[static_cast<size_t>(id)].used; }
    std::string atlas_;
    std::vector<Slot> slots_;
};

}  // namespace ruckmill
