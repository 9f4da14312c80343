// The minigun's tracers: a ring of pooled streaks under a holder of the pool's own, fired in turn, so that a
// shot past the last one takes over the oldest even while it still flies.
#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class Projectile;

class ProjectilePool : public eng::Component {
public:
    static constexpr const char* TEMPLATE = "MeleeWeapons/Minigun/Projectile/Projectile";
    static constexpr const char* HOLDER = "projectiles";
    static constexpr eng::Vector3 HOLDER_POSITION{-99999.f, -9999.f, -9999.f};
    static constexpr int projektileCount = 30;

    // Each pool has its own: a character rebuilt in one call tears its old pool down at the end of the frame,
    // which must not take the new pool's tracers with it.
    eng::Handle<eng::GameObject> projectileParent;

    void awake() override;
    void onDestroy() override;
    // The tracer at the head of the ring goes to its tail and flies; none when the pool is empty.
    Projectile* shootProjectile(eng::Vector3 from, eng::Vector3 to, float time);
    int queuelength() const { return static_cast<int>(projectiles_.size()); }
    Projectile* at(int index) const;

private:
    std::vector<eng::Handle<Projectile>> projectiles_;
    size_t head_ = 0;
};

}  // namespace ruckmill
