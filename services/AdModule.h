// When the menu offers the rewarded advertisement behind the coin guy: the check on every menu entry, the
// popup two seconds after a trigger, the show request when it is touched, and the lottery's success, raised
// only once the provider reports the view completed while the menu is still open. Leaving the menu or
// entering mode selection cancels a pending retry.
#pragma once

#include "core/ads/IAdService.h"
#include "core/bus/AbstractModule.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {

class AdModule : public AbstractModule {
public:
    static constexpr const char* COIN_GUY_TEMPLATE = "CoinManClippy";
    static constexpr float COIN_GUY_DELAY = 2.f;
    static constexpr int REWARD_AMOUNT_FROM_AD = 25;

    // Development runs only: the first menu entry asks for the rewarded view at once.
    static inline bool developmentBreak = false;

    eng::Handle<eng::GameObject> coinguyClippy;
    bool adsDisabled = true;
    int fanfareParameter = 0;
    // A coin-guy view was requested and has not ended yet.
    bool awaitingReward = false;

    void awake() override;
    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

private:
    void coinGuyCheck();
    void openCoinGuyAdvert();
    void hidePopup();
    void showCoinGuyLater();
    void onViewEnded(AdPlacement placement, AdViewEnd end);
    eng::Routine coinGuyPopup(float delay);

    bool subscribed_ = false;
};

}  // namespace ruckmill
