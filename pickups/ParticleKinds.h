// The particle kinds, one pre-placed emitter each under "EffectsStatic/", named like the class.
#pragma once

#include "pickups/StaticParticleEffect.h"

namespace ruckmill {

// Each class passes itself to its base template, so each kind gets an instantiation of its own and
// shares no static member of that base with another kind.
#define RUCKMILL_PARTICLE_KIND(Name) \
    class Name final : public StaticParticleSingleton<Name> {};

// A new kind is one more line here, above the #undef. Since the emitters are named like the
// classes, the spellings have to stay as they are; changing one here means renaming the emitter
// too.
RUCKMILL_PARTICLE_KIND(BlackMeshParticlesSingleton)
RUCKMILL_PARTICLE_KIND(ChairMeshparticlesSingleton)
RUCKMILL_PARTICLE_KIND(DarkSmokesLarge)
RUCKMILL_PARTICLE_KIND(DarkSmokesNuke)
RUCKMILL_PARTICLE_KIND(DarkWoodParticlesSingleton)
RUCKMILL_PARTICLE_KIND(ElectricHitEmiter)
RUCKMILL_PARTICLE_KIND(ElectricityEmiter)
RUCKMILL_PARTICLE_KIND(ExplosionDarkSmokes)
RUCKMILL_PARTICLE_KIND(LeafEmiter)
RUCKMILL_PARTICLE_KIND(PaperEmiterSingleton)
RUCKMILL_PARTICLE_KIND(PlainWhiteMeshParticles)
RUCKMILL_PARTICLE_KIND(RedMeshParticlesSingleton)
RUCKMILL_PARTICLE_KIND(SchockWaveLarge)
RUCKMILL_PARTICLE_KIND(ServerMeshParticles)
RUCKMILL_PARTICLE_KIND(ShockWave)
RUCKMILL_PARTICLE_KIND(ShockWaveMini)
RUCKMILL_PARTICLE_KIND(ShockWaveNuke)
RUCKMILL_PARTICLE_KIND(Smoke2Emiter)
RUCKMILL_PARTICLE_KIND(TableMeshParticleSingleton)
RUCKMILL_PARTICLE_KIND(TableSmallMeshParticleSingleton)
RUCKMILL_PARTICLE_KIND(WheelParticlesSingleton)
RUCKMILL_PARTICLE_KIND(WhiteMeshPartilcesSingleton)

#undef RUCKMILL_PARTICLE_KIND

}  // namespace ruckmill
