// Stand-in until the coins are built: only the switch the splash sets on the very first run.
#pragma once

namespace ruckmill {

class CoinSpawner {
public:
    static void setCoinsAllowed(bool allowed) { coinsAllowed_ = allowed; }
    static bool coinsAllowed() { return coinsAllowed_; }

private:
    static inline bool coinsAllowed_ = false;
};

}  // namespace ruckmill
