#include "pickups/DamageParticles.h"

#include "core/lifetime/SparkEmitters.h"

namespace ruckmill {

void DamageParticles::removeActiveEmmiter() { SparkEmitters::removeActive(); }

int DamageParticles::removedEmmiters() { return SparkEmitters::removed; }

}  // namespace ruckmill
