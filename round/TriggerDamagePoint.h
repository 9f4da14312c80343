// The chain saw's blade: while switched on it saws every body touching its trigger, one frame's worth of
// damage on every third frame, and keeps pushing them up and along.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"
#include "round/DamagePoint.h"

namespace ruckmill {

class TriggerDamagePoint : public DamagePoint {
public:
    static constexpr int TARGET_CAPACITY = 30;
    static constexpr float HIT_END_DELAY = 0.2f;
    static constexpr eng::Vector3 forceAddition{0.f, -2.f, 0.f};

    eng::Handle<eng::Collider> m_collider;
    int colliderCount = 0;
    int damagePerSecond = 700;
    bool currentlyHitting = false;
    bool dispatchedHitting = false;
    std::vector<eng::Handle<eng::Rigidbody>> hitTargets;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

private:
    eng::Routine hitEnd();
};

}  // namespace ruckmill
