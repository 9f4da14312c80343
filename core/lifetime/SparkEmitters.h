// Stand-in until the hit-spark pool is built (the destruction work replaces it with the pool's own count):
// the count of spark emitters given back. It lives here because the particle lifetime components, below
// the pool, give their emitter back through it.
#pragma once

namespace ruckmill {

struct SparkEmitters {
    static inline int removed = 0;
    static void removeActive() { ++removed; }
};

}  // namespace ruckmill
