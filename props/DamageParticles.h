// The hit-spark pool's count of active emitters, as the effects that give an emitter back reach it.
#pragma once

namespace ruckmill {

// Stand-in until the hit-spark pool is built: it only counts the emitters given back.
class DamageParticles {
public:
    static void removeActiveEmmiter();
    static int removedEmmiters();
};

}  // namespace ruckmill
