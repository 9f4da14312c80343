/*
 * Keeps one program-wide count of emitters given back, which only grows.
 */
#include "props/DamageParticles.h"

namespace ruckmill {

namespace {
int removed = 0;
}

void DamageParticles::removeActiveEmmiter() { ++removed; }

int DamageParticles::removedEmmiters() { return removed; }

}  // namespace ruckmill
