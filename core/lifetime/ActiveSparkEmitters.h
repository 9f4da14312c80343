// The count of spark emitters at work. It sits this low because the particle lifetime components give their
// emitter back through it, and they come before the spark pool in the build order.
#pragma once

namespace ruckmill {

struct ActiveSparkEmitters {
    static inline int count = 0;
    // A give-back with none counted leaves the count at zero.
    static void removeActive() {
        if (count > 0) --count;
    }
};

}  // namespace ruckmill
