// Stand-in until 3D touch input is built: the layer mask the core sets and the per-frame refill, counted.
#pragma once

#include <cstdint>

namespace ruckmill {

class TouchManager3D {
public:
    static void update() { ++updates; }
    static inline uint32_t uiLayerMask = 0;
    static inline int updates = 0;
};

}  // namespace ruckmill
