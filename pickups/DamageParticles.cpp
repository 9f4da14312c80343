/*
 * Turns a prop's material into an effect name and finds the spot for its sparks, then leaves the
 * playing to DamageParticlePool. A caller's point is used as given; otherwise the spot comes from
 * the prop's pivot and collider.
 */
#include "pickups/DamageParticles.h"

#include "core/lifetime/ActiveSparkEmitters.h"
#include "pickups/DamageParticlePool.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

// The names must match the pool's itemList, or nothing plays. Mind the greys: Grey gives the dark
// grey effect and LightGrey the plain one. Wall and values outside the enum end up as turquoise.
std::string_view DamageParticles::getEffectName(ParticleType type) {
    switch (type) {
        case ParticleType::White:
            return "ParticleHit_White";
        case ParticleType::Grey:
            return "ParticleHit_DarkGrey";
        case ParticleType::LightGrey:
            return "ParticleHit_Grey";
        case ParticleType::Wood:
            return "ParticleHit_Wood";
        case ParticleType::Red:
            return "ParticleHit_Red";
        case ParticleType::Wall:
            break;
    }
    return "ParticleHit_Turquoise";
}

eng::Vector3 DamageParticles::sparkSpot() const {
    eng::Vector3 spot = transform().position();
    // The pivot sits at the prop's foot, so the collider's height lifts the sparks to where the hit shows.
    if (auto* c = getComponent<eng::Collider>()) {
        // Extents are half sizes: a collider 3 high gives 1.5, so the sparks rise by 3, or by 1.5
        // with fromCenter.
        float half = c->bounds().extents.y;
        spot.y += fromCenter ? half : 2.f * half;
    }
    return spot;
}

void DamageParticles::explodeParticles() { DamageParticlePool::Execute(getEffectName(myType), sparkSpot()); }

void DamageParticles::explodeParticles(eng::Vector3 point) {
    DamageParticlePool::Execute(getEffectName(myType), point);
}

void DamageParticles::removeActiveEmmiter() { ActiveSparkEmitters::removeActive(); }

}  // namespace ruckmill
