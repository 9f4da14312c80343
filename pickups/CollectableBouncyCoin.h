// A physics coin: a pooled "breakCoin" piece thrown by wrecks and bursts, pulled in by the magnet.
#pragma once

#include "pickups/CollectableItem.h"

namespace ruckmill {

class CollectableBouncyCoin : public CollectableItem {
public:
    static inline int coinAddition = 1;
    static inline bool doubled = false;
    // Each time a coin object becomes active, so the magnet tracks it.
    static inline eng::Event<eng::GameObject*> coinSpawned;
    static inline eng::Event<int> coinPickedUp;

    static void setDoubled(bool d) {
        doubled = d;
        coinAddition = d ? 2 : 1;
    }

    int coinValue = 1;

    void onEnable() override;
    void collect(eng::GameObject& collector) override;
    void OnPrepareScene() override;
};

}  // namespace ruckmill
