// The two pools the round module adds at load.
#pragma once

#include "pickups/DamageParticlePool.h"
#include "pickups/PropBreakPool.h"
