// The prop bursts into pooled pieces thrown out by a blast, and now and then drops a coin; the file cabinet
// showers coins instead, four times in five.
#pragma once

#include <memory>

#include "core/util/ShuffleBag.h"
#include "pickups/Break.h"
#include "props/AbstractDeathPiece.h"

namespace ruckmill {

class PropBreakEffect : public AbstractDeathPiece {
public:
    Break target = Break::none;
    int m_minPieceAmount = 1;
    int m_maxPieceAmount = 3;  // excluded: the defaults give 1 or 2 pieces

    // Shared by every breaking prop of the run; the count is never reset.
    static inline int CoinCount = 0;
    static inline int coinDivider = 2;

    // Tier 1 always gets 1 and 2, whatever is asked.
    void setPieceLimits(int min, int max);
    void die() override;

protected:
    // Every second breaking prop (with the divider at 2) drops one coin, while coins are allowed.
    void coinCheck();
    void throwPieces();
};

class CustomFileCabinetBreakEffect : public PropBreakEffect {
public:
    static inline std::unique_ptr<ShuffleBag<bool>> isCoin;
    static inline bool coinsAllowed = false;

    static void enableCoins() { coinsAllowed = true; }
    static void disableCoins() { coinsAllowed = false; }
    // A new bag of `coins` showers and `pieces` plain breaks, shuffled.
    static void createCoinShuffle(int coins, int pieces);
    // The next draw; false for a bag not yet filled.
    static bool drawCoin();

    void die() override;

private:
    void coinShower();
};

}  // namespace ruckmill
