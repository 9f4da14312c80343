// Whether coins may appear this round, and the door coin: breaking a door places one coin in some rooms.
#pragma once

#include <vector>

#include "platform/scene/Object.h"

namespace ruckmill {

class CoinSpawnPoint;

class CoinSpawner {
public:
    static constexpr const char* COIN_PATH = "Collectables/Coin";

    static inline bool areCoinsAllowed = false;

    // Once when the round module loads: no coins and no door handler until a round allows them.
    static void oneTimeInitialization();
    static void setCoinsAllowed(bool allowed);
    static bool coinsAllowed() { return areCoinsAllowed; }
    static bool doorHandlerAttached() { return doorHandlerAttached_; }

    // The door rule: even rooms that are neither multiples of 4 nor of 3 (2, 10, 14, 22, ...).
    static bool isCoinRoom(int room) { return room % 2 == 0 && room % 4 != 0 && room % 3 != 0; }
    // The door handler, told the newest room's number and coin points once its door broke; nothing while
    // coins are not allowed.
    static void onDoorBroken(int newestRoom, const std::vector<eng::Handle<CoinSpawnPoint>>& points);

private:
    static inline bool doorHandlerAttached_ = false;
};

}  // namespace ruckmill
