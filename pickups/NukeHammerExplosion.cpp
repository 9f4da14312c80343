/*
 * On start it reads its own position once and fires both emitters there, without turning them.
 */
#include "pickups/NukeHammerExplosion.h"

#include "pickups/ParticleKinds.h"
#include "platform/scene/Transform.h"

namespace ruckmill {

void NukeHammerExplosion::start() {
    eng::Vector3 at = transform().position();
    ShockWaveNuke::emitParticle(at, eng::Quaternion::identity());
    DarkSmokesNuke::emitParticle(at, eng::Quaternion::identity());
}

}  // namespace ruckmill
