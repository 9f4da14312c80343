// The gear shop's price lists: the weapons (by template, with the round's weapon number), the hats and the
// upgrades with their level prices.
#pragma once

#include <array>
#include <cstdint>

#include "platform/math/Vector.h"

namespace ruckmill::content {

struct ShopWeaponRow {
    const char* templateName;  // "UiKatana"; without "Ui" it names the round's weapon
    const char* displayName;
    int32_t prize;
    int32_t activatePrize;  // charged when a used weapon goes into a round
    int32_t myIndex;        // the round's weapon number
};

struct ShopHatRow {
    const char* templateName;  // "UiViking"; without "Ui" the wearable hat
    const char* displayName;
    int32_t prize;
    eng::Color colour;
};

struct ShopUpgradeRow {
    const char* templateName;
    const char* displayName;
    std::array<int32_t, 5> costOfLevelUp;  // entry 0 unused; four levels to buy
    eng::Color colour;
};

const std::array<ShopWeaponRow, 12>& shopWeapons();
const std::array<ShopHatRow, 10>& shopHats();
const std::array<ShopUpgradeRow, 5>& shopUpgrades();

}  // namespace ruckmill::content
