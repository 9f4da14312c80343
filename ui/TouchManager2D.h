// Stand-in until 2D touch input is built: the per-frame refill the core calls, counted.
#pragma once

namespace ruckmill {

class TouchManager2D {
public:
    static void update() { ++updates; }
    static inline int updates = 0;
};

}  // namespace ruckmill
