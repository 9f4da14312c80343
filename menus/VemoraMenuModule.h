// The main menu's extras around the play disc: the online-service button (sign in, or the leaderboard), the
// popup that promotes the maker's other game, the menu's triggers of the coin guy's offer, and the settings
// page's two link buttons. It records which outside pages the player has opened.
#pragma once

#include "core/bus/AbstractModule.h"
#include "platform/scene/GameObject.h"
#include "ui/q2d/Q2DEventButton.h"

namespace ruckmill {

class VemoraMenuModule : public AbstractModule {
public:
    static constexpr const char* CLIPPY_TEMPLATE = "Clippy";
    static constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=com.ruckmill.game";
    static constexpr const char* PROMO_STORE_PAGE =
        "https://play.google.com/store/apps/details?id=com.ruckmill.dunmere";
    static constexpr const char* SOCIAL_PAGE = "https://www.facebook.com/ruckmillgame";
    static constexpr float SETTINGS_BUTTON_DELAY = 0.25f;

    // Development runs only: the first menu entry counts as the first after a round, so the popup's turn comes.
    static inline bool developmentPopup = false;

    eng::Handle<Q2DEventButton> settingsButton;
    eng::Handle<Q2DEventButton> socialPageButton;
    eng::Handle<Q2DEventButton> moreGamesButton;
    eng::Handle<eng::GameObject> clippyObject;
    bool expectingFanfare = false;
    int fanfareParameter = 0;
    bool allowClippyVisibility = false;

    void awake() override;
    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    void showClippyLater(PEvent clippyTouchEvent, const char* materialResourcePath, float delay);

private:
    void menuEntry();
    void fanfareEnd();
    void offerCoinGuyIfAllowed(int round);
    void showSettingsButtonLater(float delay);
    void showLinkButtons();
    void destroyLinkButtons();
    void clearLinks();
    void hideClippy();
    void openLink(const char* url);
    void onResume();

    eng::Routine settingsButtonRoutine(float delay);
    eng::Routine showClippy(PEvent clippyTouchEvent, const char* materialResourcePath, float delay);

    bool subscribed_ = false;
};

}  // namespace ruckmill
