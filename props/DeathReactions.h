// Stand-ins until the break spawner is built: the archetypes' death reactions, doing nothing yet.
#pragma once

#include "props/AbstractDeathPiece.h"

namespace ruckmill {

// Stand-in: will burst the prop into pooled break pieces with a blast.
class ExplosiveDeath : public AbstractDeathPiece {};
// Stand-in: will crumble the prop into pieces and smoke.
class SmokyDeath : public AbstractDeathPiece {};
// Stand-in: will set off the fire extinguisher's area blast.
class NukeDeath : public AbstractDeathPiece {};

}  // namespace ruckmill
