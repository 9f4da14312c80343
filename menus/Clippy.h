// The rule that decides whether the coin guy's offer may be made, the round it was last made in (this run
// only), and the icons of the menu's popup.
#pragma once

namespace ruckmill {

class Clippy {
public:
    // Set by the advertisement timing when it makes the offer; never saved.
    static inline int lastRoundCoinClippyWasShown = 0;
    static constexpr float DEFAULT_APPEAR_DELAY = 2.f;

    static constexpr const char* CLIPPY_MATERIAL_APPSTORE = "ClippyMaterial/appstoreicon";
    static constexpr const char* CLIPPY_MATERIAL_EMAIL = "ClippyMaterial/emailicon";
    static constexpr const char* CLIPPY_MATERIAL_MODIFIABLE = "ClippyMaterial/modifiable";
    static constexpr const char* CLIPPY_MATERIAL_PROMO = "ClippyMaterial/promoicon";
    static constexpr const char* CLIPPY_MATERIAL_FACEBOOK = "ClippyMaterial/Facebook";
    static constexpr const char* CLIPPY_MATERIAL_TWITTER = "ClippyMaterial/twittericon";

    // Not twice in one round, only with an advertisement ready, and in odd rounds only for a player who has
    // visited the promoted game. The fanfare takes no part.
    static bool canShowCoinGuy(bool hasInterstitialReady, int fanfareParameter, int currentRound);
};

}  // namespace ruckmill
