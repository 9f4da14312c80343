#include "menus/DailyRewardModule.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/Constants.h"
#include "core/Hubward.h"
#include "core/boot/AppSuspension.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/SaveManager.h"
#include "core/util/ArrayTools.h"
#include "platform/os/CalendarClock.h"
#include "platform/os/Log.h"
#include "ui/q3d/Q3D.h"

namespace ruckmill {
namespace {

using eng::CalendarClock;

std::string nextMidnightText(std::time_t now) {
    return CalendarClock::format(CalendarClock::local(CalendarClock::nextMidnight(now)));
}

}  // namespace

void DailyRewardModule::awake() { shouldClaimReward = SaveManager::loadValueBool(DataKeys::DAILY_REWARD_DUE); }

void DailyRewardModule::start() {
    AppSuspension::resumingAppEvent.add(this, &DailyRewardModule::onResume);
    subscribed_ = true;
    checkForReward();
}

void DailyRewardModule::onDestroy() {
    if (subscribed_) AppSuspension::resumingAppEvent.remove(this, &DailyRewardModule::onResume);
    subscribed_ = false;
    AbstractModule::onDestroy();
}

void DailyRewardModule::onResume() {
    checkForReward();
    Hubward* core = Hubward::instance();
    if (core && core->state == HubwardState::Menu) claimReward();
}

void DailyRewardModule::handleEvent(const PEventPtr& e) {
    if (e->m_event == PEvent::EnterMenu) claimReward();
}

void DailyRewardModule::checkForReward() {
    Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::ReturnedToGame));
    const std::time_t nowInstant = CalendarClock::now();
    const eng::LocalTime now = CalendarClock::local(nowInstant);
    const std::string nextText = SaveManager::loadValueString(DataKeys::NEXT_REWARD_TIME);
    const std::optional<eng::LocalTime> next = CalendarClock::parse(nextText);
    if (!next) {
        if (!nextText.empty())
            eng::Log::warning("saved \"", DataKeys::NEXT_REWARD_TIME, "\" '", nextText,
                              "' is not a time; the daily reward starts again from the next midnight");
        SaveManager::saveValue(DataKeys::NEXT_REWARD_TIME, nextMidnightText(nowInstant));
        SaveManager::flush();
        return;
    }
    // A day missed: the last check's day and the next may pass, the one after that ends the streak.
    if (auto last = CalendarClock::parse(SaveManager::loadValueString(DataKeys::LAST_REWARD_TIME))) {
        if (now > CalendarClock::addDays(last->dayStart(), 2)) SaveManager::saveValue(DataKeys::DAYS_IN_A_ROW, 0);
    }
    // Compared as local clock readings, so a change of zone moves a reward by that offset and no more.
    // "NextRewardTime" only ever moves on: a clock set back waits for the saved midnight, and nothing here
    // lowers it, since undoing it would let alternating clock changes pay without end.
    if (now >= *next) {
        SaveManager::addToValue(DataKeys::DAYS_IN_A_ROW, 1);
        shouldClaimReward = true;
        SaveManager::saveValue(DataKeys::DAILY_REWARD_DUE, true);
        SaveManager::saveValue(DataKeys::NEXT_REWARD_TIME, nextMidnightText(nowInstant));
    }
    SaveManager::saveValue(DataKeys::LAST_REWARD_TIME, CalendarClock::format(now));
    SaveManager::flush();
}

void DailyRewardModule::claimReward() {
    if (SaveManager::loadValueInt(DataKeys::ROUND_COUNT) <= 0 || !shouldClaimReward) return;
    shouldClaimReward = false;
    int32_t amount = ArrayTools::getRandomFromArray(std::span<const int32_t>(Constants::DAILY_REWARD_AMOUNTS));
    std::string text;
    if (CalendarClock::weekday(CalendarClock::localNow()) == eng::Weekday::Friday) {
        amount = Constants::FRIDAY_REWARD_AMOUNT;
        text = "Friday Party!\n$" + std::to_string(amount);
    } else {
        text = "Daily Reward\n$" + std::to_string(amount);
    }
    Hubward::dispatchEvent(std::make_shared<NotificationPEventObject>(PEvent::SendNotification, text, false));
    // The due flag goes in the same write as the coins: a quit at any point pays once.
    SaveManager::saveValue(DataKeys::DAILY_REWARD_DUE, false);
    Hubward::dispatchEvent(std::make_shared<CoinPEventObject>(PEvent::CoinsReceived, amount, false));
    SaveManager::flush();
    eng::Log::info("daily reward paid: ", amount, " coins, ", SaveManager::loadValueInt(DataKeys::DAYS_IN_A_ROW),
                   " days in a row");
    Q3D::instantiate(COIN_RAIN_TEMPLATE);
}

}  // namespace ruckmill
