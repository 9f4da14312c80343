// Registers the world's content: every prop template, the room layouts of the level, special, mode and
// tutorial folders, the wreck, the break pieces, the first room's back wall and the character's stand-in figure.
#pragma once

#include <string_view>

#include "platform/scene/GameObject.h"
#include "props/PropType.h"

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

void registerPropContent(eng::ResourceRegistry& registry);
void registerRoomContent(eng::ResourceRegistry& registry);
void registerBreakContent(eng::ResourceRegistry& registry);
void registerPickupContent(eng::ResourceRegistry& registry);
void registerCarContent(eng::ResourceRegistry& registry);
// The Car mode's car and the vending machine in its room.
inline constexpr const char* CAR_PATH = "CarMode/Car";
inline constexpr const char* VENDING_MACHINE_PATH = "CarMode/VendingMachine";
void buildCar(eng::GameObject& root);
void buildVendingMachine(eng::GameObject& root);
void registerPrinterContent(eng::ResourceRegistry& registry);
// The printer mode's arena: its room and the printer its carousels drop.
inline constexpr const char* PRINTER_ARENA_PATH = "NewRoomLoaderFolder/Modes/JamLoader";
inline constexpr const char* PRINTER_PATH = "PrinterJam/Printer";
// The carousels, the column and the power-up spots, into the arena's room.
void buildPrinterArena(eng::GameObject& room);
// The pickups rooms place themselves, beside the four of the power-up spots.
inline constexpr const char* DIAMOND_PATH = "Collectables/Diamond";
inline constexpr const char* COIN_BURST_PATH = "Collectables/CoinBurst";
inline constexpr const char* DOUBLE_POINTS_PATH = "Collectables/DoublePoints";
// Builds the pickup of that path into the object; false for a path that is no pickup.
bool buildPickup(std::string_view path, eng::GameObject& root);
// The physics coin's part on the "breakCoin" piece, and the character's collector and magnet.
void makeBouncyCoin(eng::GameObject& root);
void addCoinComponents(eng::GameObject& character);
// The prop's pieces and particles on death, by its template path and type.
void addPropDeaths(std::string_view path, PropType type, eng::GameObject& root);

inline void registerWorldContent(eng::ResourceRegistry& registry) {
    registerPropContent(registry);
    registerRoomContent(registry);
    registerBreakContent(registry);
    registerPickupContent(registry);
    registerCarContent(registry);
    registerPrinterContent(registry);
}

}  // namespace ruckmill::content
