// The gear shop screen: three tabs of 3D items (weapons, upgrades, hats), purchases confirmed in a native
// dialog and paid through the wallet, and the chosen weapon and hat saved for the next rounds.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ShopState.h"
#include "core/bus/AbstractModule.h"
#include "core/dialogs/NativeDialog.h"
#include "menus/GearShopItems.h"
#include "platform/scene/Event.h"

namespace ruckmill {

class Q2DEventButton;
class Q2DStateButton;

class GearShopModule : public AbstractModule {
public:
    // Scale of the shop's 3D layout; the mode cards and the price tags use it too.
    static inline float relativeScaleFactorTM = 1.f;
    static constexpr float PRICE_TAG_FONT_SIZE = 0.27f;
    // Development: the first menu entry goes on into the shop.
    static inline bool developmentOpen = false;

    static constexpr std::array<const char*, 12> weaponNames = {
        "UiInflatableBat", "UiBat",      "UiGolfClub",     "UiFireAxe", "UiKatana",      "UiHammer",
        "UiLightBlade",    "UiChainSaw", "UiBastardSword", "UiShotgun", "UiHammerLarge", "UiMiniGun"};
    static constexpr std::array<const char*, 5> upgradeNames = {"UiSuperSize", "UiDisco", "UiCoffee", "UiFreeze",
                                                                "UiWaterCooler"};
    static constexpr std::array<const char*, 10> accessorNames = {"UiFootball", "UiViking", "UiSanta",  "UiPirate",
                                                                  "UiTopHat",   "UiVostel", "UiWizard", "UiJester",
                                                                  "UiMushroom", "UiSamurai"};
    static constexpr const char* TAB_TEMPLATE = "tabButton";

    static constexpr const char* CONFIRMATION_TITLE = "Are you sure?";
    static constexpr const char* CONFIRMATION_MESSAGE_NAME_PRICE = "Do you want to buy the {0} for {1} Coins?";
    static constexpr const char* CONFIRMATION_TITLE_WITH_PRICE = "Buy for {0}?";
    static constexpr const char* CONFIRMATION_MESSAGE_HATS_NAME = "{0} (visual effect only)";
    static constexpr const char* CONFIRMATION_TITLE_UPGRADES_WITH_PRICE = "Upgrade for {0}?";
    static constexpr const char* CONFIRMATION_MESSAGE_UPGRADES_INCREASE_AND_NAME =
        "Upgrading adds {0:0.00} seconds to {1}.";
    static constexpr const char* CONFIRMATION_POSITIVE = "BUY";
    static constexpr const char* CONFIRMATION_NEGATIVE = "Cancel";

    // True for the twelve weapon keys and the ten hat keys, the only values the shop writes or trusts.
    static bool isWeaponKey(const std::string& key);
    static bool isHatKey(const std::string& key);
    // The title and message of each kind of confirmation.
    static std::string weaponDialogMessage(const std::string& name, int32_t price);
    static std::string hatDialogTitle(int32_t price);
    static std::string hatDialogMessage(const std::string& name);
    static std::string upgradeDialogTitle(int32_t price);
    static std::string upgradeDialogMessage(const std::string& key, const std::string& name);

    eng::Handle<Q2DStateButton> goButton;
    eng::Handle<Q2DString> titleText;
    eng::Handle<Q2DString> tutorialUIText;
    eng::Handle<Q2DEventButton> backButton;
    ShopState currentState = ShopState::NotSet;
    std::vector<eng::Handle<GearShopWeapon>> weaponObjects;
    std::vector<eng::Handle<GearShopUpgrade>> upgradeObjectsObjects;
    std::vector<eng::Handle<GearShopAccessory>> accessoryObjects;
    std::vector<eng::Handle<GearShopSelectButton>> tabButtons;
    eng::Handle<GearShopSelectButton> weapons, upgrades, levels;
    ShopState dialogTarget = ShopState::NotSet;
    std::unique_ptr<NativeDialog> ongoingConfirmationDialog;
    // Held by handle: an item destroyed while its dialog is open reads empty, and the answer then buys nothing.
    eng::Handle<GearShopWeapon> unconfirmedPurchaseWeapon;
    eng::Handle<GearShopAccessory> unconfirmedPurchaseAccessory;
    eng::Handle<GearShopUpgrade> unconfirmedPurchaseUpgrade;

    void awake() override;
    void onDestroy() override;
    void handleEvent(const PEventPtr& thisEvent) override;

    // The dialog's answers; public so a test can answer a dialog it cannot tap.
    void onPositive();
    void onNegative();
    // What leaving the shop does with an open dialog and the items waiting for it.
    void clearConfirmationDialog();

private:
    eng::Routine openingRoutine();
    eng::Routine hintRoutine();
    eng::Routine backButtonRoutine();
    eng::Routine closingRoutine();
    eng::Routine resetTitleLater();
    eng::Routine developmentOpenLater();

    void enterState(ShopState s);
    void exitState(ShopState s);
    void createWeapons();
    void createUpgrades();
    void createAccessories();
    template <typename T>
    void destroyItems(std::vector<eng::Handle<T>>& items);
    void destroyTabs();
    void removeTitle();

    void setTitle(ShopState s);
    void showTitle(const std::string& text);
    void showTemporaryTitle(const std::string& text);

    GearShopWeapon* weaponWithIndex(int32_t index) const;
    GearShopAccessory* accessoryWithKey(const std::string& key) const;
    void selectWeapon(GearShopWeapon& w);
    void weaponPressed(GearShopWeapon* w);
    void itemPressed(const PEventPtr& e);
    void upgradePressed(int32_t index);
    void accessoryPressed(const std::string& key);
    void changeAccessory(const std::string& key);
    void openDialog(ShopState target, const std::string& title, const std::string& message);
    void forgetDialog();

    std::unique_ptr<NativeDialog> retiredDialog_;
};

}  // namespace ruckmill
