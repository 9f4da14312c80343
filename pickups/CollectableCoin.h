// A coin placed in a room (a door coin): worth double, with a burst of gold where it was.
#pragma once

#include "pickups/CollectableItem.h"

namespace ruckmill {

class CollectableCoin : public CollectableItem {
public:
    static constexpr const char* EXPLOSION = "CoinExplosion";
    // The tutorial's coin lesson counts these.
    static inline eng::Event<int> coinPickedUp;

    int coinValue = 1;

    void collect(eng::GameObject& collector) override;
};

// The gold burst of a collected coin, a little above where it was.
void coinExplosionAt(eng::Vector3 position);

}  // namespace ruckmill
