// A prop's hit sparks: the colour its material throws and the spot they fly from, played by the spark pool.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace ruckmill {

enum class ParticleType : int32_t { Wall = 0, White = 1, Grey = 2, LightGrey = 3, Wood = 4, Red = 5 };

class DamageParticles : public eng::Component {
public:
    ParticleType myType = ParticleType::Wall;
    bool fromCenter = false;

    void setParticles(ParticleType type, bool sparkFromCenter = false) {
        myType = type;
        fromCenter = sparkFromCenter;
    }
    // At the prop's top, or halfway up with fromCenter.
    void explodeParticles();
    void explodeParticles(eng::Vector3 point);
    eng::Vector3 sparkSpot() const;

    static std::string_view getEffectName(ParticleType type);
    static void removeActiveEmmiter();
};

}  // namespace ruckmill
