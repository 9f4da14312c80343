/*
 * Runs a three-reel coin lottery from its trigger event to the payout and the closing. show builds
 * the machine and its digits, and rollRoutine spins them and adds an unseen button that catches
 * taps. The taps drive a counter: the first three stop one reel each, the third also pays, and a
 * fourth closes, by the player or by a timer. Closing goes through the CloseRewardLottery event,
 * so it ends in hide whether it was asked for here or elsewhere. open_ spans the whole run,
 * including the closing animation.
 */
#include "menus/RewardLotteryModule.h"

#include <memory>
#include <string>

#include "core/Hubward.h"
#include "core/bus/GamePayloads.h"
#include "core/save/SaveManager.h"
#include "core/util/TextPositionMarkers.h"
#include "platform/os/Log.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "ui/q2d/Q2DSpriteFrames.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {
namespace {

constexpr float DIGIT_SIZE = 2.2f;
// Side of the square around the screen's middle in which taps count.
constexpr float TOUCH_SIDE = 2048.f;
constexpr float SCALE_OUT_SECONDS = 0.15f;
// Where the digits go when the machine is missing: the lottery still pays.
constexpr float FALLBACK_SPACING = 120.f;

template <typename T>
void destroyWidget(eng::Handle<T>& handle) {
    T* widget = handle.get();
    Q2D::safeDestroy(widget);
    handle.reset();
}

void raise(PEvent id) { Hubward::dispatchEvent(std::make_shared<PEventObject>(id)); }

}  // namespace

// The machine and the digits are objects of their own, so they are removed here in case the module
// goes while a lottery is open.
void RewardLotteryModule::onDestroy() {
    destroyWidget(invisibleButton);
    removeTexts();
    if (eng::GameObject* slot = slotObject.get()) eng::GameObject::destroy(slot);
    slotObject.reset();
    AbstractModule::onDestroy();
}

void RewardLotteryModule::handleEvent(const PEventPtr& e) {
    switch (e->m_event) {
        case PEvent::CoinGuyAdvertSuccessful:
            show();
            break;
        case PEvent::CloseRewardLottery:
            hide();
            break;
        case PEvent::EnterMenu:
            // The second flag limits this to the first EnterMenu, so returning to the menu does
            // not open another lottery.
            if (developmentOpen && !developmentOpened_) {
                developmentOpened_ = true;
                startRoutine(developmentOpenLater(), "developmentOpen");
            }
            break;
        default:
            break;
    }
}

void RewardLotteryModule::show() {
    // A second machine would be left on screen with nothing to close it.
    if (open_) {
        eng::Log::info("RewardLotteryModule: a lottery is open already; the second trigger is ignored");
        return;
    }
    open_ = true;
    // Taps are ignored until rollRoutine sets this, after the opening delay.
    rolling = false;
    state = 0;
    autoClosing_ = false;
    eng::GameObject* slot = Q3D::instantiateRaw(SLOT_MACHINE_TEMPLATE);
    slotObject = slot;
    // The markers on the machine say where its digits belong. Without them the digits sit in a row
    // at x = -120, 0 and 120.
    TextPositionMarkers* markers = slot ? slot->getComponent<TextPositionMarkers>() : nullptr;
    std::array<eng::Vector3, 3> at{};
    for (int i = 0; i < 3; ++i)
        at[static_cast<size_t>(i)] = markers ? markers->getPosition(i)
                                             : eng::Vector3{(static_cast<float>(i) - 1.f) * FALLBACK_SPACING, 0.f, 0.f};
    eng::Handle<Q2DString>* texts[] = {&rollValueString1, &rollValueString2, &rollValueString3};
    for (size_t i = 0; i < 3; ++i) {
        Q2DString* t =
            Q2DString::createString<Q2DString>("?", at[i], DIGIT_SIZE, FAlign::CENTER, FAlign::CENTER, FontColor::Gold);
        if (t) t->scaleIn();
        *texts[i] = t;
    }
    startRoutine(rollRoutine(), "roll");
}

// The first text is the hundreds, so the number reads from left to right. While rolling, the
// counters run past 9, and only the last digit is shown: 13 appears as 3.
void RewardLotteryModule::showDigits() {
    if (Q2DString* t = rollValueString1.get()) t->setText(std::to_string(hundreds % 10));
    if (Q2DString* t = rollValueString2.get()) t->setText(std::to_string(tens % 10));
    if (Q2DString* t = rollValueString3.get()) t->setText(std::to_string(single % 10));
}

eng::Routine RewardLotteryModule::rollRoutine() {
    co_await eng::WaitSeconds(ROLL_DELAY);
    raise(PEvent::CoinRollStarted);
    state = 0;
    rolling = true;
    auto* button = gameObject().addComponent<Q2DDelegateButton>();
    button->dispatchButtonReleaseEventOnHubward = false;
    button->setAction([this] { tap(); });
    button->setEntity(Q2DSpriteFrames::getFrame(Q2DSpriteFrames::BackgroundSunshine));
    button->setPosition({0.f, 0.f, 0.f});
    button->setScale({1.f, 1.f, 1.f});
    // Zero alpha hides the button, while its touch rectangle still takes the taps.
    button->setColor({0.f, 0.f, 0.f, 0.f});
    button->setTouchRectangleSize({TOUCH_SIDE, TOUCH_SIDE});
    invisibleButton = button;
    // Has no exit of its own: the third tap or hide stops it by its name, "roll".
    for (;;) {
        co_await eng::WaitSeconds(ROLL_STEP);
        // The reels stop from the right. With state 0 all three advance, with 1 the tens and
        // hundreds, with 2 just the hundreds.
        if (state == 0) single += eng::Random::range(1, 3);
        if (state <= 1) tens += eng::Random::range(1, 3);
        if (state <= 2) hundreds += eng::Random::range(1, 3);
        showDigits();
    }
}

// The same method serves the player's taps and the auto-close, which acts as the fourth tap.
// rolling stays true after the payout, as the closing tap has to get past the first check.
void RewardLotteryModule::tap() {
    if (!rolling) return;
    ++state;
    if (state <= 3) Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::EffectAudio, "CoinClick"));
    if (state == 3) {
        stopRoutine("roll");
        // Cuts the running counters down to the digits on screen, so that the amount paid is the
        // number shown.
        single %= 10;
        tens %= 10;
        hundreds %= 10;
        // A roll of 000 is turned into 1, 10 or 100 by setting one random digit, so the payout
        // lies between 1 and 999.
        if (single == 0 && tens == 0 && hundreds == 0) {
            switch (eng::Random::range(0, 3)) {
                case 0:
                    single = 1;
                    break;
                case 1:
                    tens = 1;
                    break;
                default:
                    hundreds = 1;
                    break;
            }
        }
        showDigits();
        // Digits 2, 4 and 7 from left to right give 7 + 10 * 4 + 100 * 2 = 247.
        rewardAmount = single + 10 * tens + 100 * hundreds;
        Hubward::dispatchEvent(std::make_shared<CoinPEventObject>(PEvent::CoinsReceived, rewardAmount, false));
        // Kept after CoinsReceived, so that what its handlers have saved by then is written out
        // too.
        SaveManager::flush();
        eng::Log::info("reward lottery paid: ", rewardAmount, " coins");
        Q3D::instantiate(COIN_RAIN_TEMPLATE);
        startRoutine(dingRoutine(dingsFor(rewardAmount)), "dings");
        startRoutine(autoCloseRoutine(), "autoClose");
        raise(PEvent::CoinRollEnded);
    } else if (state >= 4) {
        // A player who closes early cuts off the remaining coin sounds.
        stopRoutine("dings");
        // The auto-close routine is the caller when it closes, and ends by itself.
        if (!autoClosing_) stopRoutine("autoClose");
        raise(PEvent::CloseRewardLottery);
        rolling = false;
    }
}

eng::Routine RewardLotteryModule::dingRoutine(int dings) {
    for (int i = 0; i < dings; ++i) {
        co_await eng::WaitSeconds(DING_STEP);
        Hubward::dispatchEvent(std::make_shared<MessagePEventObject>(PEvent::EffectAudio, "CoinsReceived"));
    }
}

// Starts with the payout. The flag is set just around tap, so that tap does not stop the routine
// it is being called from.
eng::Routine RewardLotteryModule::autoCloseRoutine() {
    co_await eng::WaitSeconds(AUTO_CLOSE_SECONDS);
    autoClosing_ = true;
    tap();
    autoClosing_ = false;
}

// The tap button goes at once, so no further taps arrive while the machine scales out.
void RewardLotteryModule::hide() {
    destroyWidget(invisibleButton);
    if (!open_) return;
    // Closed from elsewhere before the third tap: the reels stop and nothing is paid.
    stopRoutine("roll");
    rolling = false;
    startRoutine(hideRoutine(), "hide");
}

void RewardLotteryModule::removeTexts() {
    destroyWidget(rollValueString1);
    destroyWidget(rollValueString2);
    destroyWidget(rollValueString3);
}

eng::Routine RewardLotteryModule::hideRoutine() {
    for (Q2DString* t : {rollValueString1.get(), rollValueString2.get(), rollValueString3.get()})
        if (t) t->scaleOut();
    if (eng::GameObject* slot = slotObject.get()) eng::Tween::scaleTo(slot, {0.f, 0.f, 0.f}, SCALE_OUT_SECONDS);
    // The objects must outlive their scale-out, so they are destroyed after this wait. The machine
    // is then fetched from its handle again, as it may have gone in the meantime.
    co_await eng::WaitSeconds(HIDE_SECONDS);
    if (eng::GameObject* slot = slotObject.get()) eng::GameObject::destroy(slot);
    slotObject.reset();
    removeTexts();
    // Cleared last: a trigger that comes during the closing animation is still ignored by show,
    // and the handles are empty before a new lottery fills them.
    open_ = false;
}

// Raises the event that a watched advertisement would, so the lottery opens along its normal path.
eng::Routine RewardLotteryModule::developmentOpenLater() {
    co_await eng::WaitSeconds(1.f);
    raise(PEvent::CoinGuyAdvertSuccessful);
}

}  // namespace ruckmill
