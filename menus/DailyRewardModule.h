// One reward of coins per local calendar day, announced on the menu's banner (more on Fridays), and the
// count of days in a row. A reward found due is saved as due until it is paid, so leaving the game between
// the check and the menu keeps it.
#pragma once

#include <string>

#include "core/bus/AbstractModule.h"

namespace ruckmill {

class DailyRewardModule : public AbstractModule {
public:
    static constexpr const char* COIN_RAIN_TEMPLATE = "CoinRain";

    bool shouldClaimReward = false;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    // Run at start and on every return from the background.
    void checkForReward();
    // Pays a due reward once a round has been played.
    void claimReward();

private:
    void onResume();
    bool subscribed_ = false;
};

}  // namespace ruckmill
