// Public face of the online services: the game service (sign-in, achievements, a leaderboard).
#pragma once

#include "platform/services/GameService.h"
