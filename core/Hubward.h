// Stand-in for the core object's screen statics until the core lands on this branch.
#pragma once

namespace ruckmill {

struct Hubward {
    static inline float screenScaleFactor = 1.f;
    static inline float screenInverseScaleFactor = 1.f;
};

}  // namespace ruckmill
