// Stand-in until the hit-spark pool is built: a prop's spark colour and its count of bursts, and the
// pool's count of emitters given back by the effects.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

namespace ruckmill {

enum class ParticleType : int32_t { White = 0, LightGrey = 1, Grey = 2, Wood = 3, Wall = 4 };

class DamageParticles : public eng::Component {
public:
    ParticleType particleType = ParticleType::White;
    bool fromCenter = false;
    int bursts = 0;

    void setParticles(ParticleType type, bool sparkFromCenter = false) {
        particleType = type;
        fromCenter = sparkFromCenter;
    }
    void spawnParticles() { ++bursts; }

    static void removeActiveEmmiter();
    static int removedEmmiters();
};

}  // namespace ruckmill
