/*
 * Each die() takes a place from the dying prop's transform and bursts effects there, through the
 * effect library or the emitter kinds. Offsets added to the position run along the world axes and
 * ignore the prop's rotation, while points passed through transformPoint turn with the prop.
 * Nothing is remembered between deaths, so a reaction's result depends only on its fields, the
 * transform and, for two of them, the performance tier.
 */
#include "props/DeathReactions.h"

#include "core/boot/TheDevice.h"
#include "pickups/EffectLibrary.h"
#include "pickups/ParticleKinds.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {
namespace {

const eng::Quaternion NO_TURN = eng::Quaternion::identity();
// The emitters' cones point along their forward: this turns it to the sky.
const eng::Quaternion FACING_UP = eng::Quaternion::euler(-90.f, 0.f, 0.f);

}  // namespace

void SmokyDeath::die() { EffectLibrary::CreateSmoke(transform().position() + offset); }

void ExplosiveDeath::die() { EffectLibrary::CreateExplosion(transform().position() + effectOffset); }

void ExlposiveDeathSmall::die() {
    eng::Vector3 at = transform().position() + offset;
    // Smoke comes only above tier 1; the shock wave below bursts on every tier.
    if (TheDevice::performanceTier > 1) Smoke2Emiter::emitParticle(at, NO_TURN);
    ShockWaveMini::emitParticle(at, NO_TURN);
}

void NukeDeath::die() {
    eng::Vector3 p = transform().position();
    // Only x and z follow the prop. The height is fixed, so a prop dying at y = 3 still bursts at
    // 0.5.
    eng::Vector3 at{p.x, 0.5f, p.z};
    if (TheDevice::performanceTier > 1) SchockWaveLarge::emitParticle(at, NO_TURN);
    DarkSmokesLarge::emitParticle(at, NO_TURN);
    EffectLibrary::getObject("Nuke2", at, transform().rotation(), true);
}

void MonitorDeath::die() {
    eng::Vector3 at = transform().position() + offset;
    ElectricHitEmiter::emitParticle(at, NO_TURN);
    ElectricityEmiter::emitParticle(at, NO_TURN);
    Smoke2Emiter::emitParticle(at, NO_TURN);
}

void PaperDeath::die() { PaperEmiterSingleton::emitParticle(transform().position(), FACING_UP); }

void PlantDeath::die() { LeafEmiter::emitParticle(transform().position(), FACING_UP); }

void ChairDeath::die() { ChairMeshparticlesSingleton::emitParticle(transform().position(), transform().rotation()); }

void ChairWheelDeath::die() {
    // One burst for each spot, none for an empty list; the spot's own localRotation plays no part
    // here.
    for (const RandomPositionSpawn& spot : randomEffectTargets)
        WheelParticlesSingleton::emitParticle(transform().transformPoint(spot.localPosition), NO_TURN);
}

void DarkWoodDeath::die() { DarkWoodParticlesSingleton::emitParticle(transform().position(), NO_TURN); }

void ServerParticlesDeath::die() { ServerMeshParticles::emitParticle(transform().position(), NO_TURN); }

void TableMeshDeath::die() {
    if (smallTable)
        TableSmallMeshParticleSingleton::emitParticle(transform().position(), transform().rotation());
    else
        TableMeshParticleSingleton::emitParticle(transform().position(), transform().rotation());
}

void SingleColorMeshParticleDeath::die() {
    eng::Vector3 at = transform().transformPoint(localSpawnPoint);
    // There is no default case: a value outside the three colours bursts nothing.
    switch (m_type) {
        case particleType::white:
            WhiteMeshPartilcesSingleton::emitParticle(at, FACING_UP);
            break;
        case particleType::black:
            BlackMeshParticlesSingleton::emitParticle(at, FACING_UP);
            break;
        case particleType::red:
            RedMeshParticlesSingleton::emitParticle(at, FACING_UP);
            break;
    }
}

void WhiteMeshParticleDeath::die() {
    PlainWhiteMeshParticles::emitParticle(transform().transformPoint(localPosition), FACING_UP);
}

}  // namespace ruckmill
