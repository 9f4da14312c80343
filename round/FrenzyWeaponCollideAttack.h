// The whirlwind of a frenzy: a trigger on the weapon that hits every prop it touches for 200 and throws it.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

namespace ruckmill {

class FrenzyWeaponCollideAttack : public eng::Component {
public:
    static constexpr eng::Vector3 forceAddition{0.f, -2.f, 0.f};
    static constexpr float BLAST_RADIUS = 30.f;

    float damage = 200.f;
    float force = 160.f;
    float damageMultiplier = 1.f;

    void awake() override;
    void onDestroy() override;
    void onTriggerEnter(eng::Collider& other) override;
    const eng::MessageTable* messageTable() const override;

    void enableWeapon(bool on);

private:
    void onBonusSizeStarted() { damageMultiplier = 3.f; }
    void onBonusSizeEnded() { damageMultiplier = 1.f; }
};

}  // namespace ruckmill
