// The screen states and the game modes.
#pragma once

#include <cstdint>

namespace ruckmill {

enum class HubwardState : int32_t {
    Splash = 0,
    Menu = 1,
    Shop = 2,
    Game = 3,
    QuitConfirmation = 4,
    LevelSelection = 5
};

// No mode has the value 1.
enum class GameMode : int32_t { Normal = 0, Pointless = 2, PrinterJam = 3, Car = 4 };

}  // namespace ruckmill
