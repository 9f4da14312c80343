// The gear shop's tabs; the tab buttons raise them on the bus, so they live in the core.
#pragma once

#include <cstdint>

namespace ruckmill {

// Accessories is the tab titled "HATS"; NotSet while the shop is closed.
enum class ShopState : int32_t { Weapons = 0, Accessories = 1, Upgrades = 2, NotSet = 3 };

}  // namespace ruckmill
