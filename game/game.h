// Public face of the game's wiring: the core's steps and module list, the boot and main scenes, the splash
// and its loading chain, the game's options and the final score line.
#pragma once

#include "game/GameWiring.h"
#include "game/boot/DestroyOnHubwardSplashEvent.h"
#include "game/boot/FinalScoreLine.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameOptions.h"
#include "game/boot/SplashModule.h"
