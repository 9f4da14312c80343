/*
 * Holds the three price lists as compile-time constants and hands each out by reference, so every
 * caller reads the same rows and nothing is built at run time. The weapons' row order is not the
 * order of myIndex: from the Chainsaw on the numbers run 8, 7, 11, 9, 10, so a row's position must
 * not stand in for its weapon number.
 */
#include "content/ui/ShopTable.h"

namespace ruckmill::content {

namespace {

// The lesson's bonus of 250 buys the first weapon; each next one is roughly a round or two more of saving.
constexpr std::array<ShopWeaponRow, 12> WEAPONS = {{
    {"UiInflatableBat", "Inflatable Bat", 0, 0, 0},
    {"UiBat", "Baseball Bat", 250, 0, 1},
    {"UiGolfClub", "Golf Club", 600, 0, 2},
    {"UiFireAxe", "Fire Axe", 1200, 0, 3},
    {"UiKatana", "Katana", 2000, 0, 4},
    {"UiHammer", "Sledgehammer", 3000, 0, 5},
    {"UiLightBlade", "Light Blade", 4500, 0, 6},
    {"UiChainSaw", "Chainsaw", 6500, 25, 8},
    {"UiBastardSword", "Bastard Sword", 9000, 25, 7},
    {"UiShotgun", "Shotgun", 12500, 50, 11},
    {"UiHammerLarge", "War Hammer", 15000, 50, 9},
    {"UiMiniGun", "Minigun", 25000, 100, 10},
}};

constexpr std::array<ShopHatRow, 10> HATS = {{
    {"UiFootball", "Football Helmet", 500, {0.85f, 0.2f, 0.2f, 1.f}},
    {"UiViking", "Viking Helmet", 1000, {0.6f, 0.6f, 0.65f, 1.f}},
    {"UiSanta", "Santa Hat", 1500, {0.9f, 0.1f, 0.1f, 1.f}},
    {"UiPirate", "Pirate Hat", 2000, {0.12f, 0.12f, 0.12f, 1.f}},
    {"UiTopHat", "Top Hat", 2500, {0.08f, 0.08f, 0.1f, 1.f}},
    {"UiVostel", "Vostel Cap", 3000, {0.2f, 0.45f, 0.85f, 1.f}},
    {"UiWizard", "Wizard Hat", 3500, {0.35f, 0.2f, 0.7f, 1.f}},
    {"UiJester", "Jester Hat", 4000, {0.95f, 0.75f, 0.1f, 1.f}},
    {"UiMushroom", "Mushroom Cap", 4500, {0.8f, 0.15f, 0.15f, 1.f}},
    {"UiSamurai", "Samurai Helmet", 6000, {0.55f, 0.1f, 0.1f, 1.f}},
}};

// Index 0 is a placeholder, so the first purchase reads index 1. Super Size bought in full costs
// 400 + 1200 + 3000 + 7000 = 11600.
constexpr std::array<ShopUpgradeRow, 5> UPGRADES = {{
    {"UiSuperSize", "Super Size", {0, 400, 1200, 3000, 7000}, {0.95f, 0.55f, 0.15f, 1.f}},
    {"UiDisco", "Frenzy", {0, 500, 1500, 3500, 8000}, {0.85f, 0.25f, 0.85f, 1.f}},
    {"UiCoffee", "Coffee", {0, 400, 1200, 3000, 7000}, {0.45f, 0.28f, 0.15f, 1.f}},
    {"UiFreeze", "Freeze", {0, 400, 1200, 3000, 7000}, {0.45f, 0.8f, 0.95f, 1.f}},
    {"UiWaterCooler", "Water Cooler", {0, 300, 900, 2500, 6000}, {0.3f, 0.55f, 0.95f, 1.f}},
}};

}  // namespace

// The array sizes are part of these return types, so a new row means raising the count here, at
// the table and in the header.
const std::array<ShopWeaponRow, 12>& shopWeapons() { return WEAPONS; }
const std::array<ShopHatRow, 10>& shopHats() { return HATS; }
const std::array<ShopUpgradeRow, 5>& shopUpgrades() { return UPGRADES; }

}  // namespace ruckmill::content
