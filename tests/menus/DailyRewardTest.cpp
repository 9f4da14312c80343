// The daily reward on the settable calendar: one reward per local day whatever the clock changes, the streak,
// Fridays, a damaged saved time, the due reward surviving a quit between the check and the menu, the clock
// set back and a change of time zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/content.h"
#include "core/Constants.h"
#include "core/bus/GamePayloads.h"
#include "core/save/DataKeys.h"
#include "core/save/PreferencesStore.h"
#include "core/save/SaveManager.h"
#include "menus/CoinModule.h"
#include "menus/DailyRewardModule.h"
#include "platform/os/CalendarClock.h"
#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "tests/support/MenuCoreFixture.h"
#include "ui/ui.h"

namespace ruckmill::test {
namespace {

using eng::CalendarClock;
using eng::LocalTime;

std::time_t utc(int y, int mo, int d, int h, int mi = 0) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    return timegm(&t);
}

class DailyRewardTest : public MenuCoreFixture {
protected:
    DailyRewardTest() {
        CoinModule::spentMoney = 0;
        CalendarClock::setZone("Europe/Helsinki");
    }
    ~DailyRewardTest() override {
        CalendarClock::setZone("");
        CalendarClock::useSystemClock();
    }

    // A new run at that moment: the store read again from its file, a new core, its first frame (the check).
    void launch(std::time_t when) {
        if (coreObject) {
            eng::GameObject::destroy(coreObject);
            runFrames(1);
        }
        PreferencesStore::shared().waitForWriter();
        PreferencesStore::shared().read();
        CalendarClock::setNow(when);
        buildCore([this](Hubward& h) {
            h.add<CoinModule>();
            daily = h.add<DailyRewardModule>();
        });
    }
    void launch(const LocalTime& local) { launch(CalendarClock::instantOf(local)); }
    // The coins the menu entry paid.
    int32_t enterMenu() {
        const int32_t before = coins();
        hub->state = HubwardState::Menu;
        Hubward::dispatchEvent(std::make_shared<PEventObject>(PEvent::EnterMenu));
        return coins() - before;
    }
    int32_t visit(const LocalTime& local) {
        launch(local);
        return enterMenu();
    }
    int32_t coins() const { return SaveManager::loadValueInt(DataKeys::COINS); }
    int32_t days() const { return SaveManager::loadValueInt(DataKeys::DAYS_IN_A_ROW); }
    std::string next() const { return SaveManager::loadValueString(DataKeys::NEXT_REWARD_TIME); }
    std::string last() const { return SaveManager::loadValueString(DataKeys::LAST_REWARD_TIME); }
    std::vector<std::string> banners() const {
        std::vector<std::string> out;
        for (const auto& e : probe->received)
            if (e->m_event == PEvent::SendNotification)
                if (auto m = std::dynamic_pointer_cast<MessagePEventObject>(e)) out.push_back(m->m_message);
        return out;
    }
    void save(const char* key, const char* text) {
        if (text) SaveManager::saveValue(key, std::string(text));
    }
    // A saved state on disk, as an earlier run left it.
    void saved(const char* nextTime, const char* lastTime, int32_t daysInARow, int32_t rounds = 1) {
        SaveManager::saveValue(DataKeys::ROUND_COUNT, rounds);
        save(DataKeys::NEXT_REWARD_TIME, nextTime);
        save(DataKeys::LAST_REWARD_TIME, lastTime);
        SaveManager::saveValue(DataKeys::DAYS_IN_A_ROW, daysInARow);
        SaveManager::flush();
    }
    static bool isDailyAmount(int32_t amount) {
        return std::find(Constants::DAILY_REWARD_AMOUNTS.begin(), Constants::DAILY_REWARD_AMOUNTS.end(), amount) !=
               Constants::DAILY_REWARD_AMOUNTS.end();
    }

    DailyRewardModule* daily = nullptr;
};

TEST_F(DailyRewardTest, OneCheckAgainstTheSavedTimes) {
    struct Case {
        const char* name;
        const char* nextTime;  // none: missing
        const char* lastTime;
        int32_t days;
        LocalTime now;
        bool pays;
        int32_t daysAfter;
        const char* nextAfter;
        const char* lastAfter;  // none: not written
    };
    const Case cases[] = {
        {"first start", nullptr, nullptr, 0, {2024, 3, 4, 10, 0, 0}, false, 0, "2024-03-05 00:00:00Z", nullptr},
        {"the next day",
         "2024-03-05 00:00:00Z",
         "2024-03-04 10:00:00Z",
         1,
         {2024, 3, 5, 8, 0, 0},
         true,
         2,
         "2024-03-06 00:00:00Z",
         "2024-03-05 08:00:00Z"},
        {"the same day again",
         "2024-03-06 00:00:00Z",
         "2024-03-05 08:00:00Z",
         2,
         {2024, 3, 5, 23, 59, 59},
         false,
         2,
         "2024-03-06 00:00:00Z",
         "2024-03-05 23:59:59Z"},
        {"Monday late to Tuesday",
         "2024-03-05 00:00:00Z",
         "2024-03-04 23:00:00Z",
         3,
         {2024, 3, 5, 8, 0, 0},
         true,
         4,
         "2024-03-06 00:00:00Z",
         "2024-03-05 08:00:00Z"},
        {"Monday late to Wednesday",
         "2024-03-05 00:00:00Z",
         "2024-03-04 23:00:00Z",
         3,
         {2024, 3, 6, 8, 0, 0},
         true,
         1,
         "2024-03-07 00:00:00Z",
         "2024-03-06 08:00:00Z"},
        {"Monday to Wednesday at midnight",
         "2024-03-05 00:00:00Z",
         "2024-03-04 10:00:00Z",
         3,
         {2024, 3, 6, 0, 0, 0},
         true,
         4,
         "2024-03-07 00:00:00Z",
         "2024-03-06 00:00:00Z"},
        {"damaged next time",
         "2024-03-05 00:00:00",
         "2024-03-04 10:00:00Z",
         3,
         {2024, 3, 9, 8, 0, 0},
         false,
         3,
         "2024-03-10 00:00:00Z",
         "2024-03-04 10:00:00Z"},
        {"next time not a date",
         "2024-02-30 00:00:00Z",
         "2024-03-04 10:00:00Z",
         3,
         {2024, 3, 9, 8, 0, 0},
         false,
         3,
         "2024-03-10 00:00:00Z",
         "2024-03-04 10:00:00Z"},
        {"damaged last time",
         "2024-03-05 00:00:00Z",
         "yesterday",
         3,
         {2024, 3, 9, 8, 0, 0},
         true,
         4,
         "2024-03-10 00:00:00Z",
         "2024-03-09 08:00:00Z"},
        {"clock set back",
         "2024-03-06 00:00:00Z",
         "2024-03-05 08:00:00Z",
         2,
         {2024, 3, 1, 12, 0, 0},
         false,
         2,
         "2024-03-06 00:00:00Z",
         "2024-03-01 12:00:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveManager::deleteAllData();
        saved(c.nextTime, c.lastTime, c.days);
        eng::LogCapture log;
        const int32_t paid = visit(c.now);
        EXPECT_EQ(paid > 0, c.pays) << paid;
        if (c.pays) {
            EXPECT_TRUE(isDailyAmount(paid)) << paid;
            EXPECT_EQ(banners(), std::vector<std::string>{"Daily Reward\n$" + std::to_string(paid)});
        } else {
            EXPECT_TRUE(banners().empty());
        }
        EXPECT_EQ(days(), c.daysAfter);
        EXPECT_EQ(next(), c.nextAfter);
        EXPECT_EQ(last(), c.lastAfter ? c.lastAfter : "");
        // A damaged "NextRewardTime" is said once; a missing one is a first start.
        const bool damaged = c.nextTime && !CalendarClock::parse(c.nextTime);
        EXPECT_EQ(log.contains("is not a time; the daily reward starts again"), damaged);
        EXPECT_FALSE(SaveManager::loadValueBool(DataKeys::DAILY_REWARD_DUE));
        const auto& got = probe->received;
        EXPECT_EQ(std::count_if(got.begin(), got.end(),
                                [](const PEventPtr& e) { return e->m_event == PEvent::ReturnedToGame; }),
                  1);
    }
}

TEST_F(DailyRewardTest, OnAFridayThePartyPaysFifteenHundred) {
    saved("2024-03-08 00:00:00Z", "2024-03-07 09:00:00Z", 1);
    EXPECT_EQ(CalendarClock::weekday({2024, 3, 8}), eng::Weekday::Friday);
    EXPECT_EQ(visit({2024, 3, 8, 9, 0, 0}), Constants::FRIDAY_REWARD_AMOUNT);
    EXPECT_EQ(banners(), std::vector<std::string>{"Friday Party!\n$1500"});
    // Saturday is a plain day again.
    const int32_t saturday = visit({2024, 3, 9, 9, 0, 0});
    EXPECT_TRUE(isDailyAmount(saturday)) << saturday;
    EXPECT_EQ(days(), 3);
}

// A daily visit at two moments of every local day, and one more check in the repeated hour: each local day
// pays once, the 23- and 25-hour days included.
TEST_F(DailyRewardTest, ClockChangeNightsNeitherSkipNorDoubleADay) {
    struct Case {
        const char* zone;
        std::vector<std::time_t> checks;  // universal moments, in order
        std::vector<bool> pays;
        const char* nextAfter;
    };
    ASSERT_TRUE(CalendarClock::setZone("Europe/Helsinki"));
    const std::time_t helsinkiSpring = CalendarClock::instantOf({2024, 3, 31, 0, 30, 0});
    const Case cases[] = {
        // Helsinki, spring: Sunday 31 March has 23 hours (03:00 skipped).
        {"Europe/Helsinki",
         {utc(2024, 3, 30, 20), helsinkiSpring, utc(2024, 3, 31, 20, 50), utc(2024, 3, 31, 21, 5)},
         {true, true, false, true},
         "2024-04-02 00:00:00Z"},
        // Helsinki, autumn: Sunday 27 October has 25 hours; 03:30 comes twice.
        {"Europe/Helsinki",
         {utc(2024, 10, 26, 20), utc(2024, 10, 26, 21, 10), utc(2024, 10, 27, 0, 30), utc(2024, 10, 27, 1, 30),
          utc(2024, 10, 27, 21, 50), utc(2024, 10, 27, 22, 5)},
         {true, true, false, false, false, true},
         "2024-10-29 00:00:00Z"},
        // Sao Paulo, spring 2018: Sunday 4 November began at 01:00.
        {"America/Sao_Paulo",
         {utc(2018, 11, 3, 12), utc(2018, 11, 4, 2, 59), utc(2018, 11, 4, 3, 0), utc(2018, 11, 5, 1, 50),
          utc(2018, 11, 5, 2, 10)},
         {true, false, true, false, true},
         "2018-11-06 00:00:00Z"},
        // Sao Paulo, autumn 2019: Saturday 16 February had 25 hours, 23:00 to midnight twice.
        {"America/Sao_Paulo",
         {utc(2019, 2, 16, 12), utc(2019, 2, 17, 1, 30), utc(2019, 2, 17, 2, 30), utc(2019, 2, 17, 3, 10)},
         {true, false, false, true},
         "2019-02-18 00:00:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ASSERT_TRUE(CalendarClock::setZone(c.zone));
        SaveManager::deleteAllData();
        // The day before the first check was the previous reward.
        const LocalTime first = CalendarClock::local(c.checks.front());
        saved(CalendarClock::format(first.dayStart()).c_str(),
              CalendarClock::format(CalendarClock::addDays(first, -1)).c_str(), 1);
        int32_t total = 0;
        int rewards = 0;
        for (size_t i = 0; i < c.checks.size(); ++i) {
            SCOPED_TRACE(CalendarClock::format(CalendarClock::local(c.checks[i])));
            launch(c.checks[i]);
            const int32_t paid = enterMenu();
            EXPECT_EQ(paid > 0, c.pays[i]);
            total += paid;
            rewards += paid > 0;
        }
        EXPECT_EQ(days(), 1 + rewards);
        EXPECT_EQ(next(), c.nextAfter);
        EXPECT_EQ(coins(), total);
    }
}

TEST_F(DailyRewardTest, AQuitBetweenTheCheckAndTheMenuPaysOnceAfterTheRestart) {
    saved("2024-03-05 00:00:00Z", "2024-03-04 10:00:00Z", 1);
    launch(LocalTime{2024, 3, 5, 8, 0, 0});
    EXPECT_TRUE(daily->shouldClaimReward);
    // The check is on disk with the reward marked due: the process may end here.
    ASSERT_TRUE(PreferencesStore::shared().waitForWriter());
    EXPECT_NE(readFile(prefsFile()).find("DailyRewardDue : 1 : System.Int32"), std::string::npos)
        << readFile(prefsFile());
    EXPECT_EQ(coins(), 0);

    const int32_t paid = visit({2024, 3, 5, 9, 0, 0});
    EXPECT_TRUE(isDailyAmount(paid)) << paid;
    EXPECT_EQ(days(), 2);
    // Paid and cleared in one write: the file holds both.
    ASSERT_TRUE(PreferencesStore::shared().waitForWriter());
    const std::string file = readFile(prefsFile());
    EXPECT_NE(file.find("DailyRewardDue : 0 : System.Int32"), std::string::npos) << file;
    EXPECT_NE(file.find("Coins : " + std::to_string(paid) + " : System.Int32"), std::string::npos) << file;
    EXPECT_EQ(visit({2024, 3, 5, 10, 0, 0}), 0);
    EXPECT_EQ(visit({2024, 3, 5, 22, 0, 0}), 0);
    EXPECT_EQ(coins(), paid);

    // Before any round the reward waits, saved, for the first menu after one.
    saved("2024-03-06 00:00:00Z", "2024-03-05 22:00:00Z", 2, 0);
    EXPECT_EQ(visit({2024, 3, 6, 8, 0, 0}), 0);
    SaveManager::saveValue(DataKeys::ROUND_COUNT, 1);
    SaveManager::flush();
    EXPECT_GT(visit({2024, 3, 6, 9, 0, 0}), 0);
    // An old save without the key reads as nothing due.
    SaveManager::deleteAllData();
    saved("2024-03-08 00:00:00Z", "2024-03-07 09:00:00Z", 1);
    EXPECT_EQ(visit({2024, 3, 7, 10, 0, 0}), 0);
}

TEST_F(DailyRewardTest, TheClockSetBackOrAnotherZoneGainsNothing) {
    // Paid on Tuesday; the clock is then set back to Monday and forward again, day by day.
    saved("2024-03-05 00:00:00Z", "2024-03-04 10:00:00Z", 1);
    EXPECT_GT(visit({2024, 3, 5, 10, 0, 0}), 0);
    EXPECT_EQ(visit({2024, 3, 4, 10, 0, 0}), 0);
    EXPECT_EQ(next(), "2024-03-06 00:00:00Z");
    EXPECT_EQ(visit({2024, 3, 5, 23, 0, 0}), 0);
    EXPECT_GT(visit({2024, 3, 6, 0, 5, 0}), 0);
    EXPECT_EQ(next(), "2024-03-07 00:00:00Z");

    // Flying west from Helsinki to Sao Paulo (5 hours back): Helsinki's midnight is not the reward's, the
    // local one is, 5 hours later.
    ASSERT_TRUE(CalendarClock::setZone("America/Sao_Paulo"));
    EXPECT_EQ(visit(CalendarClock::local(utc(2024, 3, 6, 22, 30))), 0);
    EXPECT_EQ(visit(CalendarClock::local(utc(2024, 3, 7, 2, 55))), 0);
    EXPECT_GT(visit(CalendarClock::local(utc(2024, 3, 7, 3, 5))), 0);
    EXPECT_EQ(next(), "2024-03-08 00:00:00Z");
    // ... and back east: local time jumps 5 hours on, so the next reward comes up to 5 hours early, once.
    ASSERT_TRUE(CalendarClock::setZone("Europe/Helsinki"));
    EXPECT_EQ(visit(CalendarClock::local(utc(2024, 3, 7, 21, 55))), 0);
    EXPECT_GT(visit(CalendarClock::local(utc(2024, 3, 7, 22, 5))), 0);
    EXPECT_EQ(visit(CalendarClock::local(utc(2024, 3, 8, 21, 55))), 0);
    EXPECT_EQ(days(), 5);
}

}  // namespace
}  // namespace ruckmill::test
