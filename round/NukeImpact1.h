// The area impact a nuke's effect carries: the moment it appears it finds every breakable body within its
// reach and, after a delay that grows with the squared distance, damages it and throws it outwards. It deals
// its hits through the damage base, as the shapes do, but its reach and falloff are its own.
#pragma once

#include <string>

#include "core/GameLayers.h"
#include "round/DamagePoint.h"

namespace ruckmill {

class NukeImpact1 : public DamagePoint {
public:
    // The room's door is struck after everything else, so the next room opens on a wrecked one.
    static constexpr const char* DOOR_NAME = "--Door";
    static constexpr float DOOR_EXTRA_DELAY = 0.1f;
    static constexpr float REMOVAL_EXTRA_DELAY = 2.f;
    // Weak devices leave the desk items out of the query.
    static constexpr uint32_t LOW_TIER_LAYERS = layerMask(GameLayer::Props, GameLayer::Heavy);

    std::string audioEffectName = "Explosion";
    float maxAreaDamage = 300.f;
    float minAreaDamage = 0.f;
    float areaImpactForce = 36.f;
    float areaUpwardsModifier = 1.f;
    float minTime = 0.3f;
    float maxTime = 0.6f;
    float maxDistance = 0.f;
    bool affectFrenzyBuildUp = false;

    NukeImpact1() { radius = 15.f; }

    void awake() override;
    void start() override;
    void onDestroy() override;
    // The reach is the template's, not the scale's, and the double-size power-up does not grow it.
    void RecalculateSectors() override;

    void impact();
    // Both blend by the squared distance over the squared reach: half the reach is a quarter of the way.
    float getDamage(float sqrDistance) const;
    float getTime(float sqrDistance) const;
    // Props it destroys feed the frenzy meter only when the template says so.
    static void removeBuildup(eng::GameObject& object);
    void onGameEnded();

    bool hasImpacted() const { return impacted_; }
    bool isLeaving() const { return leaving_; }

private:
    eng::Routine strike(eng::Handle<eng::Collider> target, float damage, float delay);
    eng::Routine selfDestruction();
    void leave();

    // An impact acts once, and goes once: its object is still there for the rest of the frame it was
    // destroyed in, and both round-end events may reach it in that frame.
    bool impacted_ = false;
    bool leaving_ = false;
};

}  // namespace ruckmill
