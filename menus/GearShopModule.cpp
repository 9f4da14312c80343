/*
 * Builds and runs the shop's screen from bus events: a tab row, the items of the open tab, a
 * title, two corner buttons and a native purchase dialog. Entering the shop starts delayed
 * routines that create these; leaving it stops them and destroys what they made. currentState
 * names the open tab: an item's press counts only for its own tab, and NotSet means closed.
 * Pressing an unbought item records it as pending and opens a dialog, whose answer buys or forgets
 * it. Choices go into the save, while charges are only announced on the bus.
 */
#include "menus/GearShopModule.h"

#include <algorithm>
#include <cstdio>

#include "core/Hubward.h"
#include "core/HubwardState.h"
#include "core/bus/PayloadCheck.h"
#include "core/bus/ShopPayloads.h"
#include "core/dialogs/AndroidBackButton.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "menus/CoinModule.h"
#include "platform/app/Screen.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/routine/RoutineTypes.h"
#include "ui/q2d/Q2DEventButton.h"
#include "ui/q2d/Q2DSpriteFrames.h"
#include "ui/q2d/Q2DStateButton.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {
namespace {
// The layout's numbers are meant for this width to height ratio, and awake turns the real ratio
// into a factor on them. A camera aspect of 2.0 gives 2.0 / 1.6 = 1.25, so the outer tabs move
// from 0.62 to 0.775 from the centre; without a main camera the factor is 1.
constexpr float LAYOUT_ASPECT = 1.6f;
constexpr float OPEN_DELAY = 0.4f;
constexpr float GO_BUTTON_DELAY = 0.1f;
constexpr float BACK_BUTTON_DELAY = 0.25f;
constexpr float CLOSE_DELAY = 0.1f;
constexpr float HINT_SECONDS = 2.5f;
constexpr float TITLE_RESET_SECONDS = 2.f;
constexpr float MINI_BUTTON_SCALE = 1.4f;
// Distance of the corner buttons' centres from the screen's side edges, in the units
// halfScreenInUi returns.
constexpr float MINI_BUTTON_INSET = 55.f;
constexpr float ITEM_DEPTH = 5.f;
constexpr float TITLE_FONT_SIZE = 0.8f;
constexpr eng::Vector3 TITLE_POSITION{0.f, 260.f, 0.f};
constexpr const char* RESET_TITLE = "resetTitle";
constexpr const char* WATER_COOLER = "UiWaterCooler";

// Only the first occurrence of the mark is replaced, and a text without the mark comes back
// unchanged.
std::string replaced(std::string text, std::string_view mark, const std::string& value) {
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

// A hat's save key is its template name without the first two characters, so "abcdef" would give
// "cdef". A template name shorter than two characters makes substr throw.
std::string hatKey(const char* templateName) { return std::string(templateName).substr(2); }

// Half the screen's width converted from pixels to UI units: 1920 pixels at an inverse scale of
// 0.5 give 480, which puts the go button at 480 - 55 = 425 and the back button at -425.
float halfScreenInUi() { return static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor; }

template <typename T>
void destroyWidget(eng::Handle<T>& handle) {
    // The handle is emptied along with the widget, so a later test such as the one on goButton
    // finds nothing and may build a new one.
    T* widget = handle.get();
    Q2D::safeDestroy(widget);
    handle.reset();
}
}  // namespace

// Weapon keys are compared with the whole template names, unlike hat keys, which lack the two
// leading characters.
bool GearShopModule::isWeaponKey(const std::string& key) {
    return std::any_of(weaponNames.begin(), weaponNames.end(), [&key](const char* n) { return key == n; });
}

bool GearShopModule::isHatKey(const std::string& key) {
    return std::any_of(accessorNames.begin(), accessorNames.end(), [&key](const char* n) { return key == hatKey(n); });
}

std::string GearShopModule::weaponDialogMessage(const std::string& name, int32_t price) {
    // The name goes in first and the price second, and the second search runs over the text that
    // already holds the name, so a shown name must not itself contain "{1}".
    return replaced(replaced(CONFIRMATION_MESSAGE_NAME_PRICE, "{0}", name), "{1}", std::to_string(price));
}

std::string GearShopModule::hatDialogTitle(int32_t price) {
    return replaced(CONFIRMATION_TITLE_WITH_PRICE, "{0}", std::to_string(price));
}

std::string GearShopModule::hatDialogMessage(const std::string& name) {
    return replaced(CONFIRMATION_MESSAGE_HATS_NAME, "{0}", name);
}

std::string GearShopModule::upgradeDialogTitle(int32_t price) {
    return replaced(CONFIRMATION_TITLE_UPGRADES_WITH_PRICE, "{0}", std::to_string(price));
}

std::string GearShopModule::upgradeDialogMessage(const std::string& key, const std::string& name) {
    char seconds[16];
    // The water cooler adds a quarter of a second and other upgrades a full one, written as "0.25"
    // and "1.00". The mark replaced below includes its format suffix and is matched as plain text,
    // so the two decimals come from here.
    std::snprintf(seconds, sizeof seconds, "%.2f", key == WATER_COOLER ? 0.25 : 1.0);
    return replaced(replaced(CONFIRMATION_MESSAGE_UPGRADES_INCREASE_AND_NAME, "{0:0.00}", seconds), "{1}", name);
}

void GearShopModule::awake() {
    eng::Camera* cam = eng::Camera::main();
    relativeScaleFactorTM = (cam ? cam->aspect() : LAYOUT_ASPECT) / LAYOUT_ASPECT;
    weaponObjects.clear();
    currentState = ShopState::NotSet;
}

void GearShopModule::onDestroy() {
    // The dialog's events hold callbacks into this module, so they are detached before the module
    // goes away.
    clearConfirmationDialog();
    AbstractModule::onDestroy();
}

void GearShopModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::EnterShop:
            // Exactly one round played shows the hint first, and the hint routine then starts the
            // opening itself. The tabs then come after 2.5 + 0.4 = 2.9 seconds instead of 0.4; the
            // back button comes after 0.25 either way.
            if (SaveManager::loadValueInt(DataKeys::ROUND_COUNT) == 1)
                startRoutine(hintRoutine(), "hint");
            else
                startRoutine(openingRoutine(), "open");
            startRoutine(backButtonRoutine(), "back");
            break;
        case PEvent::ExitShop:
            AndroidBackButton::onPressCallback = nullptr;
            stopRoutine(RESET_TITLE);
            // Must run before currentState is cleared, since the state tells which tab's items to
            // destroy.
            exitState(currentState);
            currentState = ShopState::NotSet;
            // Also ends an opening, hint or back button routine still waiting, which would
            // otherwise build its widgets after the shop was left. The closing routine is started
            // after this line so that it is not stopped with them.
            stopAllRoutines();
            startRoutine(closingRoutine(), "close");
            destroyWidget(tutorialUIText);
            destroyWidget(backButton);
            break;
        case PEvent::EnterGame: {
            // Only a weapon's own key: a damaged "WeaponName" naming another key must not overwrite it.
            std::string key = SaveManager::loadValueString(DataKeys::WEAPON_NAME);
            // The key was written by selectWeapon when the weapon was last chosen; 2 marks that
            // weapon as used.
            if (isWeaponKey(key))
                SaveManager::saveValue(key, int32_t{2});
            else if (!key.empty())
                eng::Log::warning("saved \"", DataKeys::WEAPON_NAME, "\" = \"", key,
                                  "\" names no weapon; no weapon is marked used");
            break;
        }
        case PEvent::EnterMenu:
            if (developmentOpen) {
                // Cleared before the routine starts, so the shop opens by itself for one menu
                // entry and not again on the way back.
                developmentOpen = false;
                startRoutine(developmentOpenLater(), "developmentOpen");
            }
            break;
        case PEvent::BackToMenu:
            if (Hubward* hub = Hubward::instance()) hub->changeStateTo(HubwardState::Menu);
            break;
        // A finger lifted from an item or a tab in the frame the shop was left still reaches here; the shop
        // is closed by then, so it opens no dialog and builds no tab over the menu.
        case PEvent::WeaponSelectButtonPressed:
        case PEvent::ShopStateChanged:
        case PEvent::UpgradeButtonPressed:
        case PEvent::BuyAcessoryPressed:
            if (currentState != ShopState::NotSet) itemPressed(e);
            break;
        default:
            break;
    }
}

void GearShopModule::itemPressed(const PEventPtr& e) {
    // An item's press is for its own tab: one lifted in the frame another tab was chosen comes after the
    // items it belonged to are gone.
    switch (e->m_event) {
        case PEvent::WeaponSelectButtonPressed:
            if (currentState != ShopState::Weapons) break;
            if (auto p = payloadAs<WeaponPEventObject>(e)) weaponPressed(p->m_weapon.get());
            break;
        case PEvent::ShopStateChanged:
            // Pressing the tab already open does nothing, so its items are not rebuilt. Otherwise
            // the old tab is left first, while currentState still names it, and enterState then
            // overwrites it.
            if (auto p = payloadAs<ShopStatePEventObject>(e); p && p->shopState != currentState) {
                exitState(currentState);
                enterState(p->shopState);
            }
            break;
        case PEvent::UpgradeButtonPressed:
            if (currentState != ShopState::Upgrades) break;
            if (auto p = payloadAs<IntPEventObject>(e)) upgradePressed(p->m_int);
            break;
        case PEvent::BuyAcessoryPressed:
            if (currentState != ShopState::Accessories) break;
            if (auto p = payloadAs<MessagePEventObject>(e)) accessoryPressed(p->m_message);
            break;
        default:
            break;
    }
}

// --- routines

eng::Routine GearShopModule::openingRoutine() {
    // currentState stays NotSet through this wait, so presses are ignored until the weapons tab is
    // entered below.
    co_await eng::WaitSeconds(OPEN_DELAY);
    const float r = relativeScaleFactorTM;
    struct Tab {
        float x;
        ShopState state;
        const char* title;
    };
    const Tab tabs[] = {{-0.62f * r, ShopState::Weapons, "WEAPONS"},
                        {0.f, ShopState::Upgrades, "UPGRADES"},
                        {0.62f * r, ShopState::Accessories, "HATS"}};
    destroyTabs();
    for (const Tab& t : tabs) {
        eng::GameObject* g = Q3D::instantiate(TAB_TEMPLATE, eng::Vector3{t.x, 0.4f, ITEM_DEPTH});
        auto* b = g ? g->getComponent<GearShopSelectButton>() : nullptr;
        // A template that yields no button is skipped; the other tabs keep their fixed places.
        if (!b) continue;
        b->setData(t.state, t.title, false);
        // The weapons tab is left alone here because enterState selects it once all three exist.
        if (t.state != ShopState::Weapons) b->DeSelect();
        tabButtons.push_back(b);
        (t.state == ShopState::Weapons ? weapons : t.state == ShopState::Upgrades ? upgrades : levels) = b;
    }
    exitState(ShopState::NotSet);
    // Comes after the loop because it selects the button through the weapons handle, which the
    // loop fills.
    enterState(ShopState::Weapons);
    co_await eng::WaitSeconds(GO_BUTTON_DELAY);
    // An existing go button is kept, so running the opening again does not stack a second one on
    // it.
    if (!goButton) {
        if (eng::GameObject* core = Hubward::sceneObjectInstance()) {
            auto* go = core->addComponent<Q2DStateButton>();
            go->setStateTo(HubwardState::LevelSelection);
            go->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::PlayMiniButton));
            go->setScale({MINI_BUTTON_SCALE, MINI_BUTTON_SCALE, MINI_BUTTON_SCALE});
            go->setPosition({halfScreenInUi() - MINI_BUTTON_INSET, 0.f, 0.f});
            go->tweenIn();
            goButton = go;
        }
    }
}

eng::Routine GearShopModule::hintRoutine() {
    destroyWidget(tutorialUIText);
    Q2DString* hint = Q2D::createString<Q2DString>("USE COINS\nTO UPGRADE", {}, TITLE_FONT_SIZE, FAlign::CENTER,
                                                   FAlign::CENTER, FontColor::Gold, -1.f);
    if (hint) hint->tweenAnnouncementAndRemoval({}, HINT_SECONDS);
    // Kept so that leaving the shop during the hint can destroy it at once rather than let it play
    // out over the menu.
    tutorialUIText = hint;
    co_await eng::WaitSeconds(HINT_SECONDS);
    startRoutine(openingRoutine(), "open");
}

eng::Routine GearShopModule::backButtonRoutine() {
    co_await eng::WaitSeconds(BACK_BUTTON_DELAY);
    if (eng::GameObject* core = Hubward::sceneObjectInstance()) {
        destroyWidget(backButton);
        auto* back = core->addComponent<Q2DEventButton>();
        back->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::BackMiniButton));
        back->setEvent(std::make_shared<PEventObject>(PEvent::BackToMenu));
        back->setPosition({-halfScreenInUi() + MINI_BUTTON_INSET, 0.f, 0.f});
        back->setScale({MINI_BUTTON_SCALE, MINI_BUTTON_SCALE, MINI_BUTTON_SCALE});
        back->setTouchMultiplier(2.f);
        back->tweenIn();
        backButton = back;
    }
    // The device's back button posts the same event as the button on screen. The callback captures
    // nothing, so it does not depend on this module's lifetime; leaving the shop clears it.
    AndroidBackButton::onPressCallback = [] {
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::BackToMenu));
    };
}

eng::Routine GearShopModule::closingRoutine() {
    clearConfirmationDialog();
    // All three lists are emptied whatever tab was open. The one exitState has already handled is
    // empty by now, so nothing is destroyed twice.
    destroyItems(weaponObjects);
    destroyItems(upgradeObjectsObjects);
    destroyItems(accessoryObjects);
    destroyTabs();
    destroyWidget(goButton);
    removeTitle();
    co_await eng::WaitSeconds(CLOSE_DELAY);
}

eng::Routine GearShopModule::developmentOpenLater() {
    // Next frame, so every module has seen this menu entry before the menu is left.
    co_await eng::WaitFrames(1);
    if (Hubward* hub = Hubward::instance()) hub->changeStateTo(HubwardState::Shop);
}

eng::Routine GearShopModule::resetTitleLater() {
    co_await eng::WaitSeconds(TITLE_RESET_SECONDS);
    // Uses the tab open after the wait, not the one open when the title was shown. Keep this call
    // last: setTitle stops the routine of this name, which is this one.
    setTitle(currentState);
}

// --- tabs and items

void GearShopModule::enterState(ShopState s) {
    // The builders below append to their lists and do not clear them, so the tab being left must
    // have gone through exitState first.
    currentState = s;
    setTitle(s);
    switch (s) {
        case ShopState::Weapons:
            if (auto* b = weapons.get()) b->Select();
            createWeapons();
            break;
        case ShopState::Accessories:
            createAccessories();
            if (auto* b = levels.get()) b->Select();
            break;
        case ShopState::Upgrades:
            if (auto* b = upgrades.get()) b->Select();
            createUpgrades();
            break;
        case ShopState::NotSet:
            break;
    }
}

// Leaves currentState as it is; the caller must set it next, through enterState or directly.
void GearShopModule::exitState(ShopState s) {
    switch (s) {
        case ShopState::Upgrades:
            if (auto* b = upgrades.get()) b->DeSelect();
            destroyItems(upgradeObjectsObjects);
            break;
        case ShopState::Accessories:
            destroyItems(accessoryObjects);
            if (auto* b = levels.get()) b->DeSelect();
            break;
        case ShopState::Weapons:
            destroyItems(weaponObjects);
            if (auto* b = weapons.get()) b->DeSelect();
            break;
        case ShopState::NotSet:
            break;
    }
}

template <typename T>
void GearShopModule::destroyItems(std::vector<eng::Handle<T>>& items) {
    // Destroys the whole object an item sits on, not just its component, and skips handles whose
    // item is already gone. Clearing the list makes a second call harmless.
    for (eng::Handle<T>& h : items)
        if (T* item = h.get()) eng::GameObject::destroy(&item->gameObject());
    items.clear();
}

void GearShopModule::destroyTabs() {
    for (eng::Handle<GearShopSelectButton>& h : tabButtons)
        if (GearShopSelectButton* b = h.get()) eng::GameObject::destroy(&b->gameObject());
    tabButtons.clear();
    // These three refer to the same buttons as the list, so they are only emptied, not destroyed
    // again.
    weapons.reset();
    upgrades.reset();
    levels.reset();
}

void GearShopModule::createWeapons() {
    const float r = relativeScaleFactorTM;
    const float b = 0.19f * r;
    // Centres a row of n items spaced b apart, then shifts it left by 0.09. With five items and r
    // = 1 the first is at 0.19 * (1 - 5) / 2 - 0.09 = -0.47 and the last at 0.29.
    float x = b * (1.f - static_cast<float>(weaponNames.size())) / 2.f - 0.09f * r;
    // x advances in the loop header, so a template that fails leaves a gap and does not move the
    // items after it.
    for (size_t i = 0; i < weaponNames.size(); ++i, x += b) {
        eng::GameObject* g = Q3D::instantiateRaw(weaponNames[i], eng::Vector3{x, 0.9f, ITEM_DEPTH});
        auto* w = g ? g->getComponent<GearShopWeapon>() : nullptr;
        if (!w) {
            if (g) eng::GameObject::destroy(g);
            continue;
        }
        // Multiplies the template's own scale, so differences in size between templates survive: r
        // = 1.25 gives a factor of 0.9375.
        w->setScale(g->transform().localScale() * (r * 0.75f));
        weaponObjects.push_back(w);
        // The starter weapon is owned on every build of the tab, even when a save says otherwise.
        if (i == 0) SaveManager::saveValue(w->itemName, int32_t{1});
    }
    // The saved selection goes through selectWeapon on every build of the tab, so its activation
    // price is announced again each time. If no item built has the saved index, nothing is
    // selected.
    if (GearShopWeapon* w = weaponWithIndex(SaveManager::loadValueInt(DataKeys::WEAPON_LEVELS))) selectWeapon(*w);
}

void GearShopModule::createUpgrades() {
    const float r = relativeScaleFactorTM;
    const float b = 0.45f * r;
    // The same centring without the shift: three upgrades at r = 1 stand at -0.45, 0 and 0.45.
    float x = b * (1.f - static_cast<float>(upgradeNames.size())) / 2.f;
    for (size_t i = 0; i < upgradeNames.size(); ++i, x += b) {
        eng::GameObject* g = Q3D::instantiateRaw(upgradeNames[i], eng::Vector3{x, 1.1f, ITEM_DEPTH});
        auto* u = g ? g->getComponent<GearShopUpgrade>() : nullptr;
        if (!u) {
            if (g) eng::GameObject::destroy(g);
            continue;
        }
        g->transform().setLocalScale(g->transform().localScale() * r);
        // The index is the item's place in this list, which the upgrade's button sends back.
        u->setButtonIndex(static_cast<int32_t>(upgradeObjectsObjects.size()));
        upgradeObjectsObjects.push_back(u);
    }
}

void GearShopModule::createAccessories() {
    const float r = relativeScaleFactorTM;
    const float b = 0.46f * r;
    float x = -2.f * b - 0.02f * r;
    float y = 1.2f;
    std::string worn = SaveManager::loadValueString(DataKeys::ACESSORY_NAME);
    for (size_t i = 0; i < accessorNames.size(); ++i, x += b) {
        // Five hats to a row. At r = 1 the first row runs -0.94, -0.48, -0.02, 0.44, 0.90; for the
        // sixth hat x has reached 1.36, and taking off 5 * 0.46 returns it to -0.94 while y drops
        // from 1.2 to 0.8. The row height does not scale with r.
        if (i > 0 && i % 5 == 0) {
            x -= 5.f * b;
            y -= 0.4f;
        }
        eng::GameObject* g = Q3D::instantiateRaw(accessorNames[i], eng::Vector3{x, y, ITEM_DEPTH});
        auto* h = g ? g->getComponent<GearShopAccessory>() : nullptr;
        if (!h) {
            if (g) eng::GameObject::destroy(g);
            continue;
        }
        h->setScale(g->transform().localScale() * (r * 0.85f));
        if (worn == h->itemName) h->Select();
        accessoryObjects.push_back(h);
        // The place in the name list, not in accessoryObjects, so a skipped template does not
        // shift the indices of later hats.
        h->myIndex = static_cast<int32_t>(i);
    }
}

// --- titles

void GearShopModule::removeTitle() { destroyWidget(titleText); }

void GearShopModule::showTitle(const std::string& text) {
    // The old title is destroyed before the handle is overwritten, or it would stay on screen with
    // nothing referring to it.
    removeTitle();
    Q2DString* t = Q2D::createString<Q2DString>(text, TITLE_POSITION, TITLE_FONT_SIZE, FAlign::CENTER, FAlign::CENTER,
                                                FontColor::Silver, -1.f);
    if (t) t->tweenIn();
    titleText = t;
}

void GearShopModule::setTitle(ShopState s) {
    // Drops a pending return from a temporary title, which would otherwise replace the new title a
    // moment later.
    stopRoutine(RESET_TITLE);
    switch (s) {
        case ShopState::Weapons:
            showTitle("WEAPONS");
            break;
        case ShopState::Accessories:
            showTitle("HATS");
            break;
        case ShopState::Upgrades:
            showTitle("UPGRADES");
            break;
        case ShopState::NotSet:
            break;
    }
}

void GearShopModule::showTemporaryTitle(const std::string& text) {
    // Restarts the countdown, so a second press within two seconds gets its full time instead of
    // being cut off by the first press's reset.
    stopRoutine(RESET_TITLE);
    showTitle(text);
    startRoutine(resetTitleLater(), RESET_TITLE);
}

// --- presses

GearShopWeapon* GearShopModule::weaponWithIndex(int32_t index) const {
    // Matches the weapon's own index rather than its place in the list, which may differ when a
    // template was skipped.
    for (const auto& h : weaponObjects)
        if (GearShopWeapon* w = h.get(); w && w->myIndex == index) return w;
    return nullptr;
}

GearShopAccessory* GearShopModule::accessoryWithKey(const std::string& key) const {
    for (const auto& h : accessoryObjects)
        if (GearShopAccessory* a = h.get(); a && a->itemName == key) return a;
    return nullptr;
}

void GearShopModule::selectWeapon(GearShopWeapon& w) {
    w.Select();
    int32_t old = SaveManager::loadValueInt(DataKeys::WEAPON_LEVELS);
    // Choosing the weapon already selected must not deselect it again. The old index is read
    // before the save below overwrites it.
    if (w.myIndex != old) {
        if (GearShopWeapon* previous = weaponWithIndex(old)) previous->Deselect();
    }
    SaveManager::saveValue(DataKeys::WEAPON_LEVELS, w.myIndex);
    // Choosing a weapon takes no coins yet: the price announced here is charged when a round is
    // entered.
    Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::ActivateWeapon, w.getActivationPrize()));
    // Both forms are saved because they have different readers: the index restores the selection
    // in the shop, the key marks the weapon when a round starts.
    SaveManager::saveValue(DataKeys::WEAPON_NAME, w.itemName);
}

void GearShopModule::weaponPressed(GearShopWeapon* w) {
    if (!w) return;
    if (!w->isBought()) {
        // One weapon purchase at a time: until the dialog is answered or cleared, further presses
        // on unbought weapons are ignored.
        if (unconfirmedPurchaseWeapon) return;
        // The balance counts less the pending activation price: with 100 coins and 20 pending, a
        // weapon at 90 is refused because only 80 are free.
        if (CoinModule::checkBalance(w->prize)) {
            unconfirmedPurchaseWeapon = w;
            openDialog(ShopState::Weapons, CONFIRMATION_TITLE, weaponDialogMessage(w->playerPresentableName, w->prize));
        } else {
            Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::NoCoins));
        }
        return;
    }
    if (CoinModule::checkBalance(w->getActivationPrize())) {
        selectWeapon(*w);
        showTemporaryTitle(w->playerPresentableName);
    } else {
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::NoCoins));
    }
}

void GearShopModule::upgradePressed(int32_t index) {
    // The index comes from the event, so it is checked against the items actually built before it
    // is used.
    if (index < 0 || static_cast<size_t>(index) >= upgradeObjectsObjects.size()) {
        eng::Log::warning("gear shop: upgrade ", index, " pressed, but the tab has ", upgradeObjectsObjects.size());
        return;
    }
    GearShopUpgrade* u = upgradeObjectsObjects[static_cast<size_t>(index)].get();
    // An upgrade at its highest level has nothing to sell, so the press is dropped without a
    // message.
    if (!u || !u->belowMaximum()) return;
    if (!CoinModule::checkBalance(u->getNextLevelPrice())) {
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::NoCoins));
        return;
    }
    if (unconfirmedPurchaseUpgrade) return;
    unconfirmedPurchaseUpgrade = u;
    openDialog(ShopState::Upgrades, upgradeDialogTitle(u->getNextLevelPrice()),
               upgradeDialogMessage(u->itemName, u->playerPresentableName));
}

void GearShopModule::accessoryPressed(const std::string& key) {
    GearShopAccessory* h = accessoryWithKey(key);
    if (!h) return;
    // Owned hats toggle: pressing the worn one takes it off, another replaces it. The hat's name
    // is shown in both cases.
    if (h->isBought()) {
        changeAccessory(key);
        showTemporaryTitle(h->playerPresentableName);
        return;
    }
    if (unconfirmedPurchaseAccessory) return;
    if (CoinModule::checkBalance(h->prize)) {
        unconfirmedPurchaseAccessory = h;
        openDialog(ShopState::Accessories, hatDialogTitle(h->prize), hatDialogMessage(h->playerPresentableName));
    } else {
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::NoCoins));
    }
}

void GearShopModule::changeAccessory(const std::string& key) {
    if (key.empty()) return;
    std::string worn = SaveManager::loadValueString(DataKeys::ACESSORY_NAME);
    // An unknown saved name counts as no hat, so the press puts the new hat on instead of looking
    // for an old one to take off.
    if (!worn.empty() && !isHatKey(worn)) {
        eng::Log::warning("saved \"", DataKeys::ACESSORY_NAME, "\" = \"", worn, "\" names no hat; read as none");
        worn.clear();
    }
    if (worn.empty()) {
        if (GearShopAccessory* h = accessoryWithKey(key)) h->Select();
        SaveManager::saveValue(DataKeys::ACESSORY_NAME, key);
    } else if (key != worn) {
        SaveManager::saveValue(DataKeys::ACESSORY_NAME, key);
        if (GearShopAccessory* h = accessoryWithKey(key)) h->Select();
        if (GearShopAccessory* h = accessoryWithKey(worn)) h->Deselect();
    } else {
        if (GearShopAccessory* h = accessoryWithKey(worn)) h->Deselect();
        // The empty string is the saved form of wearing no hat, matching the test on worn above.
        SaveManager::saveValue(DataKeys::ACESSORY_NAME, std::string());
    }
    // Sent after the save, so a listener that reads the saved name already gets the new one.
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::AcessorySelected));
}

// --- dialogs

void GearShopModule::openDialog(ShopState target, const std::string& title, const std::string& message) {
    // By the time another dialog opens, the previous one has finished raising its answer and can
    // be released.
    retiredDialog_.reset();
    ongoingConfirmationDialog = std::make_unique<NativeDialog>(CONFIRMATION_POSITIVE, CONFIRMATION_NEGATIVE);
    dialogTarget = target;
    // Both answers are connected before the dialog is shown, so none can arrive unheard.
    ongoingConfirmationDialog->positiveEvent.add(this, &GearShopModule::onPositive);
    ongoingConfirmationDialog->negativeEvent.add(this, &GearShopModule::onNegative);
    ongoingConfirmationDialog->show(title, message);
}

void GearShopModule::forgetDialog() {
    // Makes the call repeatable: a second one, or one with no dialog open, changes nothing.
    if (!ongoingConfirmationDialog) return;
    ongoingConfirmationDialog->positiveEvent.remove(this, &GearShopModule::onPositive);
    ongoingConfirmationDialog->negativeEvent.remove(this, &GearShopModule::onNegative);
    // Kept until the next dialog: the answer that got here is still being raised by it.
    retiredDialog_ = std::move(ongoingConfirmationDialog);
}

void GearShopModule::onPositive() {
    // Detached first, so this dialog can deliver no further answer while the purchase is carried
    // out.
    forgetDialog();
    switch (dialogTarget) {
        case ShopState::Weapons:
            // The item is checked again because time has passed since the press: its tab may have
            // been destroyed, which empties the handle, and an item already bought must not be
            // charged twice.
            if (GearShopWeapon* w = unconfirmedPurchaseWeapon.get(); w && !w->isBought()) {
                w->Buy();
                Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::BoughtItem, w->prize));
                selectWeapon(*w);
                showTemporaryTitle(w->playerPresentableName);
            }
            unconfirmedPurchaseWeapon.reset();
            break;
        case ShopState::Accessories:
            if (GearShopAccessory* h = unconfirmedPurchaseAccessory.get(); h && !h->isBought()) {
                Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::BoughtItem, h->prize));
                h->Buy();
                // A newly bought hat is put on at once, replacing the one worn.
                changeAccessory(h->itemName);
                showTemporaryTitle(h->playerPresentableName);
            }
            unconfirmedPurchaseAccessory.reset();
            break;
        case ShopState::Upgrades:
            if (GearShopUpgrade* u = unconfirmedPurchaseUpgrade.get(); u && u->belowMaximum()) {
                // The price is read before Buy, so the charge is for the level the dialog offered
                // and not for the one after it.
                Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::BoughtItem, u->getNextLevelPrice()));
                u->Buy();
            }
            unconfirmedPurchaseUpgrade.reset();
            break;
        case ShopState::NotSet:
            break;
    }
    dialogTarget = ShopState::NotSet;
}

void GearShopModule::onNegative() {
    forgetDialog();
    // Cleared for all three kinds without consulting dialogTarget, so a refusal leaves no purchase
    // pending.
    unconfirmedPurchaseWeapon.reset();
    unconfirmedPurchaseAccessory.reset();
    unconfirmedPurchaseUpgrade.reset();
    dialogTarget = ShopState::NotSet;
}

void GearShopModule::clearConfirmationDialog() {
    forgetDialog();
    // Unlike forgetDialog this also destroys the retired dialog, so it must not be called from
    // within onPositive or onNegative, while that dialog is still raising its answer.
    retiredDialog_.reset();
    // Forgotten with the dialog, or every later press of their kind would be ignored.
    unconfirmedPurchaseWeapon.reset();
    unconfirmedPurchaseAccessory.reset();
    unconfirmedPurchaseUpgrade.reset();
    dialogTarget = ShopState::NotSet;
}

}  // namespace ruckmill
