// The minigun's muzzle: while enabled it sprays tracers into the distance every 10 to 40 ms, flashes the
// muzzle and ejects shells. It is only for show: the tracers do not follow the real hits.
#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "round/CapsuleCastDamagePoint.h"

namespace eng {
class ParticleSystem;
}

namespace ruckmill {

class ProjectilePool;

class ProjectileLauncher : public eng::Component {
public:
    eng::Handle<ProjectilePool> m_pool;
    float maxDistance = CapsuleCastDamagePoint::maxLength;
    float maxTime = CapsuleCastDamagePoint::flyTime;
    float lastTime = 0.f;
    float minDelay = 0.001f;
    eng::Handle<eng::ParticleSystem> shellEmiter;
    eng::Handle<eng::GameObject> muzzle;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void shootFake();
    void shootProjectile(eng::Vector3 target, float time);
};

}  // namespace ruckmill
