// Stand-in until the coins are built: the switch that allows them and the one-time set-up call.
#pragma once

namespace ruckmill {

class CoinSpawner {
public:
    static void setCoinsAllowed(bool allowed) { coinsAllowed_ = allowed; }
    static bool coinsAllowed() { return coinsAllowed_; }
    // Stand-in: will prepare the coin bags once per run.
    static void oneTimeInitialization() {}

private:
    static inline bool coinsAllowed_ = false;
};

}  // namespace ruckmill
