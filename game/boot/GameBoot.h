// Starts the game on an engine: the boot scene (index 0) and the main scene (index 1), then the boot scene.
#pragma once

#include <ostream>

#include "game/boot/GameOptions.h"

namespace eng {
class Engine;
}

namespace ruckmill {

// `out` receives the event trace when the options ask for it, and each round's final score line.
void startGame(eng::Engine& engine, const GameOptions& options, std::ostream* out = nullptr);

// The scenes, for tests that build one on their own.
void buildBootScene();
void buildMainScene();
// The world camera, the round's camera rig with its points, the light and the collider table.
void buildWorldCameraAndRig();

}  // namespace ruckmill
