// The gear shop: the first visit, buying and choosing weapons, hats and upgrades through the dialog, the
// coin checks, the dialog texts, the price tags and levels, the weapon numbers, and the mended faults (a
// damaged saved name, a dialog left open when the shop closes, an item gone before its answer, saved levels
// out of range, an upgrade index out of range).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/ui/ShopTable.h"
#include "core/bus/GamePayloads.h"
#include "core/bus/ShopPayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "game/boot/GameOptions.h"
#include "menus/CoinModule.h"
#include "menus/GearShopModule.h"
#include "menus/SwitchQ3DCameraToOrthoOnShopModule.h"
#include "platform/os/AlertDialog.h"
#include "platform/render/Material.h"
#include "platform/scene/Transform.h"
#include "round/GameModule.h"
#include "tests/support/MenuCoreFixture.h"
#include "ui/q3d/Q3DEventActionButton.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

// Runs a GearShopModule beside a CoinModule and checks what reaches the saves, the balance and the
// screen when items are pressed. A press travels as an event to the shop, which answers with
// NoCoins, a direct choice or a confirmation dialog. A positive answer, picked up in a later
// frame, leads to BoughtItem, which the wallet charges, so tests set the coins before pressing and
// run a few frames before reading the result. Items belong to the open tab and are destroyed when
// the tab changes or the shop closes, so a raw pointer to one is good only until then.
class GearShopTest : public MenuCoreFixture {
protected:
    // The pending price is static, so one left behind by ActivateWeapon would carry over into the
    // next test. It is cleared before the core is built and again in the destructor.
    GearShopTest() : MenuCoreFixture(Camera3D::Orthographic) {
        CoinModule::spentMoney = 0;
        buildCore([this](Hubward& h) {
            h.add<CoinModule>();
            shop = h.add<GearShopModule>();
        });
    }
    ~GearShopTest() override { CoinModule::spentMoney = 0; }

    // Leaves the shop on the weapons tab with its items built. The other tabs need openTab
    // afterwards.
    void open() {
        send(PEvent::EnterShop);
        runSeconds(0.6);
    }
    // Item pointers taken on the previous tab must not be used after this call.
    void openTab(ShopState s) {
        Hubward::dispatchEvent(std::make_shared<ShopStatePEventObject>(PEvent::ShopStateChanged, s));
        runFrames(2);
    }
    void close() {
        send(PEvent::ExitShop);
        runSeconds(0.2);
    }
    void setCoins(int32_t n) { SaveManager::saveValue(DataKeys::COINS, n); }
    int32_t coins() const { return SaveManager::loadValueInt(DataKeys::COINS); }
    int32_t saved(const std::string& key) const { return SaveManager::loadValueInt(key); }

    // A handle can be empty once its object is destroyed, so it is tested before the name is read.
    // The result is null when the key is not on show, for instance on another tab.
    GearShopWeapon* weapon(const std::string& key) const {
        for (const auto& h : shop->weaponObjects)
            if (h && h->itemName == key) return h.get();
        return nullptr;
    }
    GearShopAccessory* hat(const std::string& key) const {
        for (const auto& h : shop->accessoryObjects)
            if (h && h->itemName == key) return h.get();
        return nullptr;
    }
    // The three kinds of press carry different payloads: a weapon goes as a handle to its item, a
    // hat as its key and an upgrade as its index. A weapon press therefore needs the item to
    // exist, while the other two can be sent at any time.
    void pressWeapon(const std::string& key) {
        Hubward::dispatchEvent(std::make_shared<WeaponPEventObject>(PEvent::WeaponSelectButtonPressed,
                                                                    eng::Handle<GearShopWeapon>(weapon(key))));
    }
    void pressHat(const std::string& key) {
        Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::BuyAcessoryPressed, key));
    }
    void pressUpgrade(int32_t i) {
        Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::UpgradeButtonPressed, i));
    }
    // Events with this id but another payload type are left out, so count is the one to use where
    // the number of events matters.
    std::vector<int32_t> ints(PEvent id) const {
        std::vector<int32_t> out;
        for (const auto& e : probe->received)
            if (e->m_event == id)
                if (auto p = std::dynamic_pointer_cast<IntPEventObject>(e)) out.push_back(p->m_int);
        return out;
    }
    // This is the same dialog object the shop opens, so an answer can be scripted before the press
    // or while the dialog is already open.
    eng::AlertDialog& alert() { return eng::AlertDialog::get(); }

    GearShopModule* shop = nullptr;
};

// Nothing is saved beforehand, so opening the shop must by itself write the bat as owned, store it
// as the chosen weapon and report it.
TEST_F(GearShopTest, AFreshFirstVisitOwnsAndChoosesTheInflatableBat) {
    open();
    ASSERT_EQ(shop->weaponObjects.size(), 12u);
    EXPECT_EQ(shop->tabButtons.size(), 3u);
    EXPECT_EQ(shop->currentState, ShopState::Weapons);
    EXPECT_EQ(saved("UiInflatableBat"), 1);
    EXPECT_EQ(saved(DataKeys::WEAPON_LEVELS), 0);
    EXPECT_EQ(SaveManager::loadValueString(DataKeys::WEAPON_NAME), "UiInflatableBat");
    // One report and no more, with a price of 0, so the starter weapon costs nothing to take into
    // a round.
    EXPECT_EQ(ints(PEvent::ActivateWeapon), std::vector<int32_t>{0});
    // The chosen weapon stands larger than the rest; the others wear their price.
    GearShopWeapon* bat = weapon("UiInflatableBat");
    GearShopWeapon* katana = weapon("UiKatana");
    ASSERT_TRUE(bat && katana);
    EXPECT_GT(bat->transform().localScale().x, katana->transform().localScale().x * 1.1f);
    EXPECT_FALSE(bat->prizeTag);
    ASSERT_TRUE(katana->prizeTag);
    EXPECT_TRUE(shop->weapons->isSelected());
    EXPECT_FALSE(shop->upgrades->isSelected());
    EXPECT_TRUE(shop->goButton);
    EXPECT_TRUE(shop->backButton);
}

// Building the weapons tab writes 1 over both a 2, the value of a weapon already used in a round,
// and a 0, the value of one not owned. The visit to the upgrades in between makes the tab be built
// a second time.
TEST_F(GearShopTest, TheStarterWeaponIsOwnedAgainWheneverTheTabIsBuilt) {
    SaveManager::saveValue("UiInflatableBat", int32_t{2});
    open();
    EXPECT_EQ(saved("UiInflatableBat"), 1);
    openTab(ShopState::Upgrades);
    SaveManager::saveValue("UiInflatableBat", int32_t{0});
    openTab(ShopState::Weapons);
    EXPECT_EQ(saved("UiInflatableBat"), 1);
}

TEST_F(GearShopTest, EveryWeaponCarriesTheRoundsNumberForItsName) {
    open();
    std::set<int32_t> numbers;
    for (const auto& h : shop->weaponObjects) {
        ASSERT_TRUE(h);
        // The round finds its weapon by number and the shop by key, so the two must agree: the
        // round's name with "Ui" in front has to be the shop's key. A mismatch would sell one
        // weapon and hand out another.
        EXPECT_EQ(std::string("Ui") + GameModule::weaponNameFor(h->myIndex), h->itemName) << h->myIndex;
        numbers.insert(h->myIndex);
    }
    // Twelve different numbers with 0 as the lowest and 11 as the highest leave no room for a gap
    // or a repeat.
    EXPECT_EQ(numbers.size(), 12u);
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), 11);
}

// A purchase of each kind at exactly its price, and one coin short.
TEST_F(GearShopTest, BuyingAtThePriceLeavesNothingAndOneCoinShortGivesNoCoins) {
    struct Case {
        ShopState tab;
        const char* key;
        int32_t price;
    };
    // These figures repeat the shop's own prices, so a change there has to be made here too. The
    // 400 for UiSuperSize is the step from saved level 0 to 1.
    const Case cases[] = {{ShopState::Weapons, "UiBat", 250},
                          {ShopState::Accessories, "Football", 500},
                          {ShopState::Upgrades, "UiSuperSize", 400}};
    for (const Case& c : cases) {
        for (bool short1 : {false, true}) {
            SCOPED_TRACE(std::string(c.key) + (short1 ? " one coin short" : " at the price"));
            // All six runs share one core and one save. An item still at 1 from the run before
            // would no longer be for sale at this price.
            SaveManager::saveValue(c.key, int32_t{0});
            SaveManager::saveValue(DataKeys::ACESSORY_NAME, std::string());
            setCoins(c.price - (short1 ? 1 : 0));
            probe->received.clear();
            open();
            if (c.tab != ShopState::Weapons) openTab(c.tab);
            // One coin short, the shop sends NoCoins and opens no dialog, so there is nothing to
            // answer.
            if (!short1) alert().scriptAnswer(GearShopModule::CONFIRMATION_POSITIVE);
            // open already leaves the shop on the weapons tab, so only the other two kinds need a
            // tab change before their press.
            if (c.tab == ShopState::Weapons) pressWeapon(c.key);
            if (c.tab == ShopState::Accessories) pressHat(c.key);
            if (c.tab == ShopState::Upgrades) pressUpgrade(0);
            runFrames(3);
            if (short1) {
                EXPECT_EQ(count(PEvent::NoCoins), 1);
                EXPECT_FALSE(alert().isOpen());
                EXPECT_EQ(coins(), c.price - 1);
                EXPECT_EQ(saved(c.key), 0);
            } else {
                EXPECT_EQ(count(PEvent::NoCoins), 0);
                EXPECT_EQ(ints(PEvent::BoughtItem), std::vector<int32_t>{c.price});
                EXPECT_EQ(coins(), 0);
                EXPECT_EQ(saved(c.key), 1);
            }
            close();
        }
    }
}

TEST_F(GearShopTest, ABoughtWeaponIsChosenAndAHatIsWorn) {
    // Exactly the two prices together, so the balance must end at 0 and a double charge would show
    // up as a failed second purchase.
    setCoins(250 + 500);
    open();
    alert().scriptAnswer(GearShopModule::CONFIRMATION_POSITIVE);
    pressWeapon("UiBat");
    runFrames(3);
    EXPECT_EQ(saved(DataKeys::WEAPON_LEVELS), 1);
    EXPECT_EQ(SaveManager::loadValueString(DataKeys::WEAPON_NAME), "UiBat");
    EXPECT_FALSE(weapon("UiBat")->prizeTag);
    send(PEvent::EnterGame);
    // Starting a round marks the chosen weapon as used, which raises its saved value from 1 to 2.
    EXPECT_EQ(saved("UiBat"), 2);
    openTab(ShopState::Accessories);
    alert().scriptAnswer(GearShopModule::CONFIRMATION_POSITIVE);
    pressHat("Football");
    runFrames(3);
    EXPECT_EQ(SaveManager::loadValueString(DataKeys::ACESSORY_NAME), "Football");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(count(PEvent::AcessorySelected), 1);
    // Tapping the worn hat takes it off.
    pressHat("Football");
    EXPECT_EQ(SaveManager::loadValueString(DataKeys::ACESSORY_NAME), "");
    // Taking the hat off is announced with the same event as putting it on, hence the second one.
    EXPECT_EQ(count(PEvent::AcessorySelected), 2);
}

// A bought weapon stays dark for the first fifth of the sweep, then lightens to its own colour by 1.8 s.
TEST_F(GearShopTest, TheUnlockSweepLightensTheBoughtWeapon) {
    setCoins(2000);
    open();
    GearShopWeapon* katana = weapon("UiKatana");
    ASSERT_TRUE(katana && katana->m_material);
    // The final colour is read before the sale, while the material still shows the locked one.
    const eng::Color own = katana->unlockedColor;
    EXPECT_EQ(katana->m_material->color, katana->lockedColor);
    alert().scriptAnswer(GearShopModule::CONFIRMATION_POSITIVE);
    pressWeapon("UiKatana");
    runFrames(2);  // answered
    // Adds the three colour channels, so black gives 0 and any lightening raises the sum.
    auto lightness = [](eng::Color c) { return c.r + c.g + c.b; };
    runSeconds(0.2);
    // About 0.2 s have passed, and a fifth of 1.8 s is 0.36 s, so the weapon must still be almost
    // black.
    EXPECT_LT(lightness(katana->m_material->color), 0.05f);
    runSeconds(0.6);
    // Around 0.8 s the colour has to lie strictly between dark and finished, which rules out a
    // jump from one to the other.
    float midway = lightness(katana->m_material->color);
    EXPECT_GT(midway, 0.05f);
    EXPECT_LT(midway, lightness(own) * 0.9f);
    // This brings the time to about 2 s, past the end of the sweep at 1.8 s.
    runSeconds(1.2);
    EXPECT_NEAR(lightness(katana->m_material->color), lightness(own), 0.05f);
    EXPECT_EQ(coins(), 0);
}

TEST_F(GearShopTest, TheDialogsSayWhatIsBoughtAndForHowMuch) {
    EXPECT_EQ(GearShopModule::weaponDialogMessage("Katana", 2000), "Do you want to buy the Katana for 2000 Coins?");
    EXPECT_EQ(GearShopModule::hatDialogTitle(4500), "Buy for 4500?");
    EXPECT_EQ(GearShopModule::hatDialogMessage("Pirate Hat"), "Pirate Hat (visual effect only)");
    EXPECT_EQ(GearShopModule::upgradeDialogTitle(400), "Upgrade for 400?");
    // The key decides how much time is added and the second argument is only the name shown. The
    // seconds are printed with two decimals.
    EXPECT_EQ(GearShopModule::upgradeDialogMessage("UiWaterCooler", "Water Cooler"),
              "Upgrading adds 0.25 seconds to Water Cooler.");
    EXPECT_EQ(GearShopModule::upgradeDialogMessage("UiFreeze", "Freeze"), "Upgrading adds 1.00 seconds to Freeze.");

    // And the open dialogs carry those titles.
    struct Case {
        ShopState tab;
        const char* key;
        // Index of the upgrade to press, or -1 where the case presses a weapon or a hat.
        int32_t upgrade;
        const char* title;
    };
    const Case cases[] = {{ShopState::Weapons, "UiKatana", -1, "Are you sure?"},
                          {ShopState::Accessories, "Mushroom", -1, "Buy for 4500?"},
                          {ShopState::Upgrades, "", 4, "Upgrade for 300?"}};
    setCoins(100000);
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        openTab(c.tab);
        // With a cancel scripted, the dialog still opens on the press and closes in the frames
        // that follow. Nothing is charged, which the unchanged 100000 confirms at the end.
        alert().scriptCancel();
        if (c.tab == ShopState::Weapons) pressWeapon(c.key);
        if (c.tab == ShopState::Accessories) pressHat(c.key);
        if (c.tab == ShopState::Upgrades) pressUpgrade(c.upgrade);
        EXPECT_TRUE(alert().isOpen());
        EXPECT_EQ(alert().title(), c.title);
        runFrames(3);
        EXPECT_FALSE(alert().isOpen());
    }
    EXPECT_EQ(coins(), 100000);
}

TEST_F(GearShopTest, PriceTagsShowThousandsFromFiveDigits) {
    struct Case {
        int32_t price;
        const char* weapon;
    };
    // From 10000 upwards the text is cut to whole thousands and not rounded up: 12500 gives 12K,
    // while 9999 stays in full.
    for (Case c : {Case{4500, "4500"}, Case{9999, "9999"}, Case{12500, "12K"}, Case{15000, "15K"}, Case{150000, "150K"},
                   Case{0, "0"}})
        EXPECT_EQ(weaponPriceText(c.price), c.weapon) << c.price;
    // Hat and upgrade tags use this form with the dollar sign, weapon tags the plain one.
    EXPECT_EQ(coinPriceText(4500), "$4500");

    open();
    ASSERT_TRUE(weapon("UiHammerLarge") && weapon("UiHammerLarge")->prizeTag);
    EXPECT_EQ(weapon("UiHammerLarge")->prizeTag->getText(), "15K");
    EXPECT_EQ(weapon("UiLightBlade")->prizeTag->getText(), "4500");
    openTab(ShopState::Accessories);
    ASSERT_TRUE(hat("Mushroom") && hat("Mushroom")->prizeTag);
    EXPECT_EQ(hat("Mushroom")->prizeTag->getText(), "$4500");
}

TEST_F(GearShopTest, UpgradeLevelsAndTheirPrices) {
    const auto& table = content::shopUpgrades();
    const auto& superSize = table[0].costOfLevelUp;
    struct Case {
        int32_t savedLevel;
        const char* level;
        int32_t price;  // 0: no price and no button
        bool buys;
        const char* levelAfter;
    };
    // The price list is indexed by the level being bought and the label counts from one: saved
    // level 0 shows LEVEL 1/5 and sells entry 1, saved level 3 sells entry 4. Level 4 is the top.
    // A saved 9 is treated as 4 and a saved -3 as 0.
    const Case cases[] = {{0, "LEVEL 1/5", superSize[1], true, "LEVEL 2/5"},
                          {3, "LEVEL 4/5", superSize[4], true, "LEVEL 5/5"},
                          {4, "LEVEL 5/5", 0, false, "LEVEL 5/5"},
                          {9, "LEVEL 5/5", 0, false, "LEVEL 5/5"},
                          {-3, "LEVEL 1/5", superSize[1], true, "LEVEL 2/5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.savedLevel);
        SaveManager::saveValue("UiSuperSize", c.savedLevel);
        setCoins(100000);
        probe->received.clear();
        open();
        openTab(ShopState::Upgrades);
        ASSERT_EQ(shop->upgradeObjectsObjects.size(), 5u);
        GearShopUpgrade* u = shop->upgradeObjectsObjects[0].get();
        ASSERT_TRUE(u && u->levelTag);
        EXPECT_EQ(u->levelTag->getText(), c.level);
        EXPECT_EQ(static_cast<bool>(u->myButton), c.price > 0);
        EXPECT_EQ(u->priceTag ? u->priceTag->getText() : "", c.price > 0 ? coinPriceText(c.price) : "");
        if (c.buys) alert().scriptAnswer(GearShopModule::CONFIRMATION_POSITIVE);
        // At the top level the press is ignored altogether: no dialog opens and NoCoins is not
        // sent either.
        pressUpgrade(0);
        EXPECT_EQ(alert().isOpen(), c.buys);
        runFrames(3);
        EXPECT_EQ(u->levelTag->getText(), c.levelAfter);
        // At the top level there is nothing left to sell: no price and no button.
        EXPECT_EQ(static_cast<bool>(u->myButton), u->belowMaximum());
        EXPECT_EQ(static_cast<bool>(u->priceTag), u->belowMaximum());
        EXPECT_EQ(coins(), 100000 - (c.buys ? c.price : 0));
        EXPECT_EQ(ints(PEvent::BoughtItem).size(), c.buys ? 1u : 0u);
        // A purchase writes back the corrected level, so -3 becomes 1. Where nothing is bought the
        // saved value stays untouched, and 9 remains 9.
        EXPECT_EQ(saved("UiSuperSize"), c.buys ? u->currentLevel : c.savedLevel);
        // Out of range indices are refused without a charge or a dialog.
        for (int32_t bad : {-1, 5, 1000}) pressUpgrade(bad);
        // Five upgrades make 0 to 4 the valid indices, so 5 is the first one past the end.
        runFrames(3);
        EXPECT_EQ(ints(PEvent::BoughtItem).size(), c.buys ? 1u : 0u);
        EXPECT_EQ(count(PEvent::NoCoins), 0);
        close();
    }
}

// The saved weapon name doubles as the key whose value is raised, so it must be a weapon's key
// first. Without that check a damaged name such as "Coins" would let the start of a round
// overwrite the balance of 700. The shop does not have to be open for this.
TEST_F(GearShopTest, EnteringARoundMarksOnlyAWeaponKeyUsed) {
    struct Case {
        const char* name;
        const char* key;
        int32_t before;
        int32_t after;
    };
    const Case cases[] = {{"UiKatana", "UiKatana", 1, 2}, {"Coins", "Coins", 700, 700}, {"UiViking", "UiViking", 5, 5}};
    for (const Case& c : cases) {
        SaveManager::saveValue(c.key, c.before);
        SaveManager::saveValue(DataKeys::WEAPON_NAME, std::string(c.name));
        send(PEvent::EnterGame);
        EXPECT_EQ(saved(c.key), c.after) << c.name;
    }
}

TEST_F(GearShopTest, AUsedWeaponReportsItsActivationPrice) {
    const int32_t minigun = 25000;
    SaveManager::saveValue("UiMiniGun", int32_t{1});
    setCoins(minigun);
    open();
    pressWeapon("UiMiniGun");
    // Opening the shop reports the chosen weapon as well, so only the last report belongs to this
    // press. A weapon owned but not yet used, saved as 1, costs nothing to activate.
    EXPECT_EQ(ints(PEvent::ActivateWeapon).back(), 0);
    close();
    // Gives the weapon the value it has after a round. From then on each choice reports a price,
    // 100 for this one. The write is made between two visits so that the second one starts from
    // it.
    SaveManager::saveValue("UiMiniGun", int32_t{2});
    open();
    pressWeapon("UiMiniGun");
    EXPECT_EQ(ints(PEvent::ActivateWeapon).back(), 100);
}

TEST_F(GearShopTest, ClosingTheShopForgetsTheDialogAndTheItemsWaitingForIt) {
    setCoins(10000);
    open();
    pressWeapon("UiBat");  // no scripted answer: the dialog stays open
    ASSERT_TRUE(alert().isOpen());
    // The item asked about is held here until the answer comes.
    ASSERT_TRUE(shop->unconfirmedPurchaseWeapon);
    // An open dialog freezes the touches and the back key, so the close is forced.
    close();
    // The flag, the waiting item and the target have to be cleared together. A flag left set would
    // make the next visit's press wait for a dialog that no longer counts.
    EXPECT_FALSE(shop->ongoingConfirmationDialog);
    EXPECT_FALSE(shop->unconfirmedPurchaseWeapon);
    EXPECT_EQ(shop->dialogTarget, ShopState::NotSet);
    // The late answer on screen buys nothing.
    alert().scriptAnswer(GearShopModule::CONFIRMATION_POSITIVE);
    runFrames(3);
    EXPECT_EQ(coins(), 10000);
    EXPECT_EQ(saved("UiBat"), 0);
    // And the next visit's press is heard.
    open();
    alert().scriptAnswer(GearShopModule::CONFIRMATION_POSITIVE);
    pressWeapon("UiBat");
    runFrames(3);
    EXPECT_EQ(saved("UiBat"), 1);
    // One charge in all, 10000 - 250 = 9750, so the late answer has not been paid for as well.
    EXPECT_EQ(coins(), 10000 - 250);
}

TEST_F(GearShopTest, AnItemGoneBeforeTheAnswerIsNotCharged) {
    setCoins(10000);
    open();
    pressWeapon("UiKatana");
    ASSERT_TRUE(alert().isOpen());
    // A second press of its kind waits for the open dialog.
    pressWeapon("UiGolfClub");
    EXPECT_EQ(alert().title(), "Are you sure?");
    openTab(ShopState::Upgrades);  // the weapon items are destroyed
    alert().scriptAnswer(GearShopModule::CONFIRMATION_POSITIVE);
    runFrames(3);
    // The shop has to find the item still alive before it sends BoughtItem. The wallet charges on
    // that event alone, so sending it here would take the price of the katana and give nothing for
    // it.
    EXPECT_TRUE(ints(PEvent::BoughtItem).empty());
    EXPECT_EQ(coins(), 10000);
    EXPECT_EQ(saved("UiKatana"), 0);
    EXPECT_EQ(saved("UiGolfClub"), 0);
}

TEST_F(GearShopTest, ItemsReleasedInTheFrameTheShopIsLeftAreIgnored) {
    setCoins(100000);
    open();
    openTab(ShopState::Upgrades);
    GearShopUpgrade* u = shop->upgradeObjectsObjects[4].get();
    ASSERT_TRUE(u);
    openTab(ShopState::Weapons);
    // Taken while the item still exists, so the press sent after ExitShop carries a real target
    // and not an empty handle.
    eng::Handle<GearShopWeapon> katana(weapon("UiKatana"));
    eng::LogCapture log;
    // The back button's release and other fingers' releases on items, all in one frame.
    send(PEvent::ExitShop);
    Hubward::dispatchEvent(std::make_shared<WeaponPEventObject>(PEvent::WeaponSelectButtonPressed, katana));
    // The balance would cover each of these presses, so a dialog would open if the shop still
    // listened.
    pressUpgrade(4);
    pressHat("Mushroom");
    openTab(ShopState::Accessories);
    runSeconds(0.3);
    EXPECT_FALSE(alert().isOpen());
    EXPECT_TRUE(shop->accessoryObjects.empty());
    EXPECT_TRUE(shop->weaponObjects.empty());
    // The tab event sent after ExitShop must not open a tab again. NotSet together with the empty
    // lists shows that no items were built for a closed shop.
    EXPECT_EQ(shop->currentState, ShopState::NotSet);
    EXPECT_EQ(count(PEvent::NoCoins), 0);
    // The text after the check is evaluated only when it fails, and then the log holds at least
    // one line, so front is valid.
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0) << log.lines().front().text;
    EXPECT_EQ(coins(), 100000);
}

TEST_F(GearShopTest, AnItemReleasedInTheFrameAnotherTabIsChosenIsIgnored) {
    setCoins(100000);
    open();
    openTab(ShopState::Upgrades);
    ASSERT_EQ(shop->upgradeObjectsObjects.size(), 5u);
    eng::LogCapture log;
    // One finger on the weapons tab, another on an upgrade, lifted in one frame; then a hat's press on
    // the weapons tab.
    Hubward::dispatchEvent(std::make_shared<ShopStatePEventObject>(PEvent::ShopStateChanged, ShopState::Weapons));
    // No frame has run since the tab event. An upgrade press carries only an index and a hat press
    // only a key, both valid in themselves, so the shop has to judge them by the tab now chosen.
    pressUpgrade(3);
    pressHat("Mushroom");
    runFrames(3);
    EXPECT_EQ(shop->currentState, ShopState::Weapons);
    EXPECT_FALSE(alert().isOpen());
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0) << log.lines().front().text;
    // In its own tab an upgrade is still asked about.
    openTab(ShopState::Upgrades);
    pressUpgrade(3);
    EXPECT_TRUE(alert().isOpen());
}

TEST_F(GearShopTest, ADamagedWornHatIsReadAsNone) {
    SaveManager::saveValue("Pirate", int32_t{1});
    SaveManager::saveValue("Coins", int32_t{321});
    // "Coins" is a real key in the save but not a hat. If it were accepted as the worn hat,
    // changing hats could write over the balance, which must stay at 321.
    SaveManager::saveValue(DataKeys::ACESSORY_NAME, std::string("Coins"));
    open();
    openTab(ShopState::Accessories);
    pressHat("Pirate");
    EXPECT_EQ(SaveManager::loadValueString(DataKeys::ACESSORY_NAME), "Pirate");
    EXPECT_EQ(saved("Coins"), 321);
    // The worn hat stands larger than the others, as the chosen weapon does, so comparing it with
    // an unworn one shows which hat the shop took as worn.
    EXPECT_GT(hat("Pirate")->transform().localScale().x, hat("Viking")->transform().localScale().x * 1.1f);
}

TEST_F(GearShopTest, TheHatsAreWearableTemplates) {
    for (const auto& row : content::shopHats()) {
        // Drops the two-letter "Ui" prefix, so the shop's UiViking becomes Viking, the key used
        // for saving and wearing the hat.
        std::string key = std::string(row.templateName).substr(2);
        EXPECT_TRUE(GearShopModule::isHatKey(key)) << key;
        eng::GameObject* worn = Q3D::instantiate(key);
        ASSERT_TRUE(worn) << key;
        // A template without a renderer could be bought and worn but would not be seen.
        EXPECT_TRUE(worn->getComponentInChildren<eng::Renderer>()) << key;
        eng::GameObject::destroy(worn);
    }
    EXPECT_FALSE(GearShopModule::isHatKey("Coins"));
    EXPECT_FALSE(GearShopModule::isHatKey("UiViking"));
}

TEST_F(GearShopTest, TheDevelopmentStartGoesFromTheFirstMenuEntryIntoTheShopOnce) {
    GameOptions o;
    std::string error;
    ASSERT_TRUE(GameOptions::parse({"--start", "shop"}, o, error)) << error;
    EXPECT_TRUE(o.startShop);
    // Parsing only fills the options, so the flag is handed over here. It is static, and the shop
    // clears it once it has been used.
    GearShopModule::developmentOpen = o.startShop;
    Hubward* core = Hubward::instance();
    ASSERT_TRUE(core);
    core->changeStateTo(HubwardState::Menu);
    runSeconds(0.6);  // the menu is entered half a second after the change, and left a frame later
    EXPECT_EQ(core->state, HubwardState::Shop);
    EXPECT_FALSE(GearShopModule::developmentOpen);
    // The second entry finds the flag cleared, so the menu stays. Otherwise it would lead back
    // into the shop each time.
    core->changeStateTo(HubwardState::Menu);
    runSeconds(0.6);
    EXPECT_EQ(core->state, HubwardState::Menu);
}

TEST_F(GearShopTest, TheShopFramesItsRowsAndGivesTheCameraBackOnLeaving) {
    eng::Camera* camera = Q3D::getCamera();
    ASSERT_TRUE(camera);
    // These values differ from the shop's view, so a camera that was never restored cannot pass
    // the checks at the end.
    camera->transform().setPosition({1.f, 2.f, 3.f});
    camera->orthographic = false;
    camera->orthographicSize = 5.f;
    // Added only in this test and called directly, so the other modules do not see these two
    // events and the rest of the tests keep their camera as it is.
    auto* module = coreObject->addComponent<SwitchQ3DCameraToOrthoOnShopModule>();
    module->handleEvent(std::make_shared<PEventObject>(PEvent::EnterShop));
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->transform().position(), SwitchQ3DCameraToOrthoOnShopModule::SHOP_VIEW_CENTRE);
    EXPECT_EQ(camera->orthographicSize, SwitchQ3DCameraToOrthoOnShopModule::SHOP_VIEW_HALF_HEIGHT);
    // Leaving puts back the projection, the position and the size, so entering must have stored
    // all three before changing them.
    module->handleEvent(std::make_shared<PEventObject>(PEvent::ExitShop));
    EXPECT_FALSE(camera->orthographic);
    EXPECT_EQ(camera->transform().position(), (eng::Vector3{1.f, 2.f, 3.f}));
    EXPECT_EQ(camera->orthographicSize, 5.f);
}

}  // namespace
}  // namespace ruckmill::test
