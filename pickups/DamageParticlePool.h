// The pool of hit-spark emitters: three of each colour made once at load, parked far outside the level and
// used in turn, so a hit never creates an object.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class DamageParticlePool : public eng::Component {
public:
    static constexpr eng::Vector3 storagePosition{-9999.f, -9999.f, -9999.f};
    static constexpr std::string_view poolsPath = "Effects/ParticleHit/";
    static constexpr int poolSize = 3;
    static constexpr std::array<std::string_view, 6> itemList = {"ParticleHit_White",     "ParticleHit_DarkGrey",
                                                                 "ParticleHit_Grey",      "ParticleHit_Red",
                                                                 "ParticleHit_Turquoise", "ParticleHit_Wood"};

    void awake() override;
    void onDestroy() override;

    static DamageParticlePool* instance() { return instance_.get(); }
    // Plays the next emitter of that colour at the position; the oldest of the three is cut short when needed.
    static void Execute(std::string_view name, eng::Vector3 position);

    // The emitter the next spray of that colour will use; none for an unknown name.
    eng::ParticleSystem* next(std::string_view name) const;
    eng::GameObject* poolParent() const { return poolParent_.get(); }

private:
    struct Pool {
        std::string_view name;
        std::vector<eng::Handle<eng::ParticleSystem>> emitters;
        size_t front = 0;
    };
    Pool* find(std::string_view name);
    const Pool* find(std::string_view name) const;

    static inline eng::Handle<DamageParticlePool> instance_;
    std::vector<Pool> pools_;
    eng::Handle<eng::GameObject> poolParent_;
};

}  // namespace ruckmill
