// The mode selection: five 3D cards in a row, one per mode plus the first-person card that advertises the
// maker's companion game. An unlocked card starts a round, a locked one offers the mode for coins, and the
// first-person card opens the companion's store page until it is unlocked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/HubwardState.h"
#include "core/bus/AbstractModule.h"
#include "core/dialogs/NativeDialog.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "ui/q2d/Q2DStateButton.h"
#include "ui/q2d/Q2DString.h"
#include "ui/q3d/Q3DEventActionButton.h"

namespace ruckmill {

// A locked card's price under it and the lock on its face.
class LevelCardTag : public eng::Component {
public:
    static constexpr const char* LOCK_TEMPLATE = "LockImage";

    float yOffset = 0.f;
    eng::Handle<Q2DString> prizeTag;
    eng::Handle<eng::GameObject> lockIcon;

    void createPrizeTag(bool showCoinSymbol, const std::string& text, bool ignoreAnimateIn, float fontSize);
    // The lock goes, the price scales out and the card gets a punch; the component then removes itself.
    void removeTag();
    void onDestroy() override;

private:
    eng::Routine showLater(std::string text, float fontSize);
    void showText(const std::string& text, float fontSize, bool animate);
    void dropText();
};

// On the first-person card: unlocks it once the companion game is installed or its store page was opened in
// more than four runs of the game.
class UnlockFps : public eng::Component {
public:
    static inline bool increasedStoreVisitCountOnThisRond = false;
    static constexpr int32_t STORE_VISITS_TO_UNLOCK = 4;

    void start() override;
    void onApplicationPause(bool paused) override;

private:
    void test();
};

class LevelSelectionModule : public AbstractModule {
public:
    static constexpr const char* SLIDER_PARENT = "LevelButtonSliderParent";
    static constexpr const char* FPS_CARD = "FpsModeCard";
    static constexpr float PRICE_TAG_FONT_SIZE = 0.27f;
    static constexpr const char* CONFIRMATION_TITLE_MODES = "Unlock for {0} Coins?";
    static constexpr const char* CONFIRMATION_POSITIVE = "BUY";
    static constexpr const char* STORE_POSITIVE = "Open store";
    static constexpr const char* STORE_TITLE = "Unlock?";
    static constexpr const char* STORE_MESSAGE = "Install and play Dunmere to play";
    static constexpr const char* COMPANION_STORE_PAGE =
        "https://play.google.com/store/apps/details?id=com.ruckmill.dunmere";

    static int32_t gameModePrice(GameMode mode);
    static const char* gameModeDescription(GameMode mode);
    static const char* cardTemplate(GameMode mode);

    eng::Handle<Q2DStateButton> backButton;
    std::vector<eng::Handle<Q3DEventActionButton>> levelCards;
    eng::Handle<eng::GameObject> sliderParent;
    eng::Handle<Q2DString> titleText;
    eng::Handle<eng::GameObject> unconfirmed;
    GameMode unconfirmedMode = GameMode::Normal;
    std::unique_ptr<NativeDialog> ongoingConfirmationDialog;
    // Whether the last store visit's link opener started (false also when nothing was tried).
    bool lastStoreOpened = false;

    void awake() override {}
    void handleEvent(const PEventPtr& thisEvent) override;
    void onDestroy() override;

private:
    void showTitle();
    void removeTitle();
    eng::Routine cardRoutine();
    void createCards();
    Q3DEventActionButton* createCard(const char* name, std::function<void()> onPressed);
    void addPrizeTag(eng::GameObject& card, bool showCoinSymbol, const std::string& text);
    bool asking() const;
    void startWith(GameMode mode, eng::GameObject* card, bool fps);
    void fpsCardPressed(eng::GameObject* card);
    void openDialog(const std::string& title, const std::string& message, const std::string& positive);
    void onPositive();
    void onNegative();
    void clearDialog();
    void removeCards();
    eng::Routine tearDownLater(eng::Handle<eng::GameObject> parent);
};

}  // namespace ruckmill
