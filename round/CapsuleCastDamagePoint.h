// The minigun's hit-scan: an upright capsule swept 35 units ahead; each hit lands after a flight time that
// grows with the square of its distance.
#pragma once

#include "round/DamagePoint.h"

namespace ruckmill {

class CapsuleCastDamagePoint : public DamagePoint {
public:
    static inline float maxLength = 35.f;
    static inline float flyTime = 0.3f;

    FallofType forceFallof = FallofType::Constant;
    float height = 0.f;
    float castRadius = 0.f;
    float squareLength = 0.f;
    float bulletFlyTime = flyTime;
    bool ended = false;
    // The tracer launcher; the minigun sets it.
    eng::Handle<eng::GameObject> launcher;

    void awake() override;
    void onDestroy() override;
    void RecalculateSectors() override;
    void ApplyForces(int maxDamage, FallofType fallof) override;

    // Seconds a bullet flies to a target at this squared distance.
    float flightTime(float sqrDistance) const;

private:
    void onGameEnded();
    eng::Routine bullet(eng::Handle<eng::Collider> target, int damage, FallofType fallof);
};

}  // namespace ruckmill
