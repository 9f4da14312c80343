// Registers the gear shop's templates: the tab button, the lock, the weapon, hat and upgrade items and the
// wearable hats that the round and the menu avatar put on.
#pragma once

namespace eng {
class ResourceRegistry;
}

namespace ruckmill::content {

void registerShopContent(eng::ResourceRegistry& registry);

}  // namespace ruckmill::content
