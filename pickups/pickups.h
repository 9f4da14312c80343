// Public face of the pickups: coins, power-ups, effects, the round's displays and the break-piece and spark pools.
#pragma once

#include "pickups/BackgroundModule.h"
#include "pickups/CarTimerModule.h"
#include "pickups/CoinSpawnPoint.h"
#include "pickups/CoinSpawner.h"
#include "pickups/CollectableBouncyCoin.h"
#include "pickups/CollectableCoin.h"
#include "pickups/DamageParticles.h"
#include "pickups/EffectLibrary.h"
#include "pickups/EffectTextModule.h"
#include "pickups/FanfareModule.h"
#include "pickups/PowerupSpawner.h"
#include "pickups/Powerups.h"
#include "pickups/PropBreakPools.h"
#include "pickups/ScoreModule.h"
#include "pickups/TimerModule.h"
