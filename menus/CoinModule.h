// The player's wallet: the one writer of the saved balance and of the two coin statistics. Coins collected
// in a round count on the in-round counter and are banked when the round ends; all other coins go into the
// balance at once. It also draws the in-round counter, the shop's coin label and the menu's coin result.
#pragma once

#include <cstdint>

#include "core/bus/AbstractModule.h"
#include "platform/math/Vector.h"
#include "ui/q2d/Q2DString.h"

namespace ruckmill {

class CoinModule : public AbstractModule {
public:
    // The activation price of the weapon selected in the shop, charged when a round is entered.
    static inline int32_t spentMoney = 0;
    // Set when the module starts, from the screen and the main camera.
    static inline eng::Vector3 COINS_POSITION_INGAME{};

    eng::Handle<Q2DString> gameCoinText;
    eng::Handle<Q2DString> resultCoinUIText;
    eng::Handle<Q2DString> shopCoinUIText;
    int32_t lastCoinsInResult = 0;
    int32_t lastCoinsInShop = 0;
    int32_t newCoins = 0;
    int32_t currentGameCoins = 0;
    bool lastGameFinishedProperly = false;
    // A round's coins go into the balance once, whatever number of end signals follows.
    bool roundBanked = false;

    // True when the balance less the pending spend covers the price.
    static bool checkBalance(int32_t price);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

private:
    static int32_t balance();
    static void saveBalance(int64_t value);
    void addToBalance(int32_t amount);
    void spend(int32_t amount);
    void bankRound();
    void processResult();
    void addGameCoins(int32_t amount);
    void createShopLabel();
    void updateShopLabel(int32_t value);

    eng::Routine createGameCoinsLater();
    eng::Routine removeGameCoins();
    eng::Routine fanfareCoins(int32_t roundCoins);
    eng::Routine removeFanfareCoins();
    eng::Routine resultCoins(int32_t roundCoins);
};

}  // namespace ruckmill
