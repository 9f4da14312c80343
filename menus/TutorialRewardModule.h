// The lesson's one-time bonus: the first menu entry after any round pays 250 coins and rains coins over the
// menu. The coins and the saved flag go together at once, so leaving the menu early can lose neither.
#pragma once

#include <cstdint>

#include "core/bus/AbstractModule.h"

namespace ruckmill {

class TutorialRewardModule : public AbstractModule {
public:
    static constexpr int32_t rewardAmount = 250;
    static constexpr const char* COIN_RAIN_TEMPLATE = "CoinRain";

    void handleEvent(const PEventPtr& thisEvent) override;

private:
    void reward();
};

}  // namespace ruckmill
