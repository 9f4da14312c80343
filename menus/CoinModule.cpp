/*
 * Keeps the saved coin balance and draws three coin labels, driven by bus events. Tapped coins
 * gather in currentGameCoins until GameOver banks them, while other payments and purchases change
 * the balance at once. A weapon's activation price waits in spentMoney and is charged on
 * EnterGame. ExitGame then compares the balance with lastCoinsInResult to get the round's gain,
 * which it announces and saves for the fanfare and result labels. The routines share one stop
 * call, so starting a new display cancels whichever was running.
 */
#include "menus/CoinModule.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "core/Constants.h"
#include "core/Hubward.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "platform/app/Screen.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

namespace ruckmill {
namespace {
constexpr int32_t COUNTER_ROLL_STEP = 2;
constexpr float COUNTER_DELAY = 1.f;
constexpr float HIDE_SECONDS = 0.25f;
constexpr int32_t LABEL_ROLL_MIN_RISE = 10;

// Brings a 64-bit sum into the range a saved amount may have: below zero becomes 0, and anything
// past the int32 maximum becomes that maximum.
int32_t clampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

void removeText(eng::Handle<Q2DString>& handle) {
    Q2DString* text = handle.get();
    Q2D::safeDestroy(text);
    handle.reset();
}

float mainOrthoSize() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->orthographicSize : 0.f;
}

float halfScreenInUi() { return static_cast<float>(eng::Screen::width()) * 0.5f * Hubward::screenInverseScaleFactor; }

bool negative(const char* what, int32_t amount) {
    if (amount >= 0) return false;
    eng::Log::warning("CoinModule: ", what, " of ", amount, " coins is ignored; amounts are never negative");
    return true;
}
}  // namespace

// With a balance of 500 and 200 pending, a price of 300 passes and 301 does not. The 64-bit
// subtraction cannot overflow.
bool CoinModule::checkBalance(int32_t price) {
    return static_cast<int64_t>(balance()) - spentMoney >= static_cast<int64_t>(price);
}

// A negative saved value is only read as 0 here; the save itself changes with the next write.
int32_t CoinModule::balance() {
    int32_t coins = SaveManager::loadValueInt(DataKeys::COINS);
    if (coins < 0) {
        eng::Log::warning("saved \"", DataKeys::COINS, "\" is negative (", coins, "); the wallet reads it as 0");
        return 0;
    }
    return coins;
}

void CoinModule::saveBalance(int64_t value) { SaveManager::saveValue(DataKeys::COINS, clampToInt(value)); }

// The sum is made in 64 bits, so a payment into a nearly full wallet stops at the maximum instead
// of wrapping.
void CoinModule::addToBalance(int32_t amount) { saveBalance(static_cast<int64_t>(balance()) + amount); }

void CoinModule::spend(int32_t amount) {
    if (negative("a spend", amount)) return;
    // Spending more than there is leaves nothing, never a debt.
    saveBalance(static_cast<int64_t>(balance()) - amount);
}

// Both baselines start at the saved balance; from zero, the whole wallet would look like newly won
// coins.
void CoinModule::awake() {
    lastCoinsInResult = balance();
    lastCoinsInShop = lastCoinsInResult;
}

// The counter sits 35 units in from the left edge and 70 below the top. The camera and screen are
// read once, here.
void CoinModule::start() { COINS_POSITION_INGAME = {-halfScreenInUi() + 35.f, mainOrthoSize() - 70.f, 0.f}; }

void CoinModule::onDestroy() {
    removeText(gameCoinText);
    removeText(resultCoinUIText);
    removeText(shopCoinUIText);
    AbstractModule::onDestroy();
}

void CoinModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::ExitMenu:
        case PEvent::CoinGuyAdvertSuccessful:
            // Leaving the menu drops any pending activation price, so a weapon picked in an
            // earlier shop visit is not charged later.
            spentMoney = 0;
            stopAllRoutines();
            removeText(resultCoinUIText);
            break;
        case PEvent::ScreenDragStarted:
            stopAllRoutines();
            removeText(resultCoinUIText);
            break;
        case PEvent::EnterShop:
        case PEvent::EnterLevelSelection:
            spentMoney = 0;
            createShopLabel();
            break;
        case PEvent::ExitShop:
        case PEvent::ExitLevelSelection:
            removeText(shopCoinUIText);
            break;
        case PEvent::EnterGame:
            lastGameFinishedProperly = false;
            roundBanked = false;
            // Handled by this module during the dispatch, so the round's measure below is taken after it.
            Hubward::dispatchEvent(std::make_shared<IntPEventObject>(PEvent::SpentCoins, spentMoney));
            // The payload holds its own copy of the amount. Clearing the pending price afterwards
            // keeps checkBalance() from subtracting a sum that has already been paid.
            spentMoney = 0;
            // Measured after the charge, so an activation price does not reduce what the round
            // appears to have earned.
            lastCoinsInShop = balance();
            lastCoinsInResult = lastCoinsInShop;
            break;
        case PEvent::ExitGame:
            // Stopping first also cancels a counter still waiting to appear, which would otherwise
            // come up after the round has ended.
            stopAllRoutines();
            startRoutine(removeGameCoins(), "removeGameCoins");
            processResult();
            break;
        case PEvent::GameOver:
            bankRound();
            break;
        case PEvent::StartCountdown:
            currentGameCoins = 0;
            // A countdown can start another round without a fresh EnterGame, so banking is opened
            // again here together with the zeroed counter.
            roundBanked = false;
            stopAllRoutines();
            if (Hubward::gameMode() == GameMode::Normal) startRoutine(createGameCoinsLater(), "createGameCoins");
            break;
        case PEvent::StartUpdatingCoins:
            stopAllRoutines();
            startRoutine(fanfareCoins(SaveManager::loadValueInt(DataKeys::LAST_COINS)), "fanfareCoins");
            break;
        case PEvent::StopUpdatingCoins:
            stopAllRoutines();
            startRoutine(removeFanfareCoins(), "removeFanfareCoins");
            break;
        // The result display alternates by message: "Coins" shows the label, and resultCoins()
        // itself sends "Score" when its time is up, which fades the label but keeps it for the
        // next turn.
        case PEvent::ResultLoop:
            if (auto p = payloadAs<MessagePEventObject>(e)) {
                stopAllRoutines();
                if (p->m_message == "Coins") {
                    startRoutine(resultCoins(SaveManager::loadValueInt(DataKeys::LAST_COINS)), "resultCoins");
                } else if (p->m_message == "Score") {
                    if (Q2DString* text = resultCoinUIText.get()) text->fadeOut(0.f);
                }
            }
            break;
        case PEvent::CoinsReceived:
            if (auto p = payloadAs<CoinPEventObject>(e)) {
                if (negative("a coin payment", p->coinCount)) break;
                // Tapped coins stay out of the balance until the round is banked; paying them in
                // here too would count them twice.
                if (p->tappedCoin)
                    addGameCoins(p->coinCount);
                else
                    addToBalance(p->coinCount);
                updateShopLabel(balance());
            }
            break;
        case PEvent::SpentCoins:
            if (auto p = payloadAs<IntPEventObject>(e)) spend(p->m_int);
            break;
        case PEvent::ResetApplication:
            lastCoinsInResult = 0;
            break;
        case PEvent::BoughtItem:
            if (auto p = payloadAs<IntPEventObject>(e)) {
                spend(p->m_int);
                updateShopLabel(balance());
            }
            break;
        case PEvent::ActivateWeapon:
            if (auto p = payloadAs<IntPEventObject>(e)) {
                if (negative("an activation price", p->m_int)) break;
                // The new price replaces the pending one, so switching weapons never adds prices
                // up. The label already shows the deduction: 500 coins and a price of 120 read
                // 380, while the saved balance stays 500.
                spentMoney = p->m_int;
                updateShopLabel(clampToInt(static_cast<int64_t>(balance()) - spentMoney));
            }
            break;
        default:
            break;
    }
}

void CoinModule::bankRound() {
    // Set ahead of the check, so a repeated end signal still marks the round as finished even
    // though it pays nothing.
    lastGameFinishedProperly = true;
    if (roundBanked) return;
    roundBanked = true;
    addToBalance(currentGameCoins);
    int64_t total = static_cast<int64_t>(SaveManager::loadValueInt(DataKeys::TOTAL_COINS)) + currentGameCoins;
    SaveManager::saveValue(DataKeys::TOTAL_COINS, clampToInt(total));
}

// Needs bankRound() to have run for the round's coins to be in the balance. With a baseline of 100
// and a balance of 140 the gain is 40; a fall in the balance counts as 0.
void CoinModule::processResult() {
    int32_t coins = balance();
    newCoins = clampToInt(static_cast<int64_t>(coins) - lastCoinsInResult);
    if (lastGameFinishedProperly)
        Hubward::dispatchEvent(std::make_shared<PostGamePEventObject>(
            PEvent::NewCoins, newCoins, SaveManager::loadValueString(DataKeys::WEAPON_NAME)));
    if (newCoins >= Constants::RICH_VALUE)
        Hubward::dispatchEvent(
            std::make_shared<IntPEventObject>(PEvent::FanfareParameter, Constants::FANFARE_INT_COINS));
    // The baseline moves up to the current balance, so the same coins are not reported as new a
    // second time.
    lastCoinsInResult = coins;
    SaveManager::saveValue(DataKeys::LAST_COINS, newCoins);
}

void CoinModule::addGameCoins(int32_t amount) {
    // Coins before the counter shows (or outside a Normal round) are not counted at all.
    Q2DString* text = gameCoinText.get();
    if (!text) return;
    int32_t before = currentGameCoins;
    // The count changes at once and the roll is only for show, so a round that ends in mid-roll
    // still banks the full amount.
    currentGameCoins = clampToInt(static_cast<int64_t>(before) + amount);
    text->stopAllRoutines();
    text->rollNumber(before, currentGameCoins, COUNTER_ROLL_STEP, "$", false, PEvent::None);
}

void CoinModule::createShopLabel() {
    removeText(shopCoinUIText);
    eng::Vector3 at{halfScreenInUi() - 95.f, mainOrthoSize() - 35.f, 0.f};
    // The label starts at the amount last shown, so the update that follows can roll up to coins
    // earned since then.
    shopCoinUIText = Q2DString::createString<Q2DString>(std::to_string(lastCoinsInShop), at, 0.8f, FAlign::RIGHT,
                                                        FAlign::CENTER, FontColor::Gold);
    updateShopLabel(balance());
}

void CoinModule::updateShopLabel(int32_t value) {
    Q2DString* text = shopCoinUIText.get();
    if (!text) return;
    text->setText(std::to_string(value));
    text->stopAllRoutines();
    // Only a rise of 10 or more rolls, which keeps the step at 1 or above: from 100 to 150 it
    // moves in steps of 5. Smaller rises and falls appear at once. Without a label the baseline
    // stays put for the next shop visit.
    int64_t rise = static_cast<int64_t>(value) - lastCoinsInShop;
    if (rise >= LABEL_ROLL_MIN_RISE) text->rollNumber(lastCoinsInShop, value, rise / 10, "", true, PEvent::None);
    lastCoinsInShop = value;
}

eng::Routine CoinModule::createGameCoinsLater() {
    co_await eng::WaitSeconds(COUNTER_DELAY);
    removeText(gameCoinText);
    gameCoinText = Q2DString::createString<Q2DString>("$0", COINS_POSITION_INGAME, 0.4f, FAlign::LEFT, FAlign::TOP,
                                                      FontColor::Gold);
    if (Q2DString* text = gameCoinText.get()) text->bounceOnceFast(0.f);
}

eng::Routine CoinModule::removeGameCoins() {
    Q2DString* text = gameCoinText.get();
    if (!text) {
        co_await eng::WaitFrames(1);
        co_return;
    }
    text->fadeOut(0.f);
    co_await eng::WaitSeconds(HIDE_SECONDS);
    removeText(gameCoinText);
}

eng::Routine CoinModule::fanfareCoins(int32_t roundCoins) {
    if (Hubward::gameMode() == GameMode::Car) {
        // This goes last because its handler stops all of this module's routines, including this
        // one, before it starts the removal.
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::StopUpdatingCoins));
        co_return;
    }
    removeText(resultCoinUIText);
    resultCoinUIText = Q2DString::createString<Q2DString>("$" + std::to_string(roundCoins), {330.f, -15.f, 0.f}, 0.65f,
                                                          FAlign::CENTER, FAlign::CENTER, FontColor::Gold);
    if (Q2DString* text = resultCoinUIText.get()) text->slamInScreen();
    dispatchDelayedEvent(0.1f, std::make_shared<MessagePEventObject>(PEvent::EffectAudio, "SlamInScreen"));
    co_await eng::WaitSeconds(0.5f);
    if (Q2DString* text = resultCoinUIText.get()) text->bounceOnceFast(0.f);
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::StopUpdatingCoins));
}

eng::Routine CoinModule::removeFanfareCoins() {
    co_await eng::WaitSeconds(1.f);
    if (Q2DString* text = resultCoinUIText.get()) text->fadeOut(0.f);
    co_await eng::WaitSeconds(HIDE_SECONDS);
    removeText(resultCoinUIText);
}

eng::Routine CoinModule::resultCoins(int32_t roundCoins) {
    co_await eng::WaitSeconds(0.5f);
    // A label left faded out by the previous "Score" turn is reused, and the fade-in below brings
    // it back.
    if (!resultCoinUIText.get())
        resultCoinUIText = Q2DString::createString<Q2DString>("$" + std::to_string(roundCoins), {320.f, -17.f, 0.f},
                                                              0.55f, FAlign::CENTER, FAlign::CENTER, FontColor::Gold);
    if (Q2DString* text = resultCoinUIText.get()) text->fadeIn(0.f);
    co_await eng::WaitSeconds(3.f);
    Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::ResultLoop, "Score"));
}

}  // namespace ruckmill
